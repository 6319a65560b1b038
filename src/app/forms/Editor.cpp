#include "app/forms/Editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QSignalBlocker>
#include <QTimer>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "animation/AniFiles.h"
#include "animation/FrameStore.h"
#include "canvas/Preview.h"
#include "document/RunFlags.h"
#include "document/Caption.h"
#include "document/DocumentCalls.h"
#include "app/Exit.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "document/Undo.h"
#include "app/Background.h"
#include "app/Layout.h"
#include "document/ResumeNext.h"
#include "app/ScreenScaling.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "canvas/Zoom.h"
#include "app/forms/EditorProcs.h"
#include "app/forms/GradientCommands.h"
#include "app/forms/Panels.h"
#include "app/ViewMenu.h"
#include "commands/forms/HelpViewer.h"
#include "canvas/Capture.h"
#include "canvas/CanvasView.h"
#include "canvas/Grid.h"
#include "canvas/PreviewWindow.h"
#include "canvas/StatusReadouts.h"
#include "canvas/StopGrasp.h"
#include "canvas/forms/CanvasWidgets.h"
#include "app/forms/ColourControls.h"
#include "canvas/forms/Dialog1.h"
#include "document/ResumeNext.h"
#include "app/forms/DrawingControls.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/OptionGroups.h"
#include "platform/forms/WindowFit.h"
#include "colour/ChannelTabs.h"
#include "colour/ColourPanel.h"
#include "colour/forms/ChannelTabBar.h"
#include "commands/ControlRefresh.h"
#include "document/HelpWindow.h"
#include "effects/EffectsDialogState.h"
#include "effects/forms/Dialog2.h"
#include "commands/forms/FileMenuWidget.h"
#include "commands/forms/RecentCombo.h"
#include "import/CloseOpenPreview.h"
#include "system/forms/GlyphoraSplash.h"
#include "system/forms/Dialog6.h"
#include "animation/forms/FormAni.h"
#include "commands/CommandFrame.h"
#include "commands/ToolPalette.h"
#include "commands/Toolbar.h"
#include "commands/EditMenuCommands.h"
#include "commands/ClikTool.h"
#include "iconfile/FileCalls.h"
#include "commands/FileMenu.h"
#include "app/Strip.h"
#include "document/EditMenuState.h"
#include "effects/EffectState.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ProgramIcon.h"
#include "platform/ShippedPictures.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShownText.h"

