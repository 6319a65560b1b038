#include "app/forms/Editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QSignalBlocker>
#include <QTimer>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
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
#include "app/forms/SendOptionsMenus.h"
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
#include "colour/forms/PictureMouseWidget.h"
#include "colour/ChannelTabs.h"
#include "colour/ColourPanel.h"
#include "colour/forms/ColourCells.h"
#include "colour/forms/ChannelTabBar.h"
#include "commands/ControlRefresh.h"
#include "commands/HelpWindow.h"
#include "effects/EffectsDialogState.h"
#include "effects/forms/Dialog2.h"
#include "iconfile/forms/FileMenuWidget.h"
#include "iconfile/forms/RecentCombo.h"
#include "import/CloseOpenPreview.h"
#include "system/forms/GlyphoraSplash.h"
#include "system/forms/Dialog6.h"
#include "animation/forms/FormAni.h"
#include "system/forms/LinkWindows.h"
#include "commands/CommandFrame.h"
#include "commands/ToolPalette.h"
#include "commands/Toolbar.h"
#include "commands/EditMenuCommands.h"
#include "commands/ClikTool.h"
#include "iconfile/FileCalls.h"
#include "iconfile/FileMenu.h"
#include "app/Strip.h"
#include "commands/EditMenuState.h"
#include "commands/NotBuilt.h"
#include "effects/EffectState.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ShippedPictures.h"
#include "platform/ScreenMetrics.h"

namespace gly {

namespace {
Editor* g_editor = nullptr;

int R(double v) { return static_cast<int>(RoundHalfEven(v)); }

QRect RectOf(const ControlBox& b) { return QRect(R(b.Left), R(b.Top), std::max(R(b.Width), 0), std::max(R(b.Height), 0)); }

void SetBackground(QWidget* w, Rgb colour) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(ToQRgb(colour)));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// One row of a menu's design table.
struct MenuRow {
  int index;
  const char* caption;  // "-" for a separator
  const char* shortcut = "";
  bool hidden = false;
  bool checkable = false;
  bool checked = false;
  bool disabled = false;
};

}  // namespace

Editor* Ed() { return g_editor; }

