// The main window's toolbar and tool palette: their pictures, buttons,
// frames and popups, the balloon, and capture mode's key preview.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QWindow>

#include "app/InitControls.h"
#include "app/forms/Editor.h"
#include "app/forms/EditorProcs.h"
#include "app/forms/Panels.h"
#include "app/forms/SendOptionsMenus.h"
#include "canvas/Capture.h"
#include "canvas/forms/Dialog1.h"
#include "commands/CommandFrame.h"
#include "document/EditMenuState.h"
#include "commands/EffectsMenu.h"
#include "commands/ToolPalette.h"
#include "commands/Toolbar.h"
#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "gradient/GradientColor.h"
#include "commands/forms/RecentCombo.h"
#include "platform/ShippedPictures.h"

namespace gly {

namespace {

// Reads the shipped picture `name` at `size`, 16 x 16 unless given, and turns it into a pixmap;
// every palette and toolbar picture in this file comes through here.
QPixmap Pic(const QString& name, QSize size = QSize(16, 16)) {
  return QPixmap::fromImage(ShippedPicture(name, size));
}

// Builds a mouse pointer from the 32 x 32 picture `name`, with its hot spot taken from
// ShippedHotSpot for the same name.
QCursor PointerFrom(const QString& name) {
  const QPoint hot = ShippedHotSpot(name);
  return QCursor(Pic(name, QSize(32, 32)), hot.x(), hot.y());
}

// Key preview while capture runs: a key pressed anywhere in the main window
// or the preview window reaches the window's own handler first; the
// capture key (Ctrl) is taken there.
class CaptureKeyPreview : public QObject {
 public:
  CaptureKeyPreview(QWidget* main, QObject* parent) : QObject(parent), main_(main) {}

 protected:
  // This filter is installed on the whole application, so it sees key presses meant for any
  // object. Only a Ctrl press on a widget, and only while TimerGraspEnabled holds, is taken. In
  // the main window it runs Grasp. In a window named "Dialog1" it runs Dialog1_KeyDown. Either way
  // the press is swallowed; everything else passes on unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !TimerGraspEnabled) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() != Qt::Key_Control) return false;
    QWidget* top = w->window();
    if (top == main_) {
      Step(Grasp);
      return true;
    }
    if (top->objectName() == QLatin1String("Dialog1")) {
      Step([] { Dialog1_KeyDown(17); });
      return true;
    }
    return false;
  }

 private:
  // Not owned: it is only compared with the pressed widget's top-level window.
  QWidget* main_;
};

}  // namespace

// Both vectors get last + 1 slots, so valid indices run 0..last. Slots below `first` are marked
// read and stay empty pixmaps. For example, ImageList2 (first 1, last 50) has 51 slots: slot 0
// stays empty and 1..50 load on first use.
PictureList::PictureList(QString stem, int first, int last, std::function<QSize(int)> fallback)
    : stem_(std::move(stem)), fallback_(std::move(fallback)), pictures_(last + 1), read_(last + 1, false) {
  for (int k = 0; k < first && k <= last; ++k) read_[k] = true;
}

// read_.at throws std::out_of_range for k > last before anything is loaded. A first access reads
// stem + k at the fallback size for k, and later calls return the stored picture.
const QPixmap& PictureList::at(size_t k) const {
  if (!read_.at(k)) {
    pictures_[k] = Pic(stem_ + QString::number(k), fallback_(static_cast<int>(k)));
    read_[k] = true;
  }
  return pictures_[k];
}

