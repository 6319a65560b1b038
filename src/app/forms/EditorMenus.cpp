// The main window's menu bar: its menus and their items, the commands of the
// View, Edit, Tools, Options, Send and Help menus and of the Change Icon
// Size submenu, and the canvas popup menu: a stand-alone menu filled from
// the main menus at each opening.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

#include "app/ViewMenu.h"
#include "app/forms/Editor.h"
#include "app/forms/EditorProcs.h"
#include "app/forms/SendOptionsMenus.h"
#include "canvas/OneStepTransforms.h"
#include "commands/EditMenuCommands.h"
#include "commands/PopupMenu.h"
#include "commands/ToolsMenu.h"
#include "document/EditMenuState.h"
#include "document/ToolsMenuState.h"
#include "document/DocumentCalls.h"
#include "document/ResumeNext.h"
#include "system/forms/LinkWindows.h"

namespace gly {

// Built once, on the first call, as a function-local static; the reference it returns lets a
// caller put another runner in its place. The default runner opens the menu at the pointer's
// screen position through QMenu::exec, which returns only when the menu has closed.
// ShowPopupMenuAtPointer in BuildPopupMenu goes through this runner.
std::function<void(QMenu&)>& PopupMenuRunner() {
  static std::function<void(QMenu&)> runner = [](QMenu& menu) { menu.exec(QCursor::pos()); };
  return runner;
}

namespace {

// One row of a menu's design table.
struct MenuRow {
  // The item's index in its control array, the key of MenuActions and of Ctl().Item. The fields
  // are given by position in the tables, so {10, "Sav&e Back...", "", false, false, false, true}
  // sets only disabled. Indices need not be contiguous: Colors has no 1, 2 or 4, and Help starts
  // at 1 and has no 9.
  int index;
  // An empty caption makes a command with no text, as with Tools items 13 to 15, which are also
  // hidden.
  const char* caption;  // "-" for a separator
  // addArray tests the first character, so an empty string leaves the action with no shortcut.
  const char* shortcut = "";
  // Only checkable is set on the QAction in addArray; hidden, checked and disabled are written to
  // the item's Ctl() record as Visible, Checked and Enabled.
  bool hidden = false;
  bool checkable = false;
  bool checked = false;
  bool disabled = false;
};

// Maps a popup control-array name to the click procedure of its items; any other name gives
// nullptr.
void (*PopupHandler(const QString& array))(int16_t) {
  if (array == QLatin1String("Menu_PopSelection")) return Menu_PopSelection_Click;
  if (array == QLatin1String("Menu_PopSelectionTools")) return Menu_PopSelectionTools_Click;
  if (array == QLatin1String("Menu_PopSelectionMove")) return Menu_PopSelectionMove_Click;
  if (array == QLatin1String("Menu_PopSelectionRotate")) return Menu_PopSelectionRotate_Click;
  if (array == QLatin1String("Menu_PopSelectionFilp")) return Menu_PopSelectionFilp_Click;
  if (array == QLatin1String("Menu_PopSelectionOpenSave")) return Menu_PopSelectionOpenSave_Click;
  return nullptr;
}

}  // namespace

// Each row of each table becomes a QAction, separators included, so MenuActions, the object names
// and the Ctl() records keep the table's indices. Every action first gets a plain ApplyControls;
// the commands of the View, Options, Send and Help menus get a second connection further down. Qt
// calls slots in the order they were connected, so the plain ApplyControls runs before the
// command, and the command's own ApplyControls then shows what it changed.
void Editor::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Called more than once for one array (Colors), a later row with the same index replaces the map
  // entry and the Ctl() caption, while the earlier action stays in the menu.
  auto addArray = [&](QMenu* menu, const QString& array, std::initializer_list<MenuRow> rows) {
    for (const MenuRow& r : rows) {
      const QString caption = QString::fromUtf8(r.caption);
      QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
      // For example "Menu_FileSelection_3" for Save as.
      a->setObjectName(QStringLiteral("%1_%2").arg(array).arg(r.index));
      if (*r.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(r.shortcut)));
      a->setCheckable(r.checkable);
      MenuActions[array][r.index] = a;
      MenuItem& m = Ctl().Item(array, r.index);
      m.Caption = caption;
      m.Checked = r.checked;
      m.Enabled = !r.disabled;
      m.Visible = !r.hidden;
      // This also runs for separators, though they cannot be triggered from the menu.
      connect(a, &QAction::triggered, this, [this] { ApplyControls(); });
    }
  };
  // Registers the top menu by name in Menus; the aboutToShow connections below and in
  // ConnectToolsAndSizeMenus look the menus up there.
  auto top = [&](const QString& name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    Menus[name] = m;
    return m;
  };
  // The submenu's own menuAction is entered as item `index` of the parent's array, so the parent
  // item can be addressed like any other item there. Only its caption goes into Ctl(); its other
  // fields stay as Ctl().Item leaves them.
  auto sub = [&](QMenu* parent, const QString& array, int index, const QString& name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    Menus[name] = m;
    QAction* a = m->menuAction();
    MenuActions[array][index] = a;
    Ctl().Item(array, index).Caption = caption;
    return m;
  };

  // Items 12 to 21 are the ten slot entries, checkable; items 23 and 24 act on the listed icons.
  QMenu* file = top(QStringLiteral("Menu_File"), QStringLiteral("&File"));
  file->setToolTipsVisible(true);  // a slot entry's whole path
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
  // The Change Icon Size submenu is Edit item 12, after separator 11. Its own items form the
  // mnChangeSize array, 0 to 7, where 7 is "Custom...".
  QMenu* sizes = sub(edit, QStringLiteral("Menu_EditSelection"), 12, QStringLiteral("Menu_ChangeSize"),
                     QStringLiteral("Change &Icon Size"));
  addArray(sizes, QStringLiteral("mnChangeSize"),
           {{0, "16 x 16"}, {1, "32 x 32"}, {2, "40 x 40"}, {3, "48 x 48"}, {4, "64 x 64"}, {5, "72 x 72"},
            {6, "80 x 80"}, {7, "Custom..."}});

  QMenu* view = top(QStringLiteral("Menu_View"), QStringLiteral("&View"));
  // Items 0 to 5 and 12 to 15 start hidden. Grid and Line Grid start checked, and Dotted Grid
  // starts checkable but unchecked.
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

  // The item list includes several separators in a row (11 to 13) and two empty hidden items (25
  // and 26), which keep their indices.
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
  // Like top but under Filters. The submenu's action is not entered in MenuActions, so these
  // submenus have no Ctl() item of their own.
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

  // The menu order follows the order of the calls: items 0 to 9, then the XP submenu as item 10,
  // then 11 to 13, then the depth submenu as item 14.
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

  // Items 0, 3 and 5 are the commands; 1 starts hidden.
  QMenu* send = top(QStringLiteral("mSend"), QStringLiteral("&Send"));
  addArray(send, QStringLiteral("mnSend"),
           {{0, "Send to AIM", "F5"},
            {1, "-", "", true},
            {2, "-"},
            {3, "Send to My Friend Pics", "F6"},
            {4, "-"},
            {5, "Send to Desktop", "F9"}});

  // Commands (3) starts hidden and disabled and is left out of the connection loop below.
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
        // The procedure gets the item's index as int16_t and is run through Step. ApplyControls
        // afterwards shows what it changed.
        Step([index] { Menu_ViewSelection_Click(static_cast<int16_t>(index)); });
        ApplyControls();
      });
  // These are the non-separator items of Options.
  for (int item : {0, 1, 3, 5})
    connect(Action(QStringLiteral("mOptions"), item), &QAction::triggered, this, [this, item] {
      Step([item] { mOptions_Click(static_cast<int16_t>(item)); });
      ApplyControls();
    });
  // Runs mSend_Click before the menu appears, so the open menu shows the enabled states it leaves.
  connect(Menus[QStringLiteral("mSend")], &QMenu::aboutToShow, this, [this] {
    Step([] { mSend_Click(); });
    ApplyControls();
  });
  connect(Menus[QStringLiteral("mSend")], &QMenu::aboutToHide, this, [this] {
    // The keys F5, F6 and F9 stay live; each run checks the rule anew.
    for (int item : {0, 3, 5}) Ctl().Item(QStringLiteral("mnSend"), item).Enabled = true;
    // Shows the re-enabled items at once.
    ApplyControls();
  });
  // The three Send commands, the items with F5, F6 and F9.
  for (int item : {0, 3, 5})
    connect(Action(QStringLiteral("mnSend"), item), &QAction::triggered, this, [this, item] {
      Step([item] { mnSend_Click(static_cast<int16_t>(item)); });
      ApplyControls();
    });
  // The Help items that have a command: every non-separator item except the hidden Commands item
  // 3.
  for (int item : {1, 4, 6, 7, 10, 12, 14})
    connect(Action(QStringLiteral("Menu_HelpSelection"), item), &QAction::triggered, this, [this, item] {
      Step([item] { Menu_HelpSelection_Click(static_cast<int16_t>(item)); });
      ApplyControls();
    });
  // Unlike the other menus' hooks, Menu_Edit_Click is called directly, not through Step.
  connect(Menus[QStringLiteral("Menu_Edit")], &QMenu::aboutToShow, this, [this] {
    Menu_Edit_Click();
    ApplyControls();
  });
}