Editor::Editor(QWidget* parent) : QMainWindow(parent) {
  g_editor = this;
  SetMainWindow(this);
  setObjectName(QStringLiteral("Editor"));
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
  ConnectDrawingControls(*this);
  ConnectGradientCommands(*this);
  ConnectPalette();
  ConnectNotBuiltControls();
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

void Editor::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto addArray = [&](QMenu* menu, const QString& array, std::initializer_list<MenuRow> rows) {
    for (const MenuRow& r : rows) {
      const QString caption = QString::fromUtf8(r.caption);
      QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
      a->setObjectName(QStringLiteral("%1_%2").arg(array).arg(r.index));
      if (*r.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(r.shortcut)));
      a->setCheckable(r.checkable);
      MenuActions[array][r.index] = a;
      MenuItem& m = Ctl().Item(array, r.index);
      m.Caption = caption;
      m.Checked = r.checked;
      m.Enabled = !r.disabled;
      m.Visible = !r.hidden;
      connect(a, &QAction::triggered, this, [this] { ApplyControls(); });
    }
  };
  auto top = [&](const QString& name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    Menus[name] = m;
    return m;
  };
  auto sub = [&](QMenu* parent, const QString& array, int index, const QString& name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    Menus[name] = m;
    QAction* a = m->menuAction();
    MenuActions[array][index] = a;
    Ctl().Item(array, index).Caption = caption;
    return m;
  };

  QMenu* file = top(QStringLiteral("Menu_File"), QStringLiteral("&File"));
  addArray(file, QStringLiteral("Menu_FileSelection"),
           {{0, "&New", "Ctrl+N"},
            {1, "&Open...", "Ctrl+O"},
            {2, "&Save", "Ctrl+S"},
            {3, "Save &as...", "F2"},
            {4, "Sa&ve all", "F3"},
            {5, "Save all as Multi-Format Icon...", "F4"},
            {6, "-"},
            {7, "&Import from Files..."},
            {8, "Import from System &Clipboard..."},
            {9, "-"},
            {10, "Sav&e Back...", "", false, false, false, true},
            {11, "-"},
            {12, "&1 - Untitled", "", false, true},
            {13, "&2 - Untitled", "", false, true},
            {14, "&3 - Untitled", "", false, true},
            {15, "&4 - Untitled", "", false, true},
            {16, "&5 - Untitled", "", false, true},
            {17, "&6 - Untitled", "", false, true},
            {18, "&7 - Untitled", "", false, true},
            {19, "&8 - Untitled", "", false, true},
            {20, "&9 - Untitled", "", false, true},
            {21, "&0 - Untitled", "", false, true},
            {22, "-"},
            {23, "&Load All Icons Listed", "F7"},
            {24, "&Reload Current Icon", "F8"},
            {25, "-"},
            {26, "&Print"},
            {27, "Prin&ter Setup"},
            {28, "-"},
            {29, "E&xit", "Ctrl+Q"}});

  QMenu* edit = top(QStringLiteral("Menu_Edit"), QStringLiteral("&Edit"));
  addArray(edit, QStringLiteral("Menu_EditSelection"),
           {{0, "&Undo", "Ctrl+Z", false, false, false, true},
            {1, "&Redo", "Ctrl+Y", false, false, false, true},
            {2, "-"},
            {3, "Cu&t", "Ctrl+X"},
            {4, "&Copy", "Ctrl+C"},
            {5, "&Paste", "Ctrl+V"},
            {6, "Paste &Opaque"},
            {7, "&Delete", "Shift+Del"},
            {8, "-"},
            {9, "&Select All", "Ctrl+A"},
            {10, "C&lear All", "Ctrl+K"},
            {11, "-"}});
  QMenu* sizes = sub(edit, QStringLiteral("Menu_EditSelection"), 12, QStringLiteral("Menu_ChangeSize"),
                     QStringLiteral("Change &Icon Size"));
  addArray(sizes, QStringLiteral("mnChangeSize"),
           {{0, "16 x 16"}, {1, "32 x 32"}, {2, "40 x 40"}, {3, "48 x 48"}, {4, "64 x 64"}, {5, "72 x 72"},
            {6, "80 x 80"}, {7, "Custom..."}});

  QMenu* view = top(QStringLiteral("Menu_View"), QStringLiteral("&View"));
  addArray(view, QStringLiteral("Menu_ViewSelection"),
           {{0, "&Status Area", "", true, true, true},
            {1, "&Tool Palette", "", true, true, true},
            {2, "&Color Palette", "", true, true, true},
            {3, "&Zooming Scroll bar", "", true, true, true},
            {4, "Show &All", "", true},
            {5, "-", "", true},
            {6, "&Grid", "Ctrl+G", false, true, true},
            {7, "&Line Grid", "", false, true, true},
            {8, "&Dotted Grid", "", false, true, false},
            {9, "-"},
            {10, "Zoom &In", "Ctrl+I"},
            {11, "Zoom &Out", "Ctrl+U"},
            {12, "-", "", true},
            {13, "Select &Skin Color", "", true},
            {14, "Select Skin &Picture", "", true},
            {15, "&Use Skin Picture for All", "", true, true},
            {16, "-"},
            {17, "Select Background &Color"},
            {18, "Select &Background Picture"},
            {19, "-"},
            {20, "De&fault Background"}});

  QMenu* tools = top(QStringLiteral("Menu_Tools"), QStringLiteral("&Tools"));
  addArray(tools, QStringLiteral("Menu_ToolsSelection"),
           {{0, "&Selection", "", false, true},
            {1, "Pen&cil", "", false, true},
            {2, "&Paint Bucket", "", false, true},
            {3, "Li&ne", "", false, true},
            {4, "Rec&tangle", "", false, true},
            {5, "Filled Rectan&gle", "", false, true},
            {6, "Ellips&e", "", false, true},
            {7, "&Filled Ellipse", "", false, true},
            {8, "Color Pic&ker", "", false, true},
            {9, "Er&aser for Current Color", "", false, true},
            {10, "Eraser for All Colors", "", false, true},
            {11, "Te&xt", "", false, true},
            {12, "Spra&y", "", false, true},
            {13, "", "", true},
            {14, "", "", true},
            {15, "", "", true},
            {16, "-"},
            {17, "Capt&ure Tool"},
            {18, "Animation Cursor &Builder"},
            {19, "Test or Set Hot Spot for C&ursors"}});

  QMenu* effects = top(QStringLiteral("Menu_Effects"), QStringLiteral("Effe&cts"));
  addArray(effects, QStringLiteral("Menu_EffectsSelection"),
           {{0, "Shift &Left", "Ctrl+F1"},
            {1, "Shift &Right", "Ctrl+F2"},
            {2, "Shift &Up", "Ctrl+F3"},
            {3, "Shift &Down", "Ctrl+F4"},
            {4, "-"},
            {5, "Rotate 90 Right", "Ctrl+R"},
            {6, "Rotate 90 Left", "Ctrl+L"},
            {7, "Arbitrary Rotation"},
            {8, "-"},
            {9, "Flip &Horizontal", "Ctrl+H"},
            {10, "Flip &Vertical", "Ctrl+W"},
            {11, "-"},
            {12, "-"},
            {13, "-"},
            {14, "Wave"},
            {15, "Hook", "", true},
            {16, "Hammer"},
            {17, "Tile1"},
            {18, "Tile2"},
            {19, "Mosaic "},
            {20, "Add Noise"},
            {21, "-"},
            {22, "Reflect LeftRight"},
            {23, "Reflect UpDown"},
            {24, "-"},
            {25, "", "", true},
            {26, "", "", true},
            {27, "-"},
            {28, "Gradient &Options..."},
            {29, "-"},
            {30, "&3D Effects..."},
            {31, "-"},
            {32, "&Text Options..."}});

  QMenu* filters = top(QStringLiteral("Menu_Filter"), QStringLiteral("F&ilters"));
  auto filterSub = [&](const QString& name, const QString& caption) {
    QMenu* m = filters->addMenu(caption);
    m->setObjectName(name);
    Menus[name] = m;
    return m;
  };
  addArray(filterSub(QStringLiteral("Color"), QStringLiteral("&Color")), QStringLiteral("mColor"),
           {{0, "Colorize"},
            {1, "Color Balance"},
            {2, "Brightness / Contrast"},
            {3, "Tweak Gamma"},
            {4, "GrayScale"},
            {5, "-"},
            {6, "Swap Red Blue "},
            {7, "Swap Red Green "},
            {8, "Swap Green Blue"},
            {9, "-"},
            {10, "Replace Colors"},
            {11, "Exchange Colors"}});
  addArray(filterSub(QStringLiteral("Outline"), QStringLiteral("&Outline")), QStringLiteral("mOutline"),
           {{0, "Blur"},
            {1, "Soften "},
            {2, "Sharpen"},
            {3, "-"},
            {4, "High-Pass "},
            {5, "Anti Alias"},
            {6, "Find Edges"},
            {7, "Enhance Edge", "", true},
            {8, "Mask Ellipse"}});
  addArray(filterSub(QStringLiteral("Distort"), QStringLiteral("&Distort")), QStringLiteral("mDistort"),
           {{0, "Ripple : Sine"},
            {1, "Ripple : Tooth"},
            {2, "Ripple : Random"},
            {3, "Ripple : Triangle"},
            {4, "-"},
            {5, "Shake : UpDown"},
            {6, "Shake : LeftRight"},
            {7, "Stretch : UpLeft"},
            {8, "Stretch : UpRight"},
            {9, "Stretch : DownLeft"},
            {10, "Stretch : DownRight"},
            {11, "-"},
            {12, "-"},
            {13, "Wind"},
            {14, "Swirl"},
            {15, "Fish Eye"},
            {16, "Textured Glass"}});
  addArray(filterSub(QStringLiteral("Stylize"), QStringLiteral("&Stylize")), QStringLiteral("mStylize"),
           {{0, "Emboss1"},
            {1, "Emboss2"},
            {2, "Emboss3"},
            {3, "Diffuse"},
            {4, "-"},
            {5, "-"},
            {6, "Invert"},
            {7, "NeonTrace"},
            {8, "Posterize"},
            {9, "Solarize"},
            {10, "Black and White"},
            {11, "-"},
            {12, "-"},
            {13, "Heat"},
            {14, "Night"},
            {15, "Ice"},
            {16, "Aqua"},
            {17, "Strange"},
            {18, "Darkness"},
            {19, "Africa"}});
  addArray(filterSub(QStringLiteral("Buttonize"), QStringLiteral("&Buttonize")), QStringLiteral("mButtonize"),
           {{0, "Buttonize : Smooth"},
            {1, "Buttonize : Simple"},
            {2, "-"},
            {3, "Buttonize : Ellipse1"},
            {4, "Buttonize : Ellipse2"},
            {5, "Buttonize : Ellipse3"}});
  addArray(filterSub(QStringLiteral("Others"), QStringLiteral("&Others")), QStringLiteral("mOthers"),
           {{0, "Rects"}, {1, "Comic"}, {2, "Crazy Lines"}});

  QMenu* colors = top(QStringLiteral("Menu_Color"), QStringLiteral("Co&lors"));
  addArray(colors, QStringLiteral("Menu_ColorSelection"),
           {{0, "Select &Current Color"},
            {3, "&Get Color Palette from File"},
            {5, "&Save Color Palette to File"},
            {6, "-"},
            {7, "&Rebuild Color Pallette"},
            {8, "-"},
            {9, "&Use Favorite Colors", "", false, true}});
  addArray(sub(colors, QStringLiteral("Menu_ColorSelection"), 10, QStringLiteral("mnXPMenu"),
               QStringLiteral("Use Windows &XP Sample Colors")),
           QStringLiteral("mnXP"),
           {{0, "Main Colors for XP Icons"},
            {1, "All Windows XP Sample Colors"},
            {2, "Windows XP Basic Colors"},
            {3, "Windows XP Control Colors"},
            {4, "Windows XP Frame and Taskbar Colors"},
            {5, "Windows XP Welcome Screen Colors"},
            {6, "Windows XP Folder Colors"}});
  addArray(colors, QStringLiteral("Menu_ColorSelection"),
           {{11, "Get &Favorite Colors from File"}, {12, "S&ave Palette as Favorite Colors"}, {13, "-"}});
  addArray(sub(colors, QStringLiteral("Menu_ColorSelection"), 14, QStringLiteral("mnChangeColorMenu"),
               QStringLiteral("Change Color &Depth")),
           QStringLiteral("mnChangeColor"),
           {{0, "Monochrome"}, {1, "16 Colors"}, {2, "256 Colors"}, {3, "True Colors"}, {4, "32-bit Colors(XP)"}});

  QMenu* options = top(QStringLiteral("Options"), QStringLiteral("&Options"));
  addArray(options, QStringLiteral("mOptions"),
           {{0, "&Hot Spot"}, {1, "&Font Setup"}, {2, "-"}, {3, "&Undo Options"}, {4, "-"}, {5, "File &Associations"}});

  QMenu* send = top(QStringLiteral("mSend"), QStringLiteral("&Send"));
  addArray(send, QStringLiteral("mnSend"),
           {{0, "Send to AIM", "F5"},
            {1, "-", "", true},
            {2, "-"},
            {3, "Send to My Friend Pics", "F6"},
            {4, "-"},
            {5, "Send to Desktop", "F9"}});

  QMenu* help = top(QStringLiteral("Menu_Help"), QStringLiteral("&Help"));
  addArray(help, QStringLiteral("Menu_HelpSelection"),
           {{1, "&Help", "F1"},
            {2, "-"},
            {3, "&Commands", "", true, false, false, true},
            {4, "Home&page"},
            {5, "-", "", true},
            {6, "&Other Products"},
            {7, "&Internet Services and Supports"},
            {8, "-"},
            {10, "&Subscribe Newsletters"},
            {11, "-", "", true},
            {12, "&Live Update", "", true},
            {13, "-"},
            {14, "&About..."}});

  // The View, Options, Send and Help menus.
  for (const auto& [item, action] : MenuActions[QStringLiteral("Menu_ViewSelection")])
    if (!action->isSeparator())
      connect(action, &QAction::triggered, this, [this, index = item] {
        Step([index] { Menu_ViewSelection_Click(static_cast<int16_t>(index)); });
        ApplyControls();
      });
  for (int item : {0, 1, 3, 5})
    connect(Action(QStringLiteral("mOptions"), item), &QAction::triggered, this, [this, item] {
      Step([item] { mOptions_Click(static_cast<int16_t>(item)); });
      ApplyControls();
    });
  connect(Menus[QStringLiteral("mSend")], &QMenu::aboutToShow, this, [this] {
    Step([] { mSend_Click(); });
    ApplyControls();
  });
  connect(Menus[QStringLiteral("mSend")], &QMenu::aboutToHide, this, [this] {
    // The keys F5, F6 and F9 stay live; each run checks the rule anew.
    for (int item : {0, 3, 5}) Ctl().Item(QStringLiteral("mnSend"), item).Enabled = true;
    ApplyControls();
  });
  for (int item : {0, 3, 5})
    connect(Action(QStringLiteral("mnSend"), item), &QAction::triggered, this, [this, item] {
      Step([item] { mnSend_Click(static_cast<int16_t>(item)); });
      ApplyControls();
    });
  for (int item : {1, 4, 6, 7, 10, 12, 14})
    connect(Action(QStringLiteral("Menu_HelpSelection"), item), &QAction::triggered, this, [this, item] {
      Step([item] { Menu_HelpSelection_Click(static_cast<int16_t>(item)); });
      ApplyControls();
    });
  connect(Menus[QStringLiteral("Menu_Edit")], &QMenu::aboutToShow, this, [this] {
    Menu_Edit_Click();
    ApplyControls();
  });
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