namespace gly {

namespace {
Editor* g_editor = nullptr;
}  // namespace

Editor* Ed() { return g_editor; }

Editor::Editor(QWidget* parent) : QMainWindow(parent) {
  g_editor = this;
  SetMainWindow(this);
  KeepWindowsInWorkArea();
  KeepOptionGroupsByKeyboard();
  setObjectName(QStringLiteral("Editor"));
  // The program's icon: the window list and task bar show it, and every
  // dialog takes it as the application's.
  const QIcon icon = ProgramIcon();
  QApplication::setWindowIcon(icon);
  setWindowIcon(icon);
  central_ = new QWidget(this);
  central_->setObjectName(QStringLiteral("EditorClient"));
  central_->setMouseTracking(true);
  setMouseTracking(true);
  setCentralWidget(central_);
  SetBackground(central_, Ctl().BackColor);
  BuildButtonPictures();
  BuildMenus();
  BuildPopupMenu();
  BuildToolbar();
  BuildToolPalette();
  BuildWorkArea();
  BuildStatusArea();
  BuildColourPalette();
  // In a short window the status area reaches down over the palette's
  // right end, where the palette has nothing, and up over the toolbar
  // row's right end, where the file list makes way for it.
  Pic_ColorPalette->stackUnder(Pic_StatusArea);
  PictureToolBack->stackUnder(Pic_StatusArea);
  AlphaPanel->stackUnder(Pic_StatusArea);
  ConnectDrawingControls(*this);
  ConnectGradientCommands(*this);
  ConnectPalette();
  ConnectColourControls(*this);
  ConnectFileMenu(Menus.at(QStringLiteral("Menu_File")), MenuActions[QStringLiteral("Menu_FileSelection")]);
  BuildUndoLabels();
  ConnectSizeControls();
  ConnectToolsAndSizeMenus();
  ImageHelp = new QLabel(central_);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->setPixmap(QPixmap::fromImage(ShippedPicture(QStringLiteral("Help"))));
  ImageHelp->setCursor(ExchMouseIcon);
  ImageHelp->hide();
  central_->installEventFilter(this);
  InstallHelpViewer();
  ConnectHooks();
  InstallEditorHooks(this);
  StartLayout();
  SetCaption();
  ConnectStrip();
}

Editor::~Editor() {
  ReleaseHooks();
  InstallEditorHooks(nullptr);
  if (g_editor == this) g_editor = nullptr;
  if (MainWindow() == this) SetMainWindow(nullptr);
}

void Editor::SetCaption() { gly::SetCaption(); }

QAction* Editor::Action(const QString& array, int index) const {
  const auto m = MenuActions.find(array);
  if (m == MenuActions.end()) return nullptr;
  const auto a = m->second.find(index);
  return a == m->second.end() ? nullptr : a->second;
}

void Editor::BuildWorkArea() {
  PictureEdit00 = new QScrollArea(central_);
  PictureEdit00->setObjectName(QStringLiteral("PictureEdit00Area"));
  PictureEdit00->setFrameShape(QFrame::NoFrame);
  PictureEdit00->setWidgetResizable(false);
  PictureEdit00->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PictureEdit00->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Viewport = new ViewportSurface;
  PictureEdit00->setWidget(Viewport);
  Pic_Edit = new CanvasWidget(Viewport);
  TabStripXP = new ChannelTabBar(PictureEdit00);
  {
    // The three channel tabs fit the strip's 407 pixels side by side.
    QFont f = TabStripXP->font();
    f.setPointSizeF(8);
    TabStripXP->setFont(f);
    TabStripXP->setUsesScrollButtons(false);
  }
  Slider_Zoom = new QSlider(Qt::Vertical, central_);
  Slider_Zoom->setObjectName(QStringLiteral("Slider_Zoom"));
  Slider_Zoom->setToolTip(QStringLiteral("Zoom"));
  Slider_Zoom->setFocusPolicy(Qt::NoFocus);
  connect(Slider_Zoom, &QSlider::valueChanged, this, [this](int v) {
    if (applying_) return;
    SetZoomSliderValue(v);
    ApplyControls();
  });
  FrameBottom = new QFrame(central_);
  FrameBottom->setObjectName(QStringLiteral("FrameBottom"));
  FrameBottom->setFrameShape(QFrame::HLine);
  FrameBottom->setFrameShadow(QFrame::Sunken);
}

// The layout steps of the program's start: the viewport's start colour, the
// slider, the screen scaling, the grid's menu states, the canvas.
void Editor::StartLayout() {
  EditorControls& c = Ctl();
  c.ViewportBackColor = RGB(160, 160, 160);
  SetZoomSliderValue(300);
  SetforNewTPP();
  // The tool palette in its frame (twips) after the screen scaling.
  const double tpp = std::max(ScreenMetrics::Current().twipsPerPixelX, 1);
  const ScalableControls& s = ScaledControls();
  auto twipsRect = [&](const ScaledControl& b, int grow) {
    return QRect(R(b.Left / tpp) - grow, R(b.Top / tpp) - grow, R(b.Width / tpp) + 2 * grow,
                 R(b.Height / tpp) + 2 * grow);
  };
  FrameDrawTool->setGeometry(R(s.FrameDrawTool.Left), R(s.FrameDrawTool.Top), R(s.FrameDrawTool.Width),
                             R(s.FrameDrawTool.Height));
  for (auto& [code, b] : ImageDrawtool) b->setGeometry(twipsRect(s.ImageDrawtool.at(code), 0));
  // The shift buttons and their backdrop at their place; a short tool
  // palette closes them up under the tool buttons (ApplyControls).
  for (int k = 0; k < 4; ++k) pad_.Moves[k] = twipsRect(s.ImageMove[k], 0);
  pad_.Cross = twipsRect(s.ImageArrBack, 0).intersected(QRect(QPoint(0, 0), FrameDrawTool->size()));
  pad_.Backdrop = twipsRect(s.ImageToolbar, 0);
  pad_.Placed = true;
  // The cross's picture where it stands in its whole backdrop, also where
  // the backdrop ends early.
  const int picture =
      ImageArrBack->pixmap().isNull() ? 0 : ImageArrBack->pixmap().deviceIndependentSize().toSize().height();
  ImageArrBack->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  ImageArrBack->setContentsMargins(0, std::max((pad_.Cross.height() - picture) / 2, 0), 0, 0);
  PlaceNudgePad();
  // The palette's procedures place its frames and the balloon from the
  // buttons' twips.
  PaletteLayout& layout = PaletteGeometry();
  layout.Tpp = static_cast<int>(tpp);
  layout.Buttons.clear();
  for (auto& [code, b] : ImageDrawtool) {
    const ScaledControl& c = s.ImageDrawtool.at(code);
    layout.Buttons[code] = QRect(R(c.Left), R(c.Top), R(c.Width), R(c.Height));
  }
  // The current-tool frame stands around the Selection tool's button.
  ImageToolbaroutline00();
  ApplyPalette();

  for (int k = 0; k <= 8; ++k) ViewItem(k).Enabled = true;
  ViewItem(6).Checked = true;
  ViewItem(7).Checked = true;
  ViewItem(8).Checked = false;
  SetZoomSliderValue(c.Slider_Zoom.Max);
  c.CanvasBackColor = RGB(255, 255, 255);
  W().CurrentTool = 0;
  SetCanvasPointer(0, 0);
  Slider_Zoom->raise();
  bool canIn = false, canOut = false;
  SetZoominOutButtMenu(canIn, canOut);
  SetPicSize(QStringLiteral("2"));
  UpdateIconThumb();
  RepaintStatusArea();
  // No size of the window covers or cuts a control: the client area below
  // the menu bar is never smaller than the layout needs, where the screen
  // has room for that; on a smaller screen the window is no larger than
  // the work area, with its title bar, its menus and its right column on
  // the screen.
  HoldLeastSize(this, SmallestClientArea() + QSize(0, menuBar()->sizeHint().height()));
  // The normal place comes first: the window is maximised before it is
  // first shown, and a restore returns here.
  const WindowSize start = StartWindowSize(ScreenMetrics::Current());
  PlaceNormal(start.Width, start.Height);
  ApplyControls();
}

void Editor::FirstMaximisedLayout() {
  started_ = true;
  const ScreenMetrics screen = ScreenMetrics::Current();
  if (screen.widthPx == 1024) ZomInOut(12);
  RedrawEditFrame();
  if (Ctl().ResizeList.empty()) GetBaseXYforResize();
}

void Editor::WindowResized() {
  EditorControls& c = Ctl();
  const double tpp = GetTpp();
  const QRect outer = frameGeometry();
  c.Width = outer.width() * tpp;
  c.Height = outer.height() * tpp;
  // Below its smallest size (icewm and fluxbox give the size a tiling
  // layout, wmctrl or xdotool asks, whatever the size hints say) the window
  // is laid out as at that size, and its frame cuts off what lies beyond:
  // no panel comes over another.
  const QSize laid = central_->size().expandedTo(minimumSize() - (size() - central_->size()));
  c.ScaleWidth = laid.width();
  c.ScaleHeight = laid.height();
  const Qt::WindowStates st = windowState();
  c.WindowState = st & Qt::WindowMinimized                            ? kWindowMinimized
                  : st & (Qt::WindowMaximized | Qt::WindowFullScreen) ? kWindowMaximized
                                                                      : kWindowNormal;
  // The panels follow the client area: a window manager that only confirms
  // the state, or draws its frame around an unchanged client area, moves
  // none of them.
  if (started_ && central_->size() == laidOutClient_ && c.WindowState == laidOutState_) return;
  laidOutClient_ = central_->size();
  laidOutState_ = c.WindowState;
  Form_Resize();
  if (!started_ && isVisible()) {
    // The first layout is the maximised one, also where the window manager
    // has not (yet) maximised the window: the anchors are taken from it.
    if (c.WindowState == kWindowNormal) {
      c.WindowState = kWindowMaximized;
      Form_Resize();
      c.WindowState = kWindowNormal;
    }
    FirstMaximisedLayout();
  }
  ApplyControls();
}

void Editor::ApplyViewport() {
  const EditorControls& c = Ctl();
  const QRect view = RectOf(c.PictureEdit00);
  PictureEdit00->setGeometry(view);
  const QRect canvas = RectOf(c.Pic_Edit);
  // Room for the frame and its shadow on every side of a canvas that does
  // not fit; such a canvas is scrolled to.  The channel tabs stand over the
  // viewport's bottom: a canvas that reaches under them scrolls up above
  // them.
  const int margin = 8;
  const int tabs = gly::TabStripXP().Visible() ? RectOf(c.TabStripXP).height() : 0;
  const int ox = std::max(0, margin - canvas.left());
  const int oy = std::max(0, margin - canvas.top());
  const int w = std::max(view.width(), ox + canvas.left() + canvas.width() + margin);
  const int h = std::max(view.height(), oy + canvas.top() + canvas.height() + margin + tabs);
  // What fits the viewport shows without scroll bars: once shown, a bar
  // takes room that the canvas would need without it, and would stay
  // after the viewport has grown large enough again.
  const Qt::ScrollBarPolicy bars =
      w <= view.width() && h <= view.height() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  if (PictureEdit00->horizontalScrollBarPolicy() != bars) {
    PictureEdit00->setHorizontalScrollBarPolicy(bars);
    PictureEdit00->setVerticalScrollBarPolicy(bars);
  }
  Viewport->SetOrigin(QPoint(ox, oy));
  Viewport->resize(w, h);
  Pic_Edit->setGeometry(canvas.translated(ox, oy));
  Pic_Edit->setVisible(c.Pic_Edit.Visible || c.Pic_EditP.Visible);
  Pic_Edit->setCursor(CanvasCursor(c.CanvasPointer));
  PlaceChannelTabs();
  TabStripXP->setVisible(gly::TabStripXP().Visible());
}

void Editor::PlaceNudgePad() {
  if (!pad_.Placed) return;
  const int rise = R(Ctl().NudgePadRise);
  int bottom = 0;
  for (int k = 0; k < 4; ++k) {
    const QRect r = pad_.Moves[k].translated(0, -rise);
    ImageMove[k]->setGeometry(r);
    bottom = std::max(bottom, r.y() + r.height());
  }
  // The palette's backdrops (they tell the palette the pointer left its
  // buttons) end with the room below the shift buttons.
  const int end = bottom + static_cast<int>(kNudgePadMargin);
  auto endAt = [end](QRect r) {
    r.setHeight(std::clamp(end - r.y(), 0, r.height()));
    return r;
  };
  ImageArrBack->setGeometry(endAt(pad_.Cross.translated(0, -rise)));
  ImageToolbar->setGeometry(endAt(pad_.Backdrop));
}

int Editor::CanvasAreaLift() const {
  const QWidget* view = PictureEdit00->viewport();
  return std::max(PictureEdit00->height() - (view->y() + view->height()) - PictureEdit00->frameWidth(), 0);
}

bool Editor::UnderStatusArea(const QWidget* w) const {
  if (!Pic_StatusArea->isVisible() || !w->isVisible()) return false;
  const QWidget* panel = w->parentWidget();
  if (panel != Pic_ColorPalette && panel != AlphaPanel) return false;
  return QRect(w->mapTo(central_, QPoint(0, 0)), w->size()).intersects(Pic_StatusArea->geometry());
}

bool Editor::OutOfSight(const QWidget* w) const {
  if (!w->isVisible() || !central_->isAncestorOf(w)) return false;
  const QRect whole(w->mapTo(central_, QPoint(0, 0)), w->size());
  QRect shown = whole;
  for (const QWidget* p = w->parentWidget(); p && shown == whole; p = p->parentWidget()) {
    shown &= QRect(p->mapTo(central_, QPoint(0, 0)), p->size());
    if (p == central_) break;
  }
  return shown != whole || UnderStatusArea(w);
}

void Editor::KeepCoveredControlsOffTheKeyboard() {
  static const char* const kOwnPolicy = "glyphoraFocusPolicy";
  // The canvas scrolls in its viewport: what it shows of itself is the
  // viewport's business.  A control whose focus goes to another is judged
  // by that one.
  for (QWidget* w : central_->findChildren<QWidget*>()) {
    if (w == PictureEdit00 || PictureEdit00->isAncestorOf(w) || w->focusProxy()) continue;
    const QVariant own = w->property(kOwnPolicy);
    if (OutOfSight(w)) {
      if (!own.isValid()) {
        if (w->focusPolicy() == Qt::NoFocus) continue;
        w->setProperty(kOwnPolicy, static_cast<int>(w->focusPolicy()));
        w->setFocusPolicy(Qt::NoFocus);
      }
      if (w->hasFocus()) Pic_Edit->setFocus();
    } else if (own.isValid()) {
      w->setFocusPolicy(static_cast<Qt::FocusPolicy>(own.toInt()));
      w->setProperty(kOwnPolicy, QVariant());
    }
  }
}

void Editor::PlaceChannelTabs() { TabStripXP->setGeometry(RectOf(Ctl().TabStripXP).translated(0, -CanvasAreaLift())); }

void Editor::ApplyControls() {
  if (applying_) {
    applyAgain_ = true;
    return;
  }
  applying_ = true;
  for (int pass = 0; pass < 4; ++pass) {
    applyAgain_ = false;
    // A window not yet shown composes its canvas once, as it shows: the
    // start changes the zoom several times before then.
    if (isVisible()) PaintCanvasIfStale();
    const EditorControls& c = Ctl();
    PictureToolBack->setGeometry(RectOf(c.PictureToolBack));
    ComboFileList->setGeometry(RectOf(c.ComboFileList));
    Pic_ToolPalette->setGeometry(RectOf(c.Pic_ToolPalette));
    PlaceNudgePad();
    PaletteGeometry().FrameTop = Pic_ToolPalette->y() + FrameDrawTool->y();
    if (started_ && !StatusAreaFitsPalette()) FitAlphaControls();
    Pic_StatusArea->setGeometry(RectOf(c.Pic_StatusArea));
    Pic_ColorPalette->setGeometry(RectOf(c.Pic_ColorPalette));
    AlphaPanel->setGeometry(RectOf(c.AlphaPanel));
    for (const auto& [name, box] : c.AlphaControls)
      if (QWidget* w = AlphaPanel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) w->setGeometry(RectOf(box));
    FrameBottom->setGeometry(RectOf(c.FrameBottom));
    for (QWidget* p : {PictureToolBack, Pic_ToolPalette, Pic_ColorPalette, AlphaPanel}) SetBackground(p, c.PanelBackColor);
    for (int k = 0; k < 10; ++k) ImageIcon[k]->setGeometry(RectOf(c.ImageIcon[k]));
    const SliderControl& s = c.Slider_Zoom;
    Slider_Zoom->setRange(s.Min, s.Max);
    Slider_Zoom->setValue(s.Value);
    Slider_Zoom->setSingleStep(s.SmallChange);
    Slider_Zoom->setPageStep(s.SmallChange);
    Slider_Zoom->setGeometry(RectOf(s));
    Slider_Zoom->setVisible(s.Visible);
    ApplyViewport();
    KeepCoveredControlsOffTheKeyboard();
    // The File menu's check mark is on the entry of the slot being edited.
    for (int n = 1; n <= kSlots; ++n)
      Ctl().Item(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase + n - 1).Checked = n - 1 == W().CurIndex;
    // Both are sorted by array and index: one walk through each array's
    // actions beside its items (this runs after every command).
    for (const auto& [array, items] : c.Menus) {
      const auto actions = MenuActions.find(array);
      if (actions == MenuActions.end()) continue;
      auto next = actions->second.begin();
      const auto end = actions->second.end();
      for (const auto& [index, item] : items) {
        while (next != end && next->first < index) ++next;
        if (next == end) break;
        if (next->first != index || !next->second) continue;
        QAction* a = next->second;
        if (!a->isSeparator() && !item.Caption.isEmpty() && a->text() != item.Caption) a->setText(item.Caption);
        if (!a->isSeparator()) a->setToolTip(item.ToolTip);
        a->setEnabled(item.Enabled);
        a->setVisible(item.Visible);
        if (a->isCheckable()) a->setChecked(item.Checked);
      }
    }
    if (!applyAgain_) break;
  }
  applying_ = false;
}

// ---- EditorHooks ----

void Editor::ControlsChanged() { ApplyControls(); }

void Editor::CanvasChanged(int x, int y, int w, int h) { Pic_Edit->update(QRect(x, y, w, h)); }

void Editor::ViewportChanged() { Viewport->update(); }

void Editor::StatusAreaChanged() {
  // The cells paint themselves whole over the status area, so a repaint of
  // the area alone would leave them showing their old pictures.
  Pic_StatusArea->update();
  for (IconCell* cell : ImageIcon) cell->update();
}

void Editor::ToolbarButton(int16_t index, bool enabled) {
  if (index >= 1 && index < static_cast<int>(ImageTool.size()) && ImageTool[index])
    SetToolbarButton(index, enabled);
}

void Editor::FocusCanvas() {
  if (Pic_Edit && Pic_Edit->isVisible()) Pic_Edit->setFocus();
}

void Editor::ResizeWindow(double widthTwips, double heightTwips) {
  // The size given is the one of a normal window.  A maximised window keeps
  // the whole screen; before it shows, the size is its normal place, which
  // the window manager keeps for a restore.  Once it shows, the window
  // manager holds that place.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    if (!isVisible()) PlaceNormal(widthTwips, heightTwips);
    return;
  }
  const double tpp = GetTpp();
  if (tpp > 0) resize(R(widthTwips / tpp), R(heightTwips / tpp));
}