// The commands are connected here, after BuildMenus has made the actions. The list leaves out
// separators 2, 8 and 11 and the submenu item 12.
void Editor::ConnectEditMenu() {
  // The Edit menu's commands, and their toolbar buttons: Undo, Redo, Cut,
  // Copy, Paste and Delete (-7 while a lifted block is being moved).
  for (int item : {0, 1, 3, 4, 5, 6, 7, 9, 10}) {
    // map::operator[] inserts a null entry for a missing index; the test keeps connect from being
    // given a null action.
    if (QAction* act = MenuActions[QStringLiteral("Menu_EditSelection")][item])
      connect(act, &QAction::triggered, this, [this, item] {
        Menu_EditSelection_Click(static_cast<int16_t>(item));
        ApplyControls();
      });
  }
}

// Needs BuildMenus to have run first: Menus and MenuActions are read here, and a missing name
// would give a null menu.
void Editor::ConnectToolsAndSizeMenus() {
  const QString tools = QStringLiteral("Menu_ToolsSelection");
  connect(Menus[QStringLiteral("Menu_Tools")], &QMenu::aboutToShow, this, [this] {
    // Menu_Tools_Click runs before the Tools menu opens, so its states are shown on the open menu.
    Step(Menu_Tools_Click);
    ApplyControls();
  });
  for (auto& [item, action] : MenuActions[tools]) {
    // Null entries and separators get no connection. The empty hidden items 13 to 15 are connected
    // like the others.
    if (!action || action->isSeparator()) continue;
    // The map keys are int; the click procedures take int16_t.
    const auto index = static_cast<int16_t>(item);
    connect(action, &QAction::triggered, this, [this, index] {
      Step([index] { Menu_ToolsSelection_Click(index); });
      ApplyControls();
    });
  }
  for (auto& [item, action] : MenuActions[QStringLiteral("mnChangeSize")]) {
    const auto index = static_cast<int16_t>(item);
    connect(action, &QAction::triggered, this, [this, index] {
      Step([index] { mnChangeSize_Click(index); });
      ApplyControls();
    });
  }
  // QComboBox emits no index change when it is set to the index it already shows, so in that case
  // the click procedure is called directly. For example, with entry 2 shown, choosing 2 calls
  // ComboSize_Click, and choosing 4 sets the index to 4.
  DocCalls().ChooseSizeListEntry = [this](int entry) {
    // A person's choice: the list's click runs also for the entry it shows.
    if (ComboSize->currentIndex() == entry) ComboSize_Click();
    else ComboSize->setCurrentIndex(entry);
  };
  // Passes the call on to the free procedure of the same name.
  DocCalls().SetRotateToolButton = [](int16_t tool, bool enabled) { SetRotateToolButton(tool, enabled); };
  // Palette tools 18 and 19 follow `flips`; count() avoids at() throwing when the palette lacks
  // one of them. `shifts` only ever enables the shift buttons; false leaves them as they are.
  DocCalls().SetToolButtons = [this](bool flips, bool shifts) {
    for (int code : {18, 19})
      if (ImageDrawtool.count(code))
        ImageDrawtool.at(code)->setEnabled(flips);
    if (shifts)
      for (int k = 0; k < static_cast<int>(ImageMove.size()); ++k)
        ImageMove[k]->setEnabled(true);
  };
}

