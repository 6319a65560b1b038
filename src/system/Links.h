#pragma once
// The maker's pages the link windows open, and the products DialogProd
// presents: one table.
#include <QString>

namespace gly {

enum class LinkPage {
  Home,          // the home page
  HomeMirror,    // the home page on the second site
  SiblingSite,   // the web site of MyFriendPics
  OtherProduct,  // the web site of another product
  Faq,
  Feedback,      // bug report and feedback
  Update,
  Newsletter,    // the Help menu's subscription page
  Support,       // where an update is fetched
};

QString LinkAddress(LinkPage page);

// FormOrderForm's link labels: the caption of Labellink(index) and its page;
// false for an index that has no label.
bool OrderFormLink(int index, QString& caption, LinkPage& page);

struct Product {
  QString name;
  QString description;
  QString address;
};
// DialogProd's four rows.
constexpr int kProducts = 4;
const Product& ProductRow(int row);

}  // namespace gly