namespace {

// The main window's normal place was given before the window manager told
// the frame (the start): the first restore places the window again with it.
bool& PlacedWithoutFrame() {
  static bool without = false;
  return without;
}

}  // namespace

void Editor::PlaceNormal(double widthTwips, double heightTwips) {
  const double tpp = GetTpp();
  QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
  if (tpp <= 0 || !on) return;
  // The frame stands at the place; the client area is the outer size less
  // the frame where the platform knows it before the window shows (a window
  // manager tells it only once it has framed the window).  The place is no
  // smaller than the window's smallest size.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize least = minimumSize().grownBy(frame);
  const QRect outer = NormalWindowRect(QSize(R(widthTwips / tpp), R(heightTwips / tpp)).expandedTo(least),
                                       on->availableGeometry());
  PlacedWithoutFrame() = frame.isNull();
  const QSize client = outer.size().shrunkBy(frame).expandedTo(QSize(1, 1));
  if (isVisible() && !frame.isNull()) {
    // A framed window is asked for the place and follows what the window
    // system reports.  (Taking the place at once, as move() and resize()
    // do, leaves the panels laid out for it whatever the window manager
    // answers: icewm, maximising the window again just after, reported
    // the maximised place as it had before the request, that report was
    // taken for no change, and the panels stayed laid out for the normal
    // place inside a maximised frame.)
    placingNormal_ = true;
    normalFrame_ = frame;
    normalPlace_ = outer;
    windowHandle()->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), client));
    return;
  }
  move(outer.topLeft());
  resize(client);
}