// LoadPopupMenuDesign must run before PopupDesign() is read. Each row goes into the menu of its
// array: the root for "Menu_PopSelection", or a submenu registered by an earlier row. A row whose
// array has not been registered yet makes menus.at throw std::out_of_range.
void Editor::BuildPopupMenu() {
  LoadPopupMenuDesign();
  MenuPop = new QMenu(this);
  MenuPop->setObjectName(QStringLiteral("Menu_Pop"));
  MenuPop->setTitle(QStringLiteral("PopMenu"));
  std::map<QString, QMenu*> menus{{QStringLiteral("Menu_PopSelection"), MenuPop}};
  for (const PopupRow& row : PopupDesign()) {
    const QString array = QString::fromLatin1(row.array);
    QMenu* menu = menus.at(array);
    QAction* a = nullptr;
    // A submenu row adds a submenu whose menuAction stands for the row; it gets no handler, and
    // later rows can name it as their array.
    if (*row.submenu) {
      QMenu* sub = menu->addMenu(QString::fromUtf8(row.caption));
      sub->setObjectName(QString::fromLatin1(row.submenu));
      menus[QString::fromLatin1(row.submenu)] = sub;
      a = sub->menuAction();
    } else {
      a = menu->addAction(QString::fromUtf8(row.caption));
      const auto index = static_cast<int16_t>(row.index);
      void (*handler)(int16_t) = PopupHandler(array);
      // Only rows of Menu_PopSelectionMove read the Ctrl key.
      const bool shift = array == QLatin1String("Menu_PopSelectionMove");
      connect(a, &QAction::triggered, this, [this, handler, index, shift] {
        // The shifts wrap round while Ctrl is held.
        if (shift)
          CtrlKeyState = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? kKeyHeld : 0;
        // The handler and the index are captured by value, so each action keeps its own pair.
        Step([handler, index] { handler(index); });
        ApplyControls();
      });
    }
    // PopActions uses the same array and index as the Ctl() records, which lets ApplyPopupMenu
    // find each action's record.
    a->setObjectName(QStringLiteral("%1_%2").arg(array).arg(row.index));
    PopActions[array][row.index] = a;
  }
  // Shows the popup's initial state from Ctl() once it is built.
  ApplyPopupMenu();
  // Refreshes the items from Ctl() just before the menu opens. The QPointer becomes null if the
  // menu is destroyed while the runner waits for it to close; ApplyControls is then skipped.
  DocCalls().ShowPopupMenuAtPointer = [this] {
    ApplyPopupMenu();
    QPointer<QMenu> menu = MenuPop;
    PopupMenuRunner()(*MenuPop);
    if (menu) ApplyControls();
  };
}