void Editor::BuildStatusArea() {
  Pic_StatusArea = new StatusAreaWidget(central_);
  Pic_StatusArea->installEventFilter(this);
  for (int k = 0; k < 10; ++k) {
    auto* cell = new IconCell(k, Pic_StatusArea);
    cell->setCursor(ExchMouseIcon);
    ImageIcon.push_back(cell);
  }
  CheckPreview = new QCheckBox(Pic_StatusArea);
  CheckPreview->setObjectName(QStringLiteral("CheckPreview"));
  CheckPreview->setToolTip(QStringLiteral("Preview icon when mouse moving on"));
  CheckPreview->hide();
  CheckColorPicker = new QCheckBox(Pic_StatusArea);
  CheckColorPicker->setObjectName(QStringLiteral("CheckColorPicker"));
  CheckColorPicker->setToolTip(QStringLiteral("Pick color from other icons"));
  CheckColorPicker->hide();
  ImagePriview = new QToolButton(Pic_StatusArea);
  ImagePriview->setObjectName(QStringLiteral("ImagePriview"));
  ImagePriview->setToolTip(QStringLiteral("Preview icons listed"));
  ImagePriview->setIcon(QIcon(ImageList1[16]));
  ImagePriview->setIconSize(QSize(20, 20));
  ImagePriview->setAutoRaise(true);
  ImagePriview->setCursor(ExchMouseIcon);
  ImageColorPicker = new QToolButton(Pic_StatusArea);
  ImageColorPicker->setObjectName(QStringLiteral("ImageColorPicker"));
  ImageColorPicker->setToolTip(QStringLiteral("Pick colors from other icons"));
  ImageColorPicker->setIcon(QIcon(ImageList1[14]));
  ImageColorPicker->setIconSize(QSize(20, 20));
  ImageColorPicker->setAutoRaise(true);
  ImageColorPicker->setCursor(ExchMouseIcon);
  // Below the strip: the check boxes at the last row's cells, their faces
  // 8 units further right.
  const ControlBox& c9 = Ctl().ImageIcon[9];
  const ControlBox& c8 = Ctl().ImageIcon[8];
  const int top = R(c9.Top + c9.Height + 8);
  CheckPreview->setGeometry(R(c9.Left + 4), top, 14, 14);
  ImagePriview->setGeometry(R(c9.Left + 4 + 8), top, 24, 24);
  CheckColorPicker->setGeometry(R(c8.Left + 4), top, 14, 14);
  ImageColorPicker->setGeometry(R(c8.Left + 4 + 8), top, 24, 24);
  connect(ImagePriview, &QToolButton::clicked, this, [this] { CheckPreview->toggle(); });
  connect(ImageColorPicker, &QToolButton::clicked, this, [this] { CheckColorPicker->toggle(); });
  connect(CheckPreview, &QCheckBox::toggled, this,
          [this](bool on) { ImagePriview->setIcon(QIcon(ImageList1[on ? 15 : 16])); });
  connect(CheckColorPicker, &QCheckBox::toggled, this,
          [this](bool on) { ImageColorPicker->setIcon(QIcon(ImageList1[on ? 13 : 14])); });

  // The size and depth lists, and the custom-size entry in the depth list's place.
  const int lists = top + 36;
  LabelIconSize = new QLabel(QStringLiteral("Icon Size"), Pic_StatusArea);
  LabelIconSize->setObjectName(QStringLiteral("LabelIconSize"));
  LabelIconSize->setGeometry(8, lists, 92, 16);
  ComboSize = new QComboBox(Pic_StatusArea);
  ComboSize->setObjectName(QStringLiteral("ComboSize"));
  ComboSize->addItems({QStringLiteral("16x16"), QStringLiteral("32x32"), QStringLiteral("40x40"),
                       QStringLiteral("48x48"), QStringLiteral("64x64"), QStringLiteral("72x72"),
                       QStringLiteral("80x80"), QStringLiteral("Vista"), QStringLiteral("Custom...")});
  ComboSize->setCurrentIndex(1);
  ComboSize->setGeometry(8, lists + 16, 92, 22);
  ComboSize->setCursor(ExchMouseIcon);
  LabelIconColor = new QLabel(QStringLiteral("Color Depth"), Pic_StatusArea);
  LabelIconColor->setObjectName(QStringLiteral("LabelIconColor"));
  LabelIconColor->setGeometry(8, lists + 44, 92, 16);
  ComboColor = new QComboBox(Pic_StatusArea);
  ComboColor->setObjectName(QStringLiteral("ComboColor"));
  ComboColor->addItems({QStringLiteral("Monochrome"), QStringLiteral("16 Colors"), QStringLiteral("256 Colors"),
                        QStringLiteral("True Colors"), QStringLiteral("32-bit Colors(XP)")});
  ComboColor->setCurrentIndex(2);
  ComboColor->setGeometry(8, lists + 60, 92, 22);
  ComboColor->setCursor(ExchMouseIcon);
  // The panel is narrow: a smaller face, and a list that opens wide enough
  // for its longest item.
  for (QComboBox* box : {ComboSize, ComboColor}) {
    QFont f = box->font();
    f.setPointSize(8);
    box->setFont(f);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
  }
  const char* const sizeCaptions[3] = {"Width", "Height", "Square"};
  for (int k = 0; k < 3; ++k) {
    auto* l = new QLabel(QString::fromUtf8(sizeCaptions[k]), Pic_StatusArea);
    l->setObjectName(QStringLiteral("Label1_%1").arg(k));
    l->hide();
    SizeLabel.push_back(l);
  }
  for (int k = 0; k < 2; ++k) {
    auto* t = new QLineEdit(QStringLiteral("32"), Pic_StatusArea);
    t->setObjectName(QStringLiteral("TextSize%1").arg(k));
    t->installEventFilter(this);
    t->hide();
    TextSize.push_back(t);
    auto* s = new QScrollBar(Qt::Vertical, Pic_StatusArea);
    s->setObjectName(QStringLiteral("VScrollSize%1").arg(k));
    s->setRange(0, 255);
    s->setValue(255 - 32);
    s->hide();
    VScrollSize.push_back(s);
    connect(s, &QScrollBar::valueChanged, this, [this, k] { VScrollSize_Change(k); });
  }
  SizeLabel[0]->setGeometry(8, lists + 44, 40, 16);
  TextSize[0]->setGeometry(8, lists + 60, 30, 20);
  VScrollSize[0]->setGeometry(38, lists + 60, 10, 20);
  SizeLabel[1]->setGeometry(54, lists + 44, 40, 16);
  TextSize[1]->setGeometry(54, lists + 60, 30, 20);
  VScrollSize[1]->setGeometry(84, lists + 60, 10, 20);
  Check1 = new QCheckBox(Pic_StatusArea);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setGeometry(8, lists + 84, 16, 16);
  Check1->hide();
  SizeLabel[2]->setGeometry(22, lists + 84, 44, 16);
  CommandSize = new QPushButton(QStringLiteral("OK"), Pic_StatusArea);
  CommandSize->setObjectName(QStringLiteral("CommandSize"));
  CommandSize->setGeometry(68, lists + 82, 30, 20);
  CommandSize->hide();
  Shape1 = new QFrame(Pic_StatusArea);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setGeometry(4, lists + 40, 98, 66);
  Shape1->lower();
  Shape1->hide();
}