// ---- events of the window and its bare panels ----

bool Editor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (watched == central_ && t == QEvent::Resize) {
    WindowResized();
    return false;
  }
  if (SizeListKey(watched, event)) return true;
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease &&
      t != QEvent::KeyRelease)
    return QMainWindow::eventFilter(watched, event);
  if (t == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    const int code = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13 : k->key();
    for (int i = 0; i < static_cast<int>(TextSize.size()); ++i)
      if (watched == TextSize[i]) TextSize_KeyUp(i, code);
    return false;
  }
  auto* m = static_cast<QMouseEvent*>(event);
  const bool right = m->button() == Qt::RightButton;
  if (watched == Pic_StatusArea) {
    if (t == QEvent::MouseButtonPress && right) ShowPopupMenu();
    if (t == QEvent::MouseMove) {
      CheckEffectState(false);
      CloseRefused = false;
    }
    if (t == QEvent::MouseButtonRelease) Pic_StatusArea_MouseUp();
  } else if (watched == FrameDrawTool) {
    // The palette's frame, off the buttons: a right press opens the canvas
    // popup (once: the panel beneath does not see it); a move hides the
    // balloon.
    if (t == QEvent::MouseButtonPress) {
      Step([m] { FrameDrawTool_MouseDown(static_cast<int16_t>(m->button() == Qt::RightButton ? 2 : 1)); });
      if (right) return true;
    }
    if (t == QEvent::MouseMove) MouseoffToolbar();
  } else if (watched == Pic_ToolPalette) {
    if (t == QEvent::MouseButtonPress && right) ShowPopupMenu();
    if (t == QEvent::MouseMove) CheckEffectState(false);
    if (t == QEvent::MouseButtonRelease) {
      Menu_Edit_Click();
      ApplyControls();
    }
  } else if (watched == PictureToolBack) {
    if (t == QEvent::MouseButtonPress) {
      if (right) ShowPopupMenu();
      CloseRefused = false;
    }
    if (t == QEvent::MouseMove) {
      CheckEffectState(false);
      MouseoffToolbar();
    }
  }
  // A panel's right press has opened the popup: it does not go on to the
  // window's own press handler, which would open it a second time.
  if (t == QEvent::MouseButtonPress && right &&
      (watched == Pic_StatusArea || watched == Pic_ToolPalette || watched == PictureToolBack))
    return true;
  return QMainWindow::eventFilter(watched, event);
}