// Only the lists are set up here; their pictures load lazily. The arrow, the current-frame picture
// and both pointers are read at once. BuildToolbar, BuildToolPalette and InitControlPointers use
// these, so this must run before them.
void Editor::BuildButtonPictures() {
  // Pictures 15..20 are the 22 x 22 frames (ApplyPalette uses 15, 16 and 17); the rest are 16 x
  // 16. So at(17) reads "ImageList2/17" at 22 x 22, and at(3) reads "ImageList2/3" at 16 x 16.
  ImageList2 = PictureList(QStringLiteral("ImageList2/"), 1, 50,
                           [](int k) { return k >= 15 && k <= 20 ? QSize(22, 22) : QSize(16, 16); });
  ImageList1 = PictureList(QStringLiteral("ImageList1/"), 1, 24, [](int) { return QSize(32, 32); });
  // First 0, so both balloon tails load lazily: 0 is the 6 x 16 tail and 1 the 6 x 10 one.
  ImageAr = PictureList(QStringLiteral("Balloon/ImageAr"), 0, 1, [](int k) { return k == 0 ? QSize(6, 16) : QSize(6, 10); });
  ArrowPicture = Pic(QStringLiteral("Palette/Arrow"), QSize(4, 8));
  CurrentFramePicture = Pic(QStringLiteral("Palette/CurrentFrame"), QSize(22, 22));
  ExchMouseIcon = PointerFrom(QStringLiteral("Pointers/Hand"));
  ColourMouseIcon = PointerFrom(QStringLiteral("Pointers/ColourControl"));
}

void Editor::BuildToolbar() {
  PictureToolBack = new QWidget(central_);
  PictureToolBack->setObjectName(QStringLiteral("PictureToolBack"));
  PictureToolBack->setMouseTracking(true);
  PictureToolBack->installEventFilter(this);
  // Fifteen null slots so that ImageTool[k] matches toolbar index k; slot 0 stays null and
  // SetToolbarButton throws on it.
  ImageTool.assign(15, nullptr);
  InitToolbar();
  for (int k = 1; k <= 14; ++k) {
    auto* b = new PictureButton(PictureToolBack);
    b->setObjectName(QStringLiteral("ImageTool%1").arg(k));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(ToolbarButtonLeft(k), kToolbarButtonTop, 16, 16);
    ImageTool[k] = b;
    // ImageTool[k] must already be stored, because SetToolbarButton looks the button up by index
    // and shows ImageList2 picture k.
    SetToolbarButton(static_cast<int16_t>(k), true);
  }
  // The toolbar's hover frame stays hidden until ApplyPalette places it, shows it and picks
  // picture 15 or 17 for it.
  ImageOutline = new PictureButton(PictureToolBack);
  ImageOutline->setObjectName(QStringLiteral("ImageOutline0"));
  ImageOutline->setIconSize(QSize(22, 22));
  ImageOutline->resize(22, 22);
  ImageOutline->hide();
  ComboFileList = MakeComboFileList(PictureToolBack);
  ComboFileList->setFocusPolicy(Qt::ClickFocus);
}

// Runs the toolbar command through Step, then ApplyControls copies the resulting control model
// back onto the widgets.
void Editor::ImageTool_Click(int index) {
  Step([index] { MainToolbarClick(static_cast<int16_t>(index)); });
  ApplyControls();
}

