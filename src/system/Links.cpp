/*
 * Maps the maker's pages to web addresses, the order form's link labels to captions and pages, and
 * the product window's rows to a fixed table of name, description and address. All three are pure
 * lookups with no shared state.
 */
#include "system/Links.h"

namespace gly {

QString LinkAddress(LinkPage page) {
  switch (page) {
    case LinkPage::Home: return QStringLiteral("https://www.glyphora.example/");
    case LinkPage::HomeMirror: return QStringLiteral("https://mirror.glyphora.example/");
    case LinkPage::SiblingSite: return QStringLiteral("https://www.glyphora.example/myfriendpics/");
    case LinkPage::OtherProduct: return QStringLiteral("https://www.glyphora.example/products/");
    case LinkPage::Faq: return QStringLiteral("https://www.glyphora.example/faq/");
    case LinkPage::Feedback: return QStringLiteral("https://www.glyphora.example/feedback/");
    case LinkPage::Update: return QStringLiteral("https://www.glyphora.example/update/");
    case LinkPage::Support: return QStringLiteral("https://www.glyphora.example/support/");
    case LinkPage::Newsletter: return QStringLiteral("https://www.glyphora.example/subscribe.html");
  }
  // Reached only for a value outside the enumeration, which gives an empty address.
  return QString();
}

bool OrderFormLink(int index, QString& caption, LinkPage& page) {
  // Only indices 0, 1, 4, 8 and 9 have a label. For any other index caption and page are left
  // untouched.
  switch (index) {
    case 0: caption = QStringLiteral("Home Page"); page = LinkPage::Home; return true;
    case 1: caption = QStringLiteral("Home Page Mirror"); page = LinkPage::HomeMirror; return true;
    case 4: caption = QStringLiteral("FAQ Page"); page = LinkPage::Faq; return true;
    case 8: caption = QStringLiteral("Bug Report and Feedback"); page = LinkPage::Feedback; return true;
    case 9: caption = QStringLiteral("Update Page"); page = LinkPage::Update; return true;
    default: return false;
  }
}

const Product& ProductRow(int row) {
  static const Product kRows[kProducts] = {
      {QStringLiteral("My Friend Pics"), QStringLiteral("Puts your own pictures beside your friends' names."),
       QStringLiteral("https://www.glyphora.example/myfriendpics/")},
      {QStringLiteral("Glyphora Cursor Pack"), QStringLiteral("Ready-made cursors and animated cursors."),
       QStringLiteral("https://www.glyphora.example/cursorpack/")},
      {QStringLiteral("Glyphora Icon Library"), QStringLiteral("Thousands of icons in every size and depth."),
       QStringLiteral("https://www.glyphora.example/iconlibrary/")},
      {QStringLiteral("Glyphora Screen Grabber"), QStringLiteral("Takes any part of the screen as a picture."),
       QStringLiteral("https://www.glyphora.example/grabber/")},
  };
  // A row outside 0..3 falls back to row 0, so a reference is always returned.
  return kRows[row >= 0 && row < kProducts ? row : 0];
}

}  // namespace gly
