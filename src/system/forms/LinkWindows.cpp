/*
 * Builds the Help menu's link windows and runs them modally. Each window derives from LinkWindow.
 * On Load it sets ModalFormOpen, centres itself with CentredPosition and installs itself as an
 * event filter on the labels in clickable_, so a left-button release on one becomes LabelClick
 * with that label's index. Unload, or any path through done, clears the flag again.
 * Menu_HelpSelection_Click picks a window; ShowLinkForm or ShowAbout creates and loads it, and the
 * runner stored in LinkWindowRunner, installed by InstallSystemForms, shows it. Without a runner
 * the window unloads straight away.
 */
#include "system/forms/LinkWindows.h"
#include "system/forms/Dialog7.h"
#include "system/forms/SendTargets.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWindow>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include "document/DocumentCalls.h"
#include "document/HelpTopics.h"
#include "document/CanvasFreeze.h"
#include "document/Workspace.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/ModalKeyboard.h"
#include "system/Links.h"
#include "system/ShellProcs.h"
#include "system/forms/Dialog6.h"
#include "system/forms/GlyphoraSplash.h"

namespace gly {

namespace {

// Navy text colour given to every link label; FrmHomePage replaces it with white on a transparent
// background.
const QString kLinkColour = QStringLiteral("color: rgb(0, 0, 128);");

// Makes a named link label with the link colour and a pointing-hand cursor; its click is routed by
// LinkWindow::eventFilter only once the label is in clickable_.
QLabel* LinkLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setStyleSheet(kLinkColour);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

// FrmHomePage's picture: four panels, one per hot area.
QPixmap HomePagePicture(QSize size) {
  QPixmap pm(size);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(20, 60, 120));
  g.setColorAt(1, QColor(8, 24, 56));
  p.fillRect(pm.rect(), g);
  p.setPen(QColor(255, 255, 255));
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
  p.drawText(QRect(0, 8, size.width(), 36), Qt::AlignCenter, QStringLiteral("Glyphora HomePage"));
  return pm;
}

}  // namespace

// Works in twips and converts back to pixels. For example, with WidthTwips 28800, 15 twips per
// pixel and a 420-pixel window moved by -1400: (28800 - 6300) / 2 - 1400 = 9850 twips, which
// integer division turns into 656 pixels.
QPoint CentredPosition(const ScreenMetrics& screen, QSize sizePx, int dxTwips, int dyTwips) {
  // Twips per pixel are clamped to at least 1, so a zero metric cannot cause a division by zero
  // below.
  const int tx = std::max(screen.twipsPerPixelX, 1), ty = std::max(screen.twipsPerPixelY, 1);
  const int left = (screen.WidthTwips() - sizePx.width() * tx) / 2 + dxTwips;
  const int top = (screen.HeightTwips() - sizePx.height() * ty) / 2 + dyTwips;
  return QPoint(left / tx, top / ty);
}