// Copies each popup item's Ctl() record onto its action: separator or not, caption, enabled,
// visible and checked.
void Editor::ApplyPopupMenu() {
  for (const auto& [array, items] : PopActions) {
    for (const auto& [index, a] : items) {
      const MenuItem& item = Ctl().Item(array, index);
      // A copied "-" makes the item a separator; a caption makes it a command again.
      const bool separator = item.Caption == QLatin1String("-");
      // Only plain actions switch between separator and command; a submenu's action keeps its
      // submenu.
      if (a->menu() == nullptr) a->setSeparator(separator);
      // A separator with a text would show it beside its line.
      const QString text = separator ? QString() : item.Caption;
      if (a->text() != text) a->setText(text);
      a->setEnabled(item.Enabled);
      a->setVisible(item.Visible);
      // An item is checkable only while it is checked, except item 28 of the root menu, which
      // stays checkable when unchecked too.
      a->setCheckable(item.Checked || (array == QLatin1String("Menu_PopSelection") && index == 28));
      a->setChecked(item.Checked);
    }
  }
}

// Puts no-ops in place of the four document callbacks set by ConnectToolsAndSizeMenus and
// BuildPopupMenu. Three of those callbacks capture this, so after this runs the document no longer
// calls into the window through them.
void Editor::ReleaseMenuHooks() {
  DocCalls().ChooseSizeListEntry = [](int) {};
  DocCalls().SetRotateToolButton = [](int16_t, bool) {};
  DocCalls().SetToolButtons = [](bool, bool) {};
  DocCalls().ShowPopupMenuAtPointer = [] {};
}

}  // namespace gly