void Editor::BuildToolPalette() {
  Pic_ToolPalette = new QWidget(central_);
  Pic_ToolPalette->setObjectName(QStringLiteral("Pic_ToolPalette"));
  Pic_ToolPalette->setMouseTracking(true);
  Pic_ToolPalette->installEventFilter(this);
  FrameDrawTool = new QFrame(Pic_ToolPalette);
  FrameDrawTool->setObjectName(QStringLiteral("FrameDrawTool"));
  FrameDrawTool->setMouseTracking(true);
  FrameDrawTool->installEventFilter(this);
  ImageToolbar = new PictureLabel(FrameDrawTool);
  ImageToolbar->setObjectName(QStringLiteral("ImageToolbar"));
  ImageArrBack = new PictureLabel(FrameDrawTool);
  ImageArrBack->setObjectName(QStringLiteral("ImageArrBack"));
  ImageArrBack->setAlignment(Qt::AlignCenter);
  ImageArrBack->setPixmap(Pic(QStringLiteral("Palette/ArrBack"), QSize(24, 24)));
  // Outline 0 is the hover frame, whose picture ApplyPalette sets each time. Outline 1 marks the
  // current tool and keeps CurrentFramePicture.
  for (int k = 0; k < 2; ++k) {
    auto* f = new PictureLabel(FrameDrawTool);
    f->setObjectName(QStringLiteral("Imagetoolbaroutline%1").arg(k));
    f->resize(22, 22);
    f->hide();
    Imagetoolbaroutline.push_back(f);
  }
  Imagetoolbaroutline[1]->setPixmap(CurrentFramePicture);
  // Eighteen tool codes. Code 2 shows ImageList2 picture 49 and records that number. Codes 16 and
  // 17 get their pictures from RefreshRotateButtons below, and 21 from ShowGradToolButton. Every
  // other code reads Palette/Tool<code>.
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21}) {
    auto* b = new PictureButton(FrameDrawTool);
    b->setObjectName(QStringLiteral("ImageDrawtool%1").arg(code));
    b->setIconSize(QSize(16, 16));
    if (code == 2) {
      b->setIcon(QIcon(ImageList2.at(49)));
      b->setProperty("pictureNumber", 49);
    } else if (code != 16 && code != 17 && code != 21) {
      b->setIcon(QIcon(Pic(QStringLiteral("Palette/Tool%1").arg(code))));
    }
    ImageDrawtool[code] = b;
  }
  for (int k = 0; k < 4; ++k) {
    auto* b = new PictureButton(FrameDrawTool);
    b->setObjectName(QStringLiteral("ImageMove%1").arg(k));
    b->setIconSize(QSize(12, 12));
    b->setIcon(QIcon(Pic(QStringLiteral("Palette/Shift%1").arg(k), QSize(12, 12))));
    ImageMove.push_back(b);
  }
  ImageDrawtoolArrow = new PictureLabel(FrameDrawTool);
  ImageDrawtoolArrow->setObjectName(QStringLiteral("ImageDrawtoolArrow"));
  ImageDrawtoolArrow->setPixmap(ArrowPicture);
  ImageDrawtoolArrow->resize(4, 8);
  ImageDrawtoolArrow->hide();
  // Needs ImageDrawtool[16] and [17] to exist, so it runs only after the loop above.
  RefreshRotateButtons();

  // The popups, hidden menus of their own.
  mPenSize = new QMenu(QStringLiteral("mnPenSize"), this);
  mPenSize->setObjectName(QStringLiteral("mPenSize"));
  // Registered by name in Menus, and their actions in MenuActions, so the menus can be looked up
  // by string. They open only through the Popup hook set in ConnectPalette.
  Menus[QStringLiteral("mPenSize")] = mPenSize;
  // Action k (0..4) shows pen size sizes[k] and passes k to mPenSizeSelection_Click.
  const char* const sizes[5] = {"1", "3", "5", "7", "9"};
  for (int k = 0; k < 5; ++k) {
    QAction* a = mPenSize->addAction(QString::fromLatin1(sizes[k]));
    a->setObjectName(QStringLiteral("mPenSizeSelection_%1").arg(k));
    MenuActions[QStringLiteral("mPenSizeSelection")][k] = a;
  }
  mGradFill = new QMenu(QStringLiteral("mnGradFill"), this);
  mGradFill->setObjectName(QStringLiteral("mGradFill"));
  Menus[QStringLiteral("mGradFill")] = mGradFill;
  const char* const fills[2] = {"Use Gradient Effects", "Gradient Options"};
  for (int k = 0; k < 2; ++k) {
    QAction* a = mGradFill->addAction(QString::fromLatin1(fills[k]));
    a->setObjectName(QStringLiteral("mGradFillSelection_%1").arg(k));
    MenuActions[QStringLiteral("mGradFillSelection")][k] = a;
  }
  // Only "Use Gradient Effects" can be checked; its check is refreshed from GradFillChecked each
  // time the menu is about to show.
  MenuActions[QStringLiteral("mGradFillSelection")][0]->setCheckable(true);
}