LinkWindow::LinkWindow(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// A window destroyed while still loaded clears ModalFormOpen, so the flag never outlives it.
LinkWindow::~LinkWindow() {
  if (loaded_) W().ModalFormOpen = false;
}

// Sets the flag before placing the window; adjustSize comes first so that size() is the final size
// that CentredPosition centres.
void LinkWindow::Load(int dxTwips, int dyTwips) {
  loaded_ = true;
  W().ModalFormOpen = true;
  if (QWidget* main = MainWindow()) setWindowIcon(main->windowIcon());
  adjustSize();
  move(CentredPosition(ScreenMetrics::Current(), size(), dxTwips, dyTwips));
  // Labels are hooked only here, so clickable_ must be filled before Load; null entries, such as
  // FormOrderForm's empty slots, are skipped.
  for (QLabel* l : clickable_)
    if (l) l->installEventFilter(this);
}

// Safe to call twice: the flag is cleared only while loaded.
void LinkWindow::Unload() {
  if (loaded_) {
    loaded_ = false;
    W().ModalFormOpen = false;
  }
  // Calls the base done directly because the flag is already cleared; a hidden window has no exec
  // to end.
  if (isVisible()) QDialog::done(QDialog::Rejected);
}

// Qt ends a dialog's exec through done, including reject from Esc or the close button, so every
// such ending clears ModalFormOpen too.
void LinkWindow::done(int r) {
  if (loaded_) {
    loaded_ = false;
    W().ModalFormOpen = false;
  }
  QDialog::done(r);
}

bool LinkWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A linear search; a label's position in clickable_ is the index LabelClick gets, so the
    // vector's order decides which handler runs.
    for (size_t i = 0; i < clickable_.size(); ++i)
      if (clickable_[i] == watched) {
        LabelClick(static_cast<int>(i));
        // Consumed, so the label does not handle the release as well.
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- FrmHomePage ----

FrmHomePage::FrmHomePage(QWidget* parent) : LinkWindow(parent) {
  setObjectName(QStringLiteral("FrmHomePage"));
  setWindowTitle(QStringLiteral("Glyphora HomePage"));
  const QSize size(420, 240);
  setFixedSize(size);
  Image2 = new QLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setPixmap(HomePagePicture(size));
  Image2->setGeometry(0, 0, size.width(), size.height());
  // Lets mouse events pass through the picture to the dialog, so a double click on the picture
  // reaches mouseDoubleClickEvent and unloads the window.
  Image2->setAttribute(Qt::WA_TransparentForMouseEvents);
  static const char* const kTexts[4] = {"Home Page", "Home Page Mirror", "My Friend Pics", "Other Products"};
  for (int i = 0; i < 4; ++i) {
    QLabel* l = LinkLabel(this, QStringLiteral("WebAddress%1").arg(i), QString::fromLatin1(kTexts[i]));
    l->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: transparent;"));
    l->setAlignment(Qt::AlignCenter);
    // Two columns 200 pixels apart and two rows 80 apart: index 3 has i % 2 = 1 and i / 2 = 1, so
    // it sits at (220, 150).
    l->setGeometry(20 + (i % 2) * 200, 70 + (i / 2) * 80, 180, 60);
    l->setFrameShape(QFrame::Box);
    WebAddress.push_back(l);
  }
  // The hot areas' indexes 0 to 3 match the order of kPages in WebAddress_Click.
  clickable_ = WebAddress;
}

void FrmHomePage::Form_Load() { Load(-1400, -1000); }

void FrmHomePage::WebAddress_Click(int index) {
  static const LinkPage kPages[4] = {LinkPage::Home, LinkPage::HomeMirror, LinkPage::SiblingSite,
                                     LinkPage::OtherProduct};
  // Indexes outside the four pages are ignored and the window stays open.
  if (index < 0 || index > 3) return;
  OpenWebAddress(LinkAddress(kPages[index]), QStringLiteral("WEB"), this);
  // Unlike FormOrderForm, one opened page closes this window.
  Unload();
}

void FrmHomePage::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  Unload();  // a double click on the picture
}

// ---- FormOrderForm ----

FormOrderForm::FormOrderForm(QWidget* parent) : LinkWindow(parent) {
  setObjectName(QStringLiteral("FormOrderForm"));
  setWindowTitle(QStringLiteral("Internet Services and Supports"));
  auto* grid = new QGridLayout(this);
  auto* heading = new QLabel(QStringLiteral("Internet Services and Supports"), this);
  heading->setObjectName(QStringLiteral("LabelHeading"));
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);
  grid->addWidget(heading, 0, 0);
  // Ten slots, all null at first, so each label keeps the same index as its OrderFormLink entry
  // even where a slot has no link.
  Labellink.assign(10, nullptr);
  int row = 1;
  for (int i = 0; i < 10; ++i) {
    QString caption;
    LinkPage page;
    // A slot without a link gets no label and no grid row, so the shown links stack without gaps.
    if (!OrderFormLink(i, caption, page)) continue;
    Labellink[i] = LinkLabel(this, QStringLiteral("Labellink%1").arg(i), caption);
    QFont u = Labellink[i]->font();
    u.setUnderline(true);
    Labellink[i]->setFont(u);
    grid->addWidget(Labellink[i], row++, 0);
  }
  // Null slots are copied too, which keeps each label's position equal to its OrderFormLink index
  // for LabelClick.
  clickable_ = Labellink;
}

void FormOrderForm::Form_Load() { Load(-1400, -1000); }

void FormOrderForm::Labellink_Click(int index) {
  QString caption;
  LinkPage page;
  // The caption and page are looked up again by index; an index with no link does nothing, and the
  // window is not unloaded.
  if (!OrderFormLink(index, caption, page)) return;
  OpenWebAddress(LinkAddress(page), QStringLiteral("WEB"), this);
}

void FormOrderForm::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  Unload();
}

// ---- DialogProd ----

DialogProd::DialogProd(QWidget* parent) : LinkWindow(parent) {
  setObjectName(QStringLiteral("DialogProd"));
  setWindowTitle(QStringLiteral("Other Products"));
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < kProducts; ++i) {
    const Product& p = ProductRow(i);
    QPixmap pm(32, 32);
    // A plain coloured square per row; hues 0, 80, 160 and 240 for rows 0 to 3.
    pm.fill(QColor::fromHsv(i * 80, 160, 200));
    auto* pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("PictureBack1%1").arg(i));
    pic->setPixmap(pm);
    pic->setCursor(Qt::PointingHandCursor);
    auto* text = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(p.name.toHtmlEscaped(), p.description.toHtmlEscaped()),
                            this);
    text->setObjectName(QStringLiteral("LabelProd%1").arg(i));
    QLabel* more = LinkLabel(this, QStringLiteral("Label6%1").arg(i), QStringLiteral("More..."));
    grid->addWidget(pic, i, 0);
    grid->addWidget(text, i, 1);
    grid->addWidget(more, i, 2);
    PictureBack1.push_back(pic);
    Label6.push_back(more);
  }
  // Clickable: the four pictures, then the four links (index % 4 is the row).
  clickable_ = PictureBack1;
  // For example, index 5, the link of row 1, gives 5 % 4 = 1, the same row as picture index 1.
  clickable_.insert(clickable_.end(), Label6.begin(), Label6.end());
}