void Editor::showEvent(QShowEvent* event) {
  PaintCanvasIfStale();
  QMainWindow::showEvent(event);
}

void Editor::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    WindowResized();
    // A restore from maximised: a window manager that has no normal place
    // for a window it mapped maximised (icewm) leaves it covering the whole
    // work area, its frame beyond the edges; the window then takes its
    // normal place.  So it does on the first restore when that place was
    // given before the window manager told the frame (the start): the frame
    // then came on top of the size, and the window stood low.  A restore to
    // a smaller place (the user's) stays where it is.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMaximized) && windowState() == Qt::WindowNoState)
      QTimer::singleShot(0, this, [this] {
        QScreen* on = screen();
        if (windowState() != Qt::WindowNoState || !on) return;
        const bool covering = frameGeometry().contains(on->availableGeometry());
        const bool frameKnown = windowHandle() && !windowHandle()->frameMargins().isNull();
        if (!covering && !(PlacedWithoutFrame() && frameKnown)) return;
        const WindowSize start = StartWindowSize(ScreenMetrics::Current());
        PlaceNormal(start.Width, start.Height);
      });
  }
  // Losing the focus changes nothing: minimising and restoring the window
  // there would take a maximised window out of its state on Linux.
}

void Editor::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FollowNormalFrame();
}

