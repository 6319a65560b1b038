#pragma once
// Editor: the main window.  It owns the run's workspace (the ten slots and
// the working pictures, app/Workspace.h) and shows the controls that the
// layout, zoom and canvas procedures keep in EditorControls (Ctl()).
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <map>
#include <vector>

#include "document/EditorControls.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QSlider;
class QTabBar;

namespace gly {

class CanvasWidget;
class Dialog1;
class GlyphoraSplash;
class IconCell;
class StatusAreaWidget;
class ViewportSurface;

class Editor : public QMainWindow, public EditorHooks {
  Q_OBJECT
 public:
  explicit Editor(QWidget* parent = nullptr);
  ~Editor() override;

  // The main toolbar's buttons, members 1..14 (member 0 unused).
  std::vector<QToolButton*> ImageTool;
  // The tool palette's buttons by tool code.
  std::map<int, QToolButton*> ImageDrawtool;
  // The button pictures, 1-based: 1..14 toolbar, 21..34 greyed toolbar,
  // 35..38 the rotate buttons (normal and greyed), 49 and 50 the paint bucket.
  std::vector<QPixmap> ImageList2;
  // The strip toggles' faces: 13/14 colour picker on/off, 15/16 preview on/off.
  std::vector<QPixmap> ImageList1;
  // The help picture and the hand pointer every dialog's help picture takes.
  QLabel* ImageHelp = nullptr;
  QCursor ExchMouseIcon;

  // ---- controls ----
  QWidget* PictureToolBack = nullptr;
  QComboBox* ComboFileList = nullptr;
  QWidget* Pic_ToolPalette = nullptr;
  QFrame* FrameDrawTool = nullptr;
  QLabel* ImageToolbar = nullptr;
  QLabel* ImageArrBack = nullptr;
  std::vector<QToolButton*> ImageMove;
  QSlider* Slider_Zoom = nullptr;
  QScrollArea* PictureEdit00 = nullptr;
  ViewportSurface* Viewport = nullptr;
  CanvasWidget* Pic_Edit = nullptr;
  QTabBar* TabStripXP = nullptr;
  StatusAreaWidget* Pic_StatusArea = nullptr;
  std::vector<IconCell*> ImageIcon;
  QCheckBox* CheckPreview = nullptr;
  QCheckBox* CheckColorPicker = nullptr;
  QToolButton* ImagePriview = nullptr;
  QToolButton* ImageColorPicker = nullptr;
  QLabel* LabelIconSize = nullptr;
  QComboBox* ComboSize = nullptr;
  QLabel* LabelIconColor = nullptr;
  QComboBox* ComboColor = nullptr;
  std::vector<QLabel*> SizeLabel;  // Label1(0..2): "Width", "Height", "Square"
  std::vector<QLineEdit*> TextSize;
  std::vector<QScrollBar*> VScrollSize;
  QCheckBox* Check1 = nullptr;
  QPushButton* CommandSize = nullptr;
  QWidget* Pic_ColorPalette = nullptr;
  QFrame* FrameBottom = nullptr;
  QFrame* PictureColBut = nullptr;
  QFrame* CommandColor0 = nullptr;
  QFrame* Pic256TrueColor = nullptr;
  QFrame* PictureTrue = nullptr;
  QFrame* Picture256 = nullptr;
  // The favourite-colours strip over the viewport and its page arrows.
  QFrame* Pic_FavColor = nullptr;
  std::vector<QToolButton*> ImageArrow0;
  QFrame* PictureMouse = nullptr;
  std::vector<QRadioButton*> OptionPalSel;
  std::vector<QSlider*> SliderRGB;
  std::map<int, QLineEdit*> TextRGB;
  std::vector<QLabel*> ImageRGB;
  std::map<int, QLabel*> LabelRGB;
  QToolButton* ImageExchmousecolor = nullptr;
  QToolButton* ImageHtmlV = nullptr;

  // Menu items by control-array name and index, and the top-level menus.
  std::map<QString, std::map<int, QAction*>> MenuActions;
  std::map<QString, QMenu*> Menus;
  QAction* Action(const QString& array, int index) const;

  // Rebuilds AppTitle and the window title for the current slot.
  void SetCaption();

  // ---- the program's start and the procedures' hooks ----
  // The window's load: the program's start in its fixed order, with the
  // splash window meanwhile.  True: the program waits for events; false: it
  // ends at once.
  bool Form_Load();
  // The status area's coordinate texts: the pixel under the pointer, and
  // LabeldXY(0) and (1), the ends and the size of a drag.
  QLabel* LabelXY = nullptr;
  std::vector<QLabel*> LabeldXY;
  // LabelUndo(0) and (1): the undo and redo counters below the lists.
  std::vector<QLabel*> LabelUndo;
  // The picture number shown on a toolbar or palette button (for tests).
  int PictureNumber(const QToolButton* button) const;