void DialogProd::Form_Load() { Load(-400, 0); }

void DialogProd::Row_Click(int row) {
  // Rows outside the product table are ignored.
  if (row < 0 || row >= kProducts) return;
  OpenWebAddress(ProductRow(row).address, QStringLiteral("WEB"), this);
}

// ---- the Help menu ----

std::function<void(QWidget&)>& LinkWindowRunner() {
  // Empty until InstallSystemForms or a test assigns it.
  static std::function<void(QWidget&)> runner;
  return runner;
}

namespace {

void RunModal(QWidget& w) {
  // Without a runner nothing is shown, and the caller goes straight on to unload the window.
  if (LinkWindowRunner()) LinkWindowRunner()(w);
}

template <class Form>
void ShowLinkForm() {
  // The form lives on the stack with the main window as parent; Unload after the runner returns
  // clears ModalFormOpen even if the runner never showed it.
  Form form(MainWindow());
  form.Form_Load();
  RunModal(form);
  form.Unload();
}

// The splash window as the About window: 400 twips left of the centre while
// the main window shows; it stays until a key or a click unloads it.
void ShowAbout() {
  // A QPointer, because the splash deletes itself on close: after a key or click during RunModal
  // it becomes null and the final Unload is skipped.
  QPointer<GlyphoraSplash> about = new GlyphoraSplash;
  about->Form_Load();
  // Moved beside the centre only while the main window is visible; otherwise it keeps the centred
  // place from Form_Load.
  if (QWidget* main = MainWindow(); main && main->isVisible()) about->PlaceBesideCentre();
  RunModal(*about);
  if (about) about->Unload();
}

}  // namespace

void ShowProductsWindow() { ShowLinkForm<DialogProd>(); }

void InstallSystemForms() {
  // Dialogs go through ExecModal; any other widget is treated as the About splash and kept modal
  // by a local event loop.
  LinkWindowRunner() = [](QWidget& w) {
    if (auto* d = qobject_cast<QDialog*>(&w)) {
      ExecModal(*d);
      return;
    }
    // The About window: modal until it unloads itself.
    QPointer<QWidget> about = &w;
    // Made application-modal and given the focus, so its key handler receives the key that unloads
    // it.
    about->setWindowModality(Qt::ApplicationModal);
    about->activateWindow();
    about->setFocus();
    QEventLoop loop;
    // A click on the main window gives that window the focus (a window
    // manager does so, the About window being no dialog), where the keys
    // would be lost: the focus comes back, so that any key, Esc too, still
    // closes the About window.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop, [about](QWindow* focus) {
      if (about && focus && focus != about->windowHandle()) about->activateWindow();
    });
    // The splash deletes itself when it unloads, so its destruction is what ends the loop.
    QObject::connect(about, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Checked again because the QPointer may already be null; the loop's exec is handed, with the
    // main window, to the two-argument RunModal.
    if (about) RunModal([&loop] { loop.exec(); }, MainWindow());
  };
  // The other dialogs of this area are run through ExecModal in the same way.
  Dialog6Runner() = [](Dialog6& d) { ExecModal(d); };
  DialogAimRunner() = [](DialogAim& d) { ExecModal(d); };
  Dialog7Runner() = [](Dialog7& d) { ExecModal(d); };
}

// The tool is reset with an empty name for every index. Positive indexes are bracketed by
// SetPic_EditP(false, true) and (false, false). Items 4, 6, 7, 12 and 14 add a second bracket
// inside, around the window they show; item 12 shows none.
void Menu_HelpSelection_Click(int16_t index) {
  DocCalls().ClikTool(QString());
  if (index > 0) SetPic_EditP(false, true);
  switch (index) {
    // Item 1 opens a help page instead of a window.
    case 1: RunHtmlHelp(QStringLiteral("2-1.htm")); break;
    case 4:
    case 6:
    case 7:
    case 12:
    case 14:
      SetPic_EditP(false, true);
      if (index == 4) ShowLinkForm<FrmHomePage>();
      if (index == 6) ShowLinkForm<DialogProd>();
      if (index == 7) ShowLinkForm<FormOrderForm>();
      if (index == 14) ShowAbout();
      SetPic_EditP(false, false);
      break;
    case 10:
      // Item 10 opens the newsletter page directly, with no window.
      OpenWebAddress(LinkAddress(LinkPage::Newsletter), QStringLiteral("WEB"), MainWindow());
      break;
    default:
      break;
  }
  if (index > 0) SetPic_EditP(false, false);
}

}  // namespace gly
