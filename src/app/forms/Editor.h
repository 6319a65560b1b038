#pragma once
// Editor: the main window.  It owns the run's workspace (the ten slots and
// the working pictures, app/Workspace.h) and shows the controls that the
// layout, zoom and canvas procedures keep in EditorControls (Ctl()).
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "document/EditorControls.h"
#include "platform/forms/PictureButton.h"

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

// A shipped picture list ("ImageList2/1", "ImageList2/2" ...), 1-based like
// a vector whose member 0 is empty: each picture is read from its file the
// first time it is asked for, so that the start reads only those it shows.
class PictureList {
 public:
  PictureList() = default;
  // The pictures `stem` + first .. `stem` + last ("ImageList2/1" ...), each
  // read when first asked for; `fallback(k)` the size of picture k when its
  // file is missing or damaged. Members below `first` have no picture.
  PictureList(QString stem, int first, int last, std::function<QSize(int)> fallback);
  // The picture k; std::out_of_range beyond the list, as vector::at.
  const QPixmap& at(size_t k) const;
  const QPixmap& operator[](size_t k) const { return at(k); }
  size_t size() const { return pictures_.size(); }

 private:
  QString stem_;
  std::function<QSize(int)> fallback_;
  mutable std::vector<QPixmap> pictures_;
  mutable std::vector<bool> read_;
};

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
  std::vector<PictureButton*> ImageTool;
  // The toolbar's hover frame, which takes the clicks of the button under it.
  PictureButton* ImageOutline = nullptr;
  // The tool palette's buttons by tool code.
  std::map<int, PictureButton*> ImageDrawtool;
  // The palette's hover frame (0) and current-tool frame (1), under the
  // buttons, and the options arrow beside the current tool.
  std::vector<PictureLabel*> Imagetoolbaroutline;
  PictureLabel* ImageDrawtoolArrow = nullptr;
  // The balloon in the work area: its tail and its text.
  PictureLabel* Imagetooltip = nullptr;
  QLabel* LabelTooltip = nullptr;
  // The pen-size and gradient-fill popups of the palette.
  QMenu* mPenSize = nullptr;
  QMenu* mGradFill = nullptr;
  // The button pictures, 1-based: 1..14 toolbar, 15..17 the frames, 21..34
  // greyed toolbar, 35..38 the rotate buttons (normal and greyed), 41..48
  // the bucket's gradient directions, 49 and 50 the paint bucket.
  PictureList ImageList2;
  // The tool pointers by number; 13/14 colour picker on/off and 15/16
  // preview on/off are the strip toggles' faces.
  PictureList ImageList1;
  // The balloon's two tails, the options arrow, the current-tool frame.
  PictureList ImageAr;
  QPixmap ArrowPicture;
  QPixmap CurrentFramePicture;
  // The help picture and the hand pointer every dialog's help picture takes.
  QLabel* ImageHelp = nullptr;
  QCursor ExchMouseIcon;
  // The pointer of the colour controls (CommandColor(0)'s).
  QCursor ColourMouseIcon;

  // ---- controls ----
  QWidget* PictureToolBack = nullptr;
  QComboBox* ComboFileList = nullptr;
  QWidget* Pic_ToolPalette = nullptr;
  QFrame* FrameDrawTool = nullptr;
  PictureLabel* ImageToolbar = nullptr;
  PictureLabel* ImageArrBack = nullptr;
  std::vector<PictureButton*> ImageMove;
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
  // The panel of the alpha column (LabelRGB(8) to (10), SliderRGB(4) and
  // (5), TextRGB(4) and (5)): over the palette's row, or in a band of its
  // own above the palette where the row has no room for it.
  QWidget* AlphaPanel = nullptr;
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
  // Shows the palette's frames, its arrow, the toolbar's hover frame and
  // the balloon as ToolPaletteView() holds them.
  void ApplyPalette();
  // How far a scroll bar across the bottom of the canvas area lifts what
  // stands on the area's bottom (the favourites strip, the channel tabs),
  // so that it never lies over them; 0 without one.
  int CanvasAreaLift() const;
  // The shift buttons and their backdrop at their place, raised by
  // Ctl().NudgePadRise.
  void PlaceNudgePad();
  // The channel tabs where Ctl() has them, lifted over such a scroll bar.
  void PlaceChannelTabs();
  // Whether the status area lies over a control of the colour palette or
  // the alpha column (a window narrower than the least layout): the user
  // cannot see it, so it takes no keyboard.
  bool UnderStatusArea(const QWidget* w) const;
  // Whether the user cannot see the whole of `w`, a control of the client
  // area: the status area lies over it, or it reaches past the client area
  // or past the panel it stands in (a window smaller than its least layout,
  // on a small screen).  Such a control takes no keyboard.
  bool OutOfSight(const QWidget* w) const;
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

  // ---- the menu bar, the size submenu and the popup menu (EditorMenus.cpp) ----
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
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The close box, File > Exit and a second copy's end: the unload.
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildButtonPictures();
  void BuildToolbar();
  void BuildToolPalette();
  void BuildWorkArea();
  // The status area with the strip (EditorStrip.cpp), its size and depth
  // lists (EditorSize.cpp).
  void BuildStatusArea();
  void BuildSizeLists(int lists);
  void BuildColourPalette();
  void BuildMenus();
  void StartLayout();
  void WindowResized();
  void FirstMaximisedLayout();
  // The window's normal place: the outer size given (twips), or the
  // window's smallest size where that is larger, centred on the screen's
  // work area.
  void PlaceNormal(double widthTwips, double heightTwips);
  // A restored window placed with a frame other than the one the window
  // manager has since drawn around it is placed again with that frame.
  void FollowNormalFrame();
  void ApplyViewport();
  // The controls out of sight (OutOfSight) leave the Tab round (and the
  // keyboard); in sight again, they come back into it.
  void KeepCoveredControlsOffTheKeyboard();
  void BuildUndoLabels();
  // Connects the size and depth lists and the custom-size entry.
  void ConnectSizeControls();
  // A key pressed or the wheel turned on either closed list changes
  // nothing (the lists are locked while a key is down, and let the wheel
  // pass); true when the event is taken.
  bool SizeListKey(QObject* watched, QEvent* event);
  // The Edit menu's, the Tools menu's and the size submenu's commands, the
  // popup menu.
  void ConnectEditMenu();
  void ConnectToolsAndSizeMenus();
  void BuildPopupMenu();
  void ReleaseMenuHooks();
  // Connects (and on destruction releases) the hooks through which the
  // procedures reach this window.
  void ConnectHooks();
  void ReleaseHooks();
  // The palette's and toolbar's gestures, popups and balloon.
  void ConnectPalette();
  // The pointers of the clickable pictures (at start-up).
  void InitControlPointers();
  // Capture mode: key preview and the preview window standing on its own.
  void SetCaptureMode(bool on);
  QObject* keyPreview_ = nullptr;
  QPointer<GlyphoraSplash> splash_;

  QWidget* central_ = nullptr;
  bool applying_ = false;
  bool applyAgain_ = false;
  bool started_ = false;
  // From the placement of a restored window until it stands at its normal
  // place with the frame that placement reckoned with (normalFrame_): a
  // window manager may report the restore before it frames the window
  // anew (openbox sets the state first), and the maximised frame differs.
  bool placingNormal_ = false;
  QMargins normalFrame_;
  QRect normalPlace_;
  // The client area's size and the window state of the last layout.
  QSize laidOutClient_;
  int laidOutState_ = -1;
  // The places in the tool palette's frame, before any rise, of the shift
  // buttons (ImageMove(0) to (3)), the cross's backdrop (ImageArrBack) and
  // the palette's backdrop (ImageToolbar); none before the start's layout.
  struct NudgePadPlaces {
    std::array<QRect, 4> Moves;
    QRect Cross, Backdrop;
    bool Placed = false;
  } pad_;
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