void Editor::BuildColourPalette() {
  Pic_ColorPalette = new QWidget(central_);
  Pic_ColorPalette->setObjectName(QStringLiteral("Pic_ColorPalette"));
  auto panel = [&](const QString& name, const QString& tip, QRect r) {
    auto* f = new PanelSurface(name, Pic_ColorPalette);
    f->setToolTip(tip);
    f->setGeometry(r);
    return f;
  };
  PictureColBut = panel(QStringLiteral("PictureColBut"), QStringLiteral("Solid Colors"), QRect(4, 1, 21, 81));
  CommandColor0 = panel(QStringLiteral("CommandColor0"), QStringLiteral("Use Transparent/Inverted Color"),
                        QRect(28, 1, 11, 81));
  Pic256TrueColor = panel(QStringLiteral("Pic256TrueColor"), QString(), QRect(42, 1, 321, 81));
  PictureTrue = panel(QStringLiteral("PictureTrue"), QString(), QRect(43, 1, kSpectrumWidth, kSpectrumHeight));
  Picture256 = panel(QStringLiteral("Picture256"), QStringLiteral("Default 256 Colors"),
                     QRect(42, 1, kChartWidth, kChartHeight));
  for (QFrame* f : {PictureColBut, CommandColor0, Pic256TrueColor, PictureTrue, Picture256}) f->setCursor(ExchMouseIcon);
  PictureMouse = new PictureMouseWidget(Pic_ColorPalette);
  PictureMouse->move(438, 8);
  const ScalableControls& s = ScaledControls();
  auto px = [](const ScaledControl& b) { return QRect(R(b.Left), R(b.Top), R(b.Width), R(b.Height)); };
  const char* const kinds[3] = {"Current", "True", "256"};
  for (int k = 0; k < 3; ++k) {
    auto* o = new QRadioButton(QString::fromUtf8(kinds[k]), Pic_ColorPalette);
    o->setObjectName(QStringLiteral("OptionPalSel%1").arg(k));
    o->setToolTip(QStringLiteral("Pallette Option"));
    QFont f = o->font();
    f.setPointSizeF(s.OptionPalSel[k].FontSize);
    o->setFont(f);
    o->setGeometry(px(s.OptionPalSel[k]));
    OptionPalSel.push_back(o);
  }
  OptionPalSel[0]->setChecked(true);
  const char* const rgbNames[4] = {"R", "G", "B", "\u263C"};
  for (int k = 0; k < 6; ++k) {
    auto* sl = new RgbSlider(Pic_ColorPalette);
    sl->setObjectName(QStringLiteral("SliderRGB%1").arg(k));
    sl->setRange(k == 5 ? -100 : 0, k == 4 ? 254 : k == 5 ? 100 : 255);
    sl->setGeometry(px(s.SliderRGB[k]));
    sl->setCursor(ExchMouseIcon);
    sl->setVisible(k < 4);
    SliderRGB.push_back(sl);
  }
  for (int k = 0; k < 4; ++k) {
    auto* l = new QLabel(QString::fromUtf8(rgbNames[k]), Pic_ColorPalette);
    l->setObjectName(QStringLiteral("ImageRGB%1").arg(k));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(px(s.ImageRGB[k]));
    ImageRGB.push_back(l);
  }
  for (auto& [k, b] : s.TextRGB) {
    auto* t = new QLineEdit(QStringLiteral("0"), Pic_ColorPalette);
    t->setObjectName(QStringLiteral("TextRGB%1").arg(k));
    QFont f = t->font();
    f.setPointSizeF(b.FontSize);
    t->setFont(f);
    t->setGeometry(px(b));
    t->setVisible(k < 4);
    TextRGB[k] = t;
  }
  LabelRGB[8] = new QLabel(QStringLiteral("Alpha"), Pic_ColorPalette);
  LabelRGB[8]->setGeometry(738, 2, 110, 16);
  LabelRGB[9] = new QLabel(QStringLiteral("Change All Alpha"), Pic_ColorPalette);
  LabelRGB[9]->setGeometry(738, 42, 110, 16);
  LabelRGB[10] = new QLabel(Pic_ColorPalette);
  LabelRGB[10]->setFrameShape(QFrame::VLine);
  LabelRGB[10]->setGeometry(728, 4, 4, 76);
  for (auto& [k, l] : LabelRGB) {
    l->setObjectName(QStringLiteral("LabelRGB%1").arg(k));
    l->hide();
  }
  ImageExchmousecolor = new QToolButton(Pic_ColorPalette);
  ImageExchmousecolor->setObjectName(QStringLiteral("ImageExchmousecolor"));
  ImageExchmousecolor->setText(QStringLiteral("\u21C4"));
  ImageExchmousecolor->setAutoRaise(true);
  ImageExchmousecolor->setCursor(ExchMouseIcon);
  ImageExchmousecolor->setGeometry(px(s.ImageExchmousecolor));
  ImageHtmlV = new QToolButton(Pic_ColorPalette);
  ImageHtmlV->setObjectName(QStringLiteral("ImageHtmlV"));
  ImageHtmlV->setToolTip(QStringLiteral("Change Current Color with HTML Color Value"));
  ImageHtmlV->setText(QStringLiteral("#"));
  ImageHtmlV->setAutoRaise(true);
  ImageHtmlV->setCursor(ExchMouseIcon);
  ImageHtmlV->setStyleSheet(QStringLiteral("QToolButton{padding:0px;font-size:7pt;}"));
  ImageHtmlV->setGeometry(px(s.ImageHtmlV));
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
  ImageToolbar->setGeometry(twipsRect(s.ImageToolbar, 0));
  ImageArrBack->setGeometry(twipsRect(s.ImageArrBack, 0).intersected(QRect(QPoint(0, 0), FrameDrawTool->size())));
  for (auto& [code, b] : ImageDrawtool) b->setGeometry(twipsRect(s.ImageDrawtool.at(code), 0));
  for (int k = 0; k < 4; ++k) ImageMove[k]->setGeometry(twipsRect(s.ImageMove[k], 0));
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
  // Maximised before it is first shown; the size also holds where no window
  // manager carries out the maximising.
  if (QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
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
  c.ScaleWidth = central_->width();
  c.ScaleHeight = central_->height();
  const Qt::WindowStates st = windowState();
  c.WindowState = st & Qt::WindowMinimized                            ? kWindowMinimized
                  : st & (Qt::WindowMaximized | Qt::WindowFullScreen) ? kWindowMaximized
                                                                      : kWindowNormal;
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
  // not fit; such a canvas is scrolled to.
  const int margin = 8;
  const int ox = std::max(0, margin - canvas.left());
  const int oy = std::max(0, margin - canvas.top());
  const int w = std::max(view.width(), ox + canvas.left() + canvas.width() + margin);
  const int h = std::max(view.height(), oy + canvas.top() + canvas.height() + margin);
  Viewport->SetOrigin(QPoint(ox, oy));
  Viewport->resize(w, h);
  Pic_Edit->setGeometry(canvas.translated(ox, oy));
  Pic_Edit->setVisible(c.Pic_Edit.Visible || c.Pic_EditP.Visible);
  Pic_Edit->setCursor(CanvasCursor(c.CanvasPointer));
  TabStripXP->setGeometry(RectOf(c.TabStripXP));
  TabStripXP->setVisible(gly::TabStripXP().Visible());
}

void Editor::ApplyControls() {
  if (applying_) {
    applyAgain_ = true;
    return;
  }
  applying_ = true;
  for (int pass = 0; pass < 4; ++pass) {
    applyAgain_ = false;
    PaintCanvasIfStale();
    const EditorControls& c = Ctl();
    PictureToolBack->setGeometry(RectOf(c.PictureToolBack));
    ComboFileList->setGeometry(RectOf(c.ComboFileList));
    Pic_ToolPalette->setGeometry(RectOf(c.Pic_ToolPalette));
    PaletteGeometry().FrameTop = Pic_ToolPalette->y() + FrameDrawTool->y();
    Pic_StatusArea->setGeometry(RectOf(c.Pic_StatusArea));
    Pic_ColorPalette->setGeometry(RectOf(c.Pic_ColorPalette));
    FrameBottom->setGeometry(RectOf(c.FrameBottom));
    for (QWidget* p : {PictureToolBack, Pic_ToolPalette, Pic_ColorPalette}) SetBackground(p, c.PanelBackColor);
    for (int k = 0; k < 10; ++k) ImageIcon[k]->setGeometry(RectOf(c.ImageIcon[k]));
    const SliderControl& s = c.Slider_Zoom;
    Slider_Zoom->setRange(s.Min, s.Max);
    Slider_Zoom->setValue(s.Value);
    Slider_Zoom->setSingleStep(s.SmallChange);
    Slider_Zoom->setPageStep(s.SmallChange);
    Slider_Zoom->setGeometry(RectOf(s));
    Slider_Zoom->setVisible(s.Visible);
    ApplyViewport();
    // The File menu's check mark is on the entry of the slot being edited.
    for (int n = 1; n <= kSlots; ++n)
      Ctl().Item(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase + n - 1).Checked = n - 1 == W().CurIndex;
    for (const auto& [array, items] : c.Menus) {
      for (const auto& [index, item] : items) {
        QAction* a = Action(array, index);
        if (!a) continue;
        if (!a->isSeparator() && !item.Caption.isEmpty() && a->text() != item.Caption) a->setText(item.Caption);
        a->setEnabled(ShownEnabled(array, index, item.Enabled));
        a->setVisible(item.Visible);
        if (a->isCheckable()) a->setChecked(item.Checked);
      }
    }
    if (!applyAgain_) break;
  }
  applying_ = false;
}

bool Editor::MouseDragDialog1() const {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != QLatin1String("Dialog1")) continue;
    const double tpp = GetTpp();
    const QRect g = w->geometry();
    return PointOverWindow(ScreenMetrics::PointerPos(), w->frameGeometry().x() * tpp, w->frameGeometry().y() * tpp,
                           tpp, g.width(), g.height());
  }
  return false;
}