void Editor::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FollowNormalFrame();
}

void Editor::FollowNormalFrame() {
  if (!placingNormal_) return;
  QWindow* w = windowHandle();
  if (!w || windowState() != Qt::WindowNoState) {
    placingNormal_ = false;
    return;
  }
  const QMargins frame = w->frameMargins();
  if (frame.isNull()) return;
  if (frame != normalFrame_) {
    const WindowSize start = StartWindowSize(ScreenMetrics::Current());
    PlaceNormal(start.Width, start.Height);
    return;
  }
  // The window manager gave the size asked with the frame reckoned with
  // (give or take a pixel of rounding on each side on a scaled screen).
  const QSize off = frameGeometry().size() - normalPlace_.size();
  const int rounding = 2 * int(std::ceil(devicePixelRatioF()));
  if (std::abs(off.width()) <= rounding && std::abs(off.height()) <= rounding) placingNormal_ = false;
}

void Editor::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) ShowPopupMenu();
  QMainWindow::mousePressEvent(event);
}

void Editor::mouseMoveEvent(QMouseEvent* event) {
  CheckEffectState(false);
  MouseoffToolbar();
  CloseRefused = false;
  QMainWindow::mouseMoveEvent(event);
}

void Editor::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && ViewItem(15).Checked) {
    // The Tools menu as a popup at the pointer, the current tool checked.
    const int tool = W().CurrentTool;
    if (tool >= 0 && tool <= 11) Ctl().Item(QStringLiteral("Menu_ToolsSelection"), tool).Checked = true;
    ApplyControls();
    Menus[QStringLiteral("Menu_Tools")]->popup(event->globalPosition().toPoint());
  }
  QMainWindow::mouseReleaseEvent(event);
}

int Editor::PictureNumber(const QToolButton* button) const {
  return button ? button->property("pictureNumber").toInt() : 0;
}


// ---- the program's start and the procedures' hooks ----