void Editor::ConnectPalette() {
  // The balloon lies in the work area beside the palette and under the toolbar.
  Imagetooltip = new PictureLabel(PictureEdit00);
  // The balloon's tail picture and its caption are children of PictureEdit00, so the balloon's
  // coordinates in the palette state are relative to that widget.
  Imagetooltip->setObjectName(QStringLiteral("Imagetooltip"));
  Imagetooltip->hide();
  LabelTooltip = new QLabel(PictureEdit00);
  LabelTooltip->setObjectName(QStringLiteral("LabelTooltip"));
  LabelTooltip->setFont(BalloonFont());
  LabelTooltip->setStyleSheet(
      QStringLiteral("QLabel{background:#ffffe1;color:#000000;border:1px solid #000000;padding:0px 1px;}"));
  LabelTooltip->hide();

  // MouseDown and hover only run the tool procedure. MouseUp, click and double click also call
  // ApplyControls. Leaving a button clears the hover state through MouseoffToolbar.
  for (auto& [code, button] : ImageDrawtool) {
    const auto tool = static_cast<int16_t>(code);
    PictureButton* b = button;
    connect(b, &PictureButton::MouseDown, this, [tool](int bt) {
      Step([&] { ImageDrawtool_MouseDown(tool, static_cast<int16_t>(bt)); });
    });
    connect(b, &PictureButton::MouseUp, this, [this, tool](int bt) {
      Step([&] { ImageDrawtool_MouseUp(tool, static_cast<int16_t>(bt)); });
      ApplyControls();
    });
    connect(b, &QAbstractButton::clicked, this, [this, tool] {
      Step([tool] { ImageDrawtool_Click(tool); });
      ApplyControls();
    });
    connect(b, &PictureButton::DoubleClicked, this, [this, tool] {
      Step([tool] { ImageDrawtool_DblClick(tool); });
      ApplyControls();
    });
    connect(b, &PictureButton::Hovered, this, [tool] { Step([tool] { ImageDrawtool_MouseMove(tool); }); });
    connect(b, &PictureButton::Left, this, [] { MouseoffToolbar(); });
  }
  connect(ImageArrBack, &PictureLabel::Clicked, this, [] { ImageArrBack_Click(); });
  connect(ImageToolbar, &PictureLabel::Hovered, this, [] { MouseoffToolbar(); });
  connect(ImageDrawtoolArrow, &PictureLabel::Hovered, this, [] { Step(ImageDrawtoolArrow_MouseMove); });
  connect(ImageDrawtoolArrow, &PictureLabel::Clicked, this, [this] {
    Step(ImageDrawtoolArrow_Click);
    ApplyControls();
  });
  for (auto& [k, a] : MenuActions[QStringLiteral("mPenSizeSelection")]) {
    const auto index = static_cast<int16_t>(k);
    // Runs directly, without Step and without ApplyControls afterwards.
    connect(a, &QAction::triggered, this, [index] { mPenSizeSelection_Click(index); });
  }
  connect(mGradFill, &QMenu::aboutToShow, this, [this] {
    // mGradFill_Click runs before the menu appears, then the check mark is synced with the current
    // gradient setting.
    mGradFill_Click();
    MenuActions[QStringLiteral("mGradFillSelection")][0]->setChecked(GradFillChecked());
  });
  for (auto& [k, a] : MenuActions[QStringLiteral("mGradFillSelection")]) {
    const auto index = static_cast<int16_t>(k);
    connect(a, &QAction::triggered, this, [this, index] {
      Step([index] { mGradFillSelection_Click(index); });
      ApplyControls();
    });
  }

  // The toolbar: the pointer over a button brings the hover frame over it,
  // which takes the clicks.
  for (int k = 1; k <= 14; ++k) {
    // Index k is 1..14, matching the slots filled in BuildToolbar.
    connect(ImageTool[k], &QAbstractButton::clicked, this, [this, k] { ImageTool_Click(k); });
    connect(ImageTool[k], &PictureButton::Hovered, this, [k] { Step([k] { ImageTool_MouseMove(static_cast<int16_t>(k)); }); });
  }
  connect(ImageOutline, &PictureButton::MouseDown, this, [](int bt) {
    // Only button code 1 starts or ends the frame's press; other buttons are ignored.
    if (bt == 1) ImageOutline_MouseDown();
  });
  connect(ImageOutline, &PictureButton::MouseUp, this, [](int bt) {
    if (bt == 1) ImageOutline_MouseUp();
  });
  connect(ImageOutline, &QAbstractButton::clicked, this, [this] {
    Step(ImageOutline_Click);
    ApplyControls();
  });
  // The balloon and the hover frame go when the pointer leaves the button
  // (the frame lies over it), and when another window takes the focus: a
  // dialog or a menu opened, or another program's window.
  connect(ImageOutline, &PictureButton::Left, this, [] { MouseoffToolbar(); });
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
    // Any focus window other than this window's handle clears the hover state. This includes null,
    // when focus leaves the application.
    if (focus != windowHandle()) MouseoffToolbar();
  });

  // Whenever the tool palette model reports a change, every placed picture and the balloon are
  // redrawn from its state.
  PaletteHooks().Changed = [this] { ApplyPalette(); };
  PaletteHooks().Popup = [this](const QString& name, int x, int y, std::function<void()> closed) {
    // Any name other than "mPenSize" opens the gradient menu.
    QMenu* menu = name == QLatin1String("mPenSize") ? mPenSize : mGradFill;
    if (closed) {
      // A helper child of the menu carries the connection. Deleting it on the first hide cuts the
      // connection, so `closed` runs once per popup.
      auto* once = new QObject(menu);
      connect(menu, &QMenu::aboutToHide, once, [once, closed] {
        once->deleteLater();
        closed();
      });
    }
    // x and y are taken as central_ coordinates and mapped to the screen.
    menu->popup(central_->mapToGlobal(QPoint(x, y)));
  };
  ToolbarHooks().HotSpotCommand = [] { mOptions_Click(0); };
  ToolbarHooks().PasteSizeDialogShowing = [] {
    // True while any visible top-level widget is named "Dialog".
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("Dialog") && w->isVisible()) return true;
    return false;
  };
  // Qt tells of no menu opening for a shortcut: Paste follows the clipboard
  // as it changes.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    Step(CheckClipboardPaste);
    ApplyControls();
  });
  // Capture switches the key preview and the preview window's parenting; see SetCaptureMode.
  CaptureHooks().CaptureMode = [this](bool on) { SetCaptureMode(on); };
  // One pass at start-up so the frames, arrow and balloon match the initial palette state.
  ApplyPalette();
}