void Editor::VScrollSize_Change(int index) {
  const int spin[2] = {VScrollSize[0]->value(), VScrollSize[1]->value()};
  QString text[2] = {TextSize[0]->text(), TextSize[1]->text()};
  gly::VScrollSize_Change(static_cast<int16_t>(index), spin, Check1->isChecked(), text);
  TextSize[0]->setText(text[0]);
  TextSize[1]->setText(text[1]);
}

void Editor::TextSize_KeyUp(int index, int keyCode) {
  if (keyCode != 13) return;
  if (index == 0) TextSize[1]->setFocus();
  else if (index == 1) {
    CommandSize_Click();
    ApplyControls();
  }
}

void Editor::ConnectNotBuiltControls() {
  // Tool-palette and shift buttons whose commands are not built are greyed.
  auto grey = [](QWidget* w, const QString& array, int index) {
    if (w && !ShownEnabled(array, index, true)) w->setEnabled(false);
  };
  for (auto& [code, b] : ImageDrawtool) grey(b, QStringLiteral("ImageDrawtool"), code);
  for (int k = 0; k < static_cast<int>(ImageMove.size()); ++k) grey(ImageMove[k], QStringLiteral("ImageMove"), k);
}

void Editor::Pic_StatusArea_MouseUp() {
  if (CheckColorPicker->isChecked()) {
    CheckColorPicker->setChecked(false);
    for (IconCell* cell : ImageIcon) cell->setCursor(ExchMouseIcon);
    ImageColorPicker->setIcon(QIcon(ImageList1[14]));
  }
  if (CheckPreview->isChecked()) {
    ImagePriview->setIcon(QIcon(ImageList1[16]));
    if (CheckPreview->isChecked()) CheckPreview->setChecked(false);
  }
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
  // A maximised window keeps the whole screen (also where no window manager
  // maximises it); the size given is the one of a normal window.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const double tpp = GetTpp();
  if (tpp > 0) resize(R(widthTwips / tpp), R(heightTwips / tpp));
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

void Editor::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) WindowResized();
  // Losing the focus changes nothing: minimising and restoring the window
  // there would take a maximised window out of its state on Linux.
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
  window.Maximise = [this] { setWindowState(windowState() | Qt::WindowMaximized); };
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