namespace {

// The shown top-level windows of a name (windows of other areas, found
// without depending on their classes).
std::vector<QWidget*> TopLevels(const char* name) {
  std::vector<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) found.push_back(w);
  return found;
}

bool TopLevelShown(const char* name) {
  for (QWidget* w : TopLevels(name))
    if (w->isVisible()) return true;
  return false;
}

void CloseTopLevels(const char* name) {
  for (QWidget* w : TopLevels(name)) w->close();
}

}  // namespace

bool Editor::Form_Load() {
  StartWindow window;
  window.Hide = [this] { hide(); };
  window.ShowSplash = [this] {
    splash_ = new GlyphoraSplash;
    splash_->setCursor(Qt::WaitCursor);
    splash_->Form_Load();
    splash_->repaint();
  };
  window.SplashPointerDefault = [this] {
    if (splash_) splash_->unsetCursor();
  };
  window.SelectPaletteOption = [this](int n) {
    if (n >= 0 && n < static_cast<int>(OptionPalSel.size())) OptionPalSel[n]->setChecked(true);
  };
  window.Maximise = [this] {
    // The normal place first, so that every window manager has it to
    // restore to: it keeps the place the window had when it was maximised.
    const WindowSize start = StartWindowSize(ScreenMetrics::Current());
    PlaceNormal(start.Width, start.Height);
    setWindowState(windowState() | Qt::WindowMaximized);
  };
  window.Show = [this] { showMaximized(); };
  window.PlaceSplash = [this] {
    if (splash_) splash_->PlaceBesideCentre();
  };
  window.UnloadSplash = [this] {
    if (splash_) splash_->Unload();
  };
  window.InitControls = [this] { InitControlPointers(); };
  window.PlaceWindow = [this](double left, double top, double width, double height) {
    const double tpp = GetTpp();
    if (tpp > 0) setGeometry(R(left / tpp), R(top / tpp), R(width / tpp), R(height / tpp));
  };
  const bool ready = gly::Form_Load(window) == LoadResult::Ready;
  if (ready) ApplyControls();
  return ready;
}

