#pragma once
// The link windows of the Help menu: FrmHomePage (hot areas over a picture),
// FormOrderForm ("Internet Services and Supports") and DialogProd (the
// maker's other products), and the splash window as the About window.  Each
// sets ModalFormOpen when it loads and clears it when it unloads; every link
// goes through OpenWebAddress with the kind "WEB".
#include <QDialog>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

namespace gly {

struct ScreenMetrics;

// Where a window of sizePx goes: centred on the screen, then moved by
// (dxTwips, dyTwips).
QPoint CentredPosition(const ScreenMetrics& screen, QSize sizePx, int dxTwips, int dyTwips);

class LinkWindow : public QDialog {
 public:
  explicit LinkWindow(QWidget* parent);
  ~LinkWindow() override;
  // Unloads the window: ModalFormOpen is cleared, the window closes.
  void Unload();
  bool Loaded() const { return loaded_; }

 protected:
  // ModalFormOpen set, the main window's icon taken, placed.
  void Load(int dxTwips, int dyTwips);
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A click on one of the window's labels (its index in Clickable()).
  virtual void LabelClick(int index) = 0;
  std::vector<QLabel*> clickable_;

 private:
  bool loaded_ = false;
};

class FrmHomePage : public LinkWindow {
 public:
  explicit FrmHomePage(QWidget* parent = nullptr);
  void Form_Load();
  QLabel* Image2 = nullptr;
  std::vector<QLabel*> WebAddress;  // the four hot areas
  // WebAddress(index) clicked: opens its page and unloads the window.
  void WebAddress_Click(int index);

 protected:
  void LabelClick(int index) override { WebAddress_Click(index); }
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class FormOrderForm : public LinkWindow {
 public:
  explicit FormOrderForm(QWidget* parent = nullptr);
  void Form_Load();
  std::vector<QLabel*> Labellink;  // indexes 0 to 9; nullptr where none
  // Labellink(index) clicked: opens its page; the window stays.
  void Labellink_Click(int index);

 protected:
  void LabelClick(int index) override { Labellink_Click(index); }
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class DialogProd : public LinkWindow {
 public:
  explicit DialogProd(QWidget* parent = nullptr);
  void Form_Load();
  std::vector<QLabel*> PictureBack1;  // the products' pictures
  std::vector<QLabel*> Label6;        // their "More..." links
  // A row's picture or "More..." clicked: opens that product's page.
  void Row_Click(int row);

 protected:
  void LabelClick(int index) override { Row_Click(index % 4); }
};

// Shows a loaded window modally; without a runner it is not shown (and
// unloads at once).  InstallSystemForms installs the program's (exec());
// tests install one that acts on the window instead.
std::function<void(QWidget&)>& LinkWindowRunner();
// The program's runners of the link windows, About and Dialog6.
void InstallSystemForms();

// Shows DialogProd, the maker's other products, modally.
void ShowProductsWindow();

// The Help menu's items 4 (FrmHomePage), 6 (DialogProd), 7 (FormOrderForm),
// 10 (the newsletter page) and 14 (About); other items do nothing here.
void Menu_HelpSelection_Click(int16_t index);

}  // namespace gly