  // Shows the controls as Ctl() holds them.
  void ApplyControls();
  // Whether the pointer is over the real-size preview window.
  bool MouseDragDialog1() const;
  // The custom-size entry: a spin button changed; a key released in a box.
  void VScrollSize_Change(int index);
  void TextSize_KeyUp(int index, int keyCode);
  // ---- the size and depth lists and the custom-size entry (EditorSize.cpp) ----
  QFrame* Shape1 = nullptr;  // frames the custom-size entry
  // A standard size resizes the icon (an untouched icon is made anew);
  // "Custom..." shows the custom-size entry in the depth list's place.
  void ComboSize_Click();
  // Opening the size list while "Custom..." is selected shows the entry again.
  void ComboSize_DropDown();
  // Shows and fills the custom-size entry when "Custom..." is selected.
  void SetComboSize();
  // The custom-size entry (true) or the depth list (false).
  void SetFrameSize(bool show);
  void TextSize_Change(int index);
  void Check1_Click();
  // The custom size's OK: a side below 2 is refused with "The Icon Size is
  // too small."; any other size is applied.
  void CommandSize_Click();
  // The depth list: the depth change.
  void ComboColor_Click();
  // The status area's mouse-up: both strip toggles go off.
  void Pic_StatusArea_MouseUp();
  // A toolbar button's click: the menu command it stands for.
  void ImageTool_Click(int index);

  // ---- the Tools menu, the size submenu and the popup menu (EditorMenus.cpp) ----
  // The canvas popup menu, filled from the main menus at each opening, and
  // its items by control-array name and index.
  QMenu* MenuPop = nullptr;
  std::map<QString, std::map<int, QAction*>> PopActions;
  // Shows the popup's items as Ctl() holds them.
  void ApplyPopupMenu();

  // ---- the open-icon strip and the real-size preview (EditorStrip.cpp) ----
  Dialog1* PreviewDialog = nullptr;
  // Connects the strip's cells, its toggles, the canvas's drop and the
  // preview window to their procedures.
  void ConnectStrip();
  // Shows the strip's state (toggles, faces, tooltips, cell pointers).
  void ApplyStrip();
  // Restores the window when it is minimised and brings it to the top.
  void BringForward();

  // ---- EditorHooks ----
  void ControlsChanged() override;
  void CanvasChanged(int x, int y, int w, int h) override;
  void ViewportChanged() override;
  void StatusAreaChanged() override;
  void ToolbarButton(int16_t index, bool enabled) override;
  void FocusCanvas() override;
  void ResizeWindow(double widthTwips, double heightTwips) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The close box, File > Exit and a second copy's end: the unload.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildButtonPictures();
  void BuildToolbar();
  void BuildToolPalette();
  void BuildWorkArea();
  void BuildStatusArea();
  void BuildColourPalette();
  void BuildMenus();
  void StartLayout();
  void WindowResized();
  void FirstMaximisedLayout();
  void ApplyViewport();
  void BuildUndoLabels();
  // Connects the size and depth lists and the custom-size entry.
  void ConnectSizeControls();
  // A key pressed on either list changes nothing (the lists are locked
  // while a key is down); true when the event is taken.
  bool SizeListKey(QObject* watched, QEvent* event);
  // The Tools menu's and the size submenu's commands, the popup menu.
  void ConnectToolsAndSizeMenus();
  void BuildPopupMenu();
  void ReleaseMenuHooks();
  // Greys the palette and shift buttons whose commands are not built.
  void ConnectNotBuiltControls();
  // Connects (and on destruction releases) the hooks through which the
  // procedures reach this window.
  void ConnectHooks();
  void ReleaseHooks();
  QPointer<GlyphoraSplash> splash_;

  QWidget* central_ = nullptr;
  bool applying_ = false;
  bool applyAgain_ = false;
  bool started_ = false;
  // The list's choice already ran through its change of index.
  bool sizeChoiceRan_ = false;
  bool colourChoiceRan_ = false;
};

// Shows the popup menu at the pointer and returns when it has closed; tests
// put a runner in its place that picks an item.
std::function<void(QMenu&)>& PopupMenuRunner();

// The main window of this run (nullptr before it is made and after it ends).
Editor* Ed();

}  // namespace gly