void Editor::BuildUndoLabels() {
  // Below the custom-size entry of the status area.
  const int top = R(Ctl().ImageIcon[9].Top + Ctl().ImageIcon[9].Height) + 8 + 36 + 110;
  const UndoView& v = EditUndoView();
  for (int k = 0; k < 2; ++k) {
    auto* l = new QLabel(v.LabelUndo[k], Pic_StatusArea);
    l->setObjectName(QStringLiteral("LabelUndo%1").arg(k));
    l->setGeometry(8, top + 16 * k, 92, 16);
    LabelUndo.push_back(l);
  }
}

void Editor::ConnectHooks() {
  // Commands that the strip and the File menu reach through the window.
  StripHooks().OpenFileDialog = [] { Menu_FileSelection_Click(1); };
  StripHooks().ClikTool = [](const QString& key) { ClikTool(key); };
  StripHooks().CreateAnimationFromIcon = [] { CreateAnimationFromIcon(); };
  AniBuilderWindow() = [] { ShowFormAni(); };
  Calls().ClikTool = [](const QString& key) { ClikTool(key); };
  Calls().UnloadMainWindow = [this] { close(); };
  // The Edit menu's commands, and their toolbar buttons: Undo, Redo, Cut,
  // Copy, Paste and Delete (-7 while a lifted block is being moved).
  for (int item : {0, 1, 3, 4, 5, 6, 7, 9, 10}) {
    if (QAction* act = MenuActions[QStringLiteral("Menu_EditSelection")][item])
      connect(act, &QAction::triggered, this, [this, item] {
        Menu_EditSelection_Click(static_cast<int16_t>(item));
        ApplyControls();
      });
  }
  SetUndoViewHook([this](const UndoView& v) {
    for (int k = 0; k < 2; ++k) LabelUndo[k]->setText(v.LabelUndo[k]);
    ApplyControls();
  });
  auto showSlotEntry = [this](int n, const SlotMenuEntry& entry) {
    MenuItem& item = Ctl().Item(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase + n - 1);
    item.Caption = entry.Caption;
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
  SetWindowCaptionHooks([this] { return windowTitle(); }, [this](const QString& t) { setWindowTitle(t); });
  SetCloseHelpWindowHook([] { CloseTopLevels("HelpWindow"); });
  SetStopGraspHook([this] {
    SetToolbarButton(4, Ctl().ToolbarEnabled[4]);
    UpdatePreview(false, false);
  });
  // What capture mode shows of the windows.
  CaptureHooks().ShowPreview = [this] {
    if (!PreviewDialog) return;
    PreviewDialog->show();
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
  SetPreviewWindowHooks([] { return TopLevelShown("Dialog1"); },
                        [] {
                          for (QWidget* w : TopLevels("Dialog1")) w->show();
                        });
  ExitWindows exit;
  exit.UnloadSplash = [this] {
    if (splash_) splash_->Unload();
  };
  exit.UnloadPreview = [] { CloseTopLevels("Dialog1"); };
  exit.PlacePreviewHome = [] {
    for (QWidget* w : TopLevels("Dialog1")) {
      const double tpp = std::max(GetTpp(), 1.0f);
      const QPoint home = PreviewHomePosition(ScreenMetrics::Current(), R(w->frameGeometry().width() * tpp));
      w->hide();
      w->move(R(home.x() / tpp), R(home.y() / tpp));
      w->show();
    }
  };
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