void Editor::ConnectHooks() {
  // Commands that the strip and the File menu reach through the window.
  StripHooks().OpenFileDialog = [] { Menu_FileSelection_Click(1); };
  StripHooks().ClikTool = [](const QString& key) { ClikTool(key); };
  StripHooks().CreateAnimationFromIcon = [] { CreateAnimationFromIcon(); };
  AniBuilderWindow() = [] { ShowFormAni(); };
  Calls().ClikTool = [](const QString& key) { ClikTool(key); };
  Calls().UnloadMainWindow = [this] { close(); };
  ConnectEditMenu();
  SetUndoViewHook([this](const UndoView& v) {
    for (int k = 0; k < 2; ++k) LabelUndo[k]->setText(v.LabelUndo[k]);
    ApplyControls();
  });
  auto showSlotEntry = [this](int n, const SlotMenuEntry& entry) {
    MenuItem& item = Ctl().Item(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase + n - 1);
    item.Caption = ShownSlotCaption(entry.Caption);
    item.ToolTip = ToolTipText(entry.Path);
  };
  for (int n = 1; n <= kSlots; ++n) showSlotEntry(n, SlotMenu(n));
  SetSlotMenuHook([this, showSlotEntry](int n, const SlotMenuEntry& entry) {
    showSlotEntry(n, entry);
    ApplyControls();
  });
  SetViewMenuSkinItemHook([this](const SkinMenuItem& item) {
    ViewItem(15).Checked = item.Checked;
    ViewItem(15).Enabled = item.Enabled;
    ApplyControls();
  });
  SetViewportBackgroundHook([this](const ViewportBackground& back) {
    Viewport->SetBackground(back.Picture);
    Viewport->update();
  });
  Viewport->SetBackground(gly::PictureEdit00().Picture);
  SetViewportSizeQuery([this] { return PictureEdit00->size(); });
  SetCompBackColorHooks([] { return Ctl().PanelBackColor; },
                        [this](Rgb colour) {
                          for (int k = 0; k < 2 && k < static_cast<int>(OptionPalSel.size()); ++k)
                            SetBackground(OptionPalSel[k], colour);
                          SetBackground(PictureMouse, colour);
                        });
  SetColorPaletteHook([this](bool, bool) { Pic_ColorPalette->update(); });
  SetComboSizeColorHook([this](const ComboSelection& s) {
    const QSignalBlocker size(ComboSize), colour(ComboColor);
    ComboSize->setCurrentIndex(s.size);
    ComboColor->setCurrentIndex(s.color);
    SetFrameSize(false);
  });
  DocCalls().RefreshRotateButtons = [] { RefreshRotateButtons(); };
  DocCalls().ShowGradTool = [] { ShowGradToolButton(); };
  DocCalls().MainPicture = [this](const QString& name, int index) {
    if (name == QLatin1String("ImageGradBut")) return index >= 0 && index <= 4 ? ImageGradBut(index) : QPixmap();
    return index > 0 && index < static_cast<int>(ImageList2.size()) ? ImageList2.at(static_cast<size_t>(index)) : QPixmap();
  };
  SetRefreshAllControlsHook([this](bool force) {
    if (force) RedrawWholeIcon();
    ApplyControls();
    update();
  });
  SetEffectsDialogVisibleQuery([] { return TopLevelShown("Dialog2"); });
  ConnectEffectsWindow();
  // The modal windows whose end leaves ModalFormOpen to their caller.
  SetDialogOpenQuery([] {
    for (const char* name : {"Dialog", "Dialog3", "Dialog3D", "Dialog4", "Dialog5", "DialogGradient", "DialogImp",
                             "DialogJpg", "DialogProd", "DialogText", "FormAni", "FormNewIcon", "FormOrderForm",
                             "FormTemp", "FrmHomePage", "GlyphoraSplash", "DialogHtml", "FormHotspot"})
      if (TopLevelShown(name)) return true;
    return false;
  });
  // The caption names the slot's file as typed.
  SetWindowCaptionHooks([this] { return WindowTitleRead(windowTitle()); },
                        [this](const QString& t) { setWindowTitle(WindowTitleText(t)); });
  SetCloseHelpWindowHook([] { CloseTopLevels("HelpWindow"); });
  SetStopGraspHook([this] {
    SetToolbarButton(4, Ctl().ToolbarEnabled[4]);
    UpdatePreview(false, false);
  });
  // What capture mode shows of the windows.
  CaptureHooks().ShowPreview = [this] {
    if (!PreviewDialog) return;
    PreviewDialog->ShowAgain();
    PreviewDialog->Picture1->update();
  };
  CaptureHooks().CaptureButtonBlank = [this](bool blank) {
    if (blank) ImageTool[4]->setIcon(QIcon());
    else SetToolbarButton(4, Ctl().ToolbarEnabled[4]);
  };
  CaptureHooks().WindowState = [this] {
    if (windowState() & Qt::WindowMinimized) return 1;
    return (windowState() & Qt::WindowMaximized) ? 2 : 0;
  };
  CaptureHooks().SetWindowState = [this](int state) {
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
  };
  SetCloseOpenPreviewHook([] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QFileDialog*>(w)) w->close();
  });
  // The preview shows as its state says (Apply), once the main window is
  // on the screen.
  SetPreviewWindowHooks([] { return TopLevelShown("Dialog1"); },
                        [this] {
                          if (PreviewDialog) PreviewDialog->Apply();
                        });
  ExitWindows exit;
  exit.UnloadSplash = [this] {
    if (splash_) splash_->Unload();
  };
  exit.UnloadPreview = [] { CloseTopLevels("Dialog1"); };
  exit.PlacePreviewHome = [] { LoadPreviewAtHome(); };
  exit.UnloadEffectsDialog = [] { CloseTopLevels("Dialog2"); };
  exit.EndProgram = [this] {
    hide();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  };
  SetExitWindows(std::move(exit));
}

// The strip's and the File menu's calls back to their defaults.
static void ResetStripCommandHooks() {
  ResetStripHooks();
  ResetFileCalls();
}

void Editor::ReleaseHooks() {
  ReleaseColourControls();
  ReleaseMenuHooks();
  PaletteHooks() = {};
  ToolbarHooks() = {};
  SetDialogOpenQuery(nullptr);
  if (keyPreview_) SetCaptureMode(false);
  SetUndoViewHook(nullptr);
  SetSlotMenuHook(nullptr);
  SetViewMenuSkinItemHook(nullptr);
  SetViewportBackgroundHook(nullptr);
  SetViewportSizeQuery(nullptr);
  SetCompBackColorHooks(nullptr, nullptr);
  SetColorPaletteHook(nullptr);
  SetComboSizeColorHook(nullptr);
  DocCalls().RefreshRotateButtons = [] {};
  DocCalls().ShowGradTool = [] {};
  DocCalls().MainPicture = [](const QString&, int) { return QPixmap(); };
  SetRefreshAllControlsHook(nullptr);
  SetEffectsDialogVisibleQuery(nullptr);
  ReleaseEffectsWindow();
  SetWindowCaptionHooks(nullptr, nullptr);
  SetCloseHelpWindowHook(nullptr);
  SetStopGraspHook(nullptr);
  SetCloseOpenPreviewHook(nullptr);
  ResetCaptureHooks();
  SetTimerGrasp(false);
  SetPreviewWindowHooks(nullptr, nullptr);
  SetStatusReadoutsHook(nullptr);
  ResetStripCommandHooks();
  SetExitWindows({});
  if (splash_) splash_->Unload();
}

void Editor::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  try {
    Form_Unload(cancel);
  } catch (const std::exception&) {
    cancel = true;  // nothing is lost by staying
  }
  if (cancel) event->ignore();
  else event->accept();
}

}  // namespace gly