void Editor::ApplyPalette() {
  const PaletteState& v = ToolPaletteView();
  auto place = [](QWidget* w, const PlacedPicture& p) {
    w->move(p.Left, p.Top);
    w->setVisible(p.Visible);
  };
  // A hover picture outside 1..50 falls back to 16; for example, Picture 0 shows ImageList2
  // picture 16.
  Imagetoolbaroutline[0]->setPixmap(ImageList2.at(v.Hover.Picture >= 1 && v.Hover.Picture <= 50 ? v.Hover.Picture : 16));
  place(Imagetoolbaroutline[0], v.Hover);
  place(Imagetoolbaroutline[1], v.Current);
  // Each lower() sends a widget to the bottom. After these calls the stack from the bottom is
  // ImageToolbar, ImageArrBack, outline 1, outline 0, with the tool buttons above the frames.
  for (PictureLabel* f : Imagetoolbaroutline) f->lower();
  ImageArrBack->lower();
  ImageToolbar->lower();
  place(ImageDrawtoolArrow, v.Arrow);
  ImageDrawtoolArrow->raise();
  // Picture 15 keeps 15; any other value shows 17.
  ImageOutline->setIcon(QIcon(ImageList2.at(v.ToolbarHover.Picture == 15 ? 15 : 17)));
  place(ImageOutline, v.ToolbarHover);
  ImageOutline->raise();
  if (Imagetooltip && LabelTooltip) {
    const TooltipBalloon& t = v.Tip;
    if (t.Visible) {  // the tail's picture is read when the balloon first shows
      // Tail 1 takes the 6 x 10 picture; any other value takes the 6 x 16 one. The tail's picture
      // size decides the label's geometry.
      const QPixmap& tail = ImageAr.at(t.Tail == 1 ? 1 : 0);
      Imagetooltip->setPixmap(tail);
      Imagetooltip->setGeometry(t.Left, t.Top, tail.width(), tail.height());
    }
    if (LabelTooltip->text() != t.Caption) LabelTooltip->setText(t.Caption);
    const int h = LabelTooltip->sizeHint().height();
    // The height always follows the size hint. A negative LabelWidth also takes the hinted width;
    // for example, -1 fits the caption.
    LabelTooltip->setGeometry(t.LabelLeft, t.LabelTop, t.LabelWidth >= 0 ? t.LabelWidth : LabelTooltip->sizeHint().width(), h);
    Imagetooltip->setVisible(t.Visible);
    LabelTooltip->setVisible(t.Visible);
    // Raised last so the balloon lies above every other child of the work area.
    Imagetooltip->raise();
    LabelTooltip->raise();
  }
}

// The four colour widgets may be null and are skipped. Every other control here is used without a
// check, so all of them must already be built.
void Editor::InitControlPointers() {
  ImageHtmlV->setCursor(ExchMouseIcon);
  for (QWidget* w : std::initializer_list<QWidget*>{Pic256TrueColor, PictureTrue, Picture256, PictureMouse})
    if (w) w->setCursor(ColourMouseIcon);
  for (QSlider* s : SliderRGB) s->setCursor(ExchMouseIcon);
  for (IconCell* cell : ImageIcon) cell->setCursor(ExchMouseIcon);
  ComboColor->setCursor(ExchMouseIcon);
  ComboSize->setCursor(ExchMouseIcon);
  ImagePriview->setCursor(ExchMouseIcon);
  ImageColorPicker->setCursor(ExchMouseIcon);
  for (PictureButton* b : ImageMove) b->setCursor(ExchMouseIcon);
}

void Editor::SetCaptureMode(bool on) {
  // Repeated calls with the same value leave the filter alone. Turning capture off removes the
  // filter from the application before deleting it.
  if (on && !keyPreview_) {
    keyPreview_ = new CaptureKeyPreview(this, this);
    qApp->installEventFilter(keyPreview_);
  } else if (!on && keyPreview_) {
    qApp->removeEventFilter(keyPreview_);
    delete keyPreview_;
    keyPreview_ = nullptr;
  }
  // While capture runs the preview window stands on its own, so that it
  // stays on the screen while the main window is minimised.
  if (!PreviewDialog) return;
  const bool shown = PreviewDialog->isVisible();
  const Qt::WindowFlags flags = PreviewDialog->windowFlags();
  if (on && PreviewDialog->parentWidget()) {
    // On: the dialog becomes its own top-level window that stays on top, without the Tool flag.
    // Off: it becomes this window's Tool child again.
    PreviewDialog->setParent(nullptr, (flags & ~Qt::Tool) | Qt::Window | Qt::WindowStaysOnTopHint);
  } else if (!on && !PreviewDialog->parentWidget()) {
    PreviewDialog->setParent(this, (flags & ~(Qt::Window | Qt::WindowStaysOnTopHint)) | Qt::Tool);
  } else {
    // The dialog is already in the wanted state, so nothing is reparented and nothing is re-shown.
    return;
  }
  // Changing the parent hides a widget in Qt, so a dialog that was showing is shown again.
  if (shown) PreviewDialog->ShowAgain();
}

}  // namespace gly
