#pragma once
// DialogImp, "Import from...": the modal window in which a picture's region
// (picture mode) or icons found in a file (icon mode) are imported into the
// current slot.  The mode follows ImportKind: below 3 icons, else a picture.
#include <QDialog>
#include <QImage>
#include <optional>
#include <vector>

#include "iconfile/IconExtract.h"
#include "platform/PictureControl.h"

class QCheckBox;
class QIcon;
class QTimer;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace gly {

class PictureControlWidget;

class DialogImp : public QDialog {
  Q_OBJECT
 public:
  // Makes the window and runs its load.
  explicit DialogImp(QWidget* parent = nullptr);
  ~DialogImp() override;

  // ---- controls ----
  std::vector<QPushButton*> OKButton;  // 0..7
  QGroupBox* FrameSize = nullptr;
  std::vector<QRadioButton*> OptionSize;  // 0..8; 7 stands apart
  QGroupBox* FrameCustom = nullptr;
  std::vector<QLineEdit*> TextSize;      // 0 width, 1 height
  std::vector<QScrollBar*> VScrollSize;  // value = 255 - size
  std::vector<QLabel*> Label1;           // "Width", "Height"
  QCheckBox* Check1 = nullptr;           // Square
  QCheckBox* Check2 = nullptr;           // Don't Resize
  QLabel* LabelIcon = nullptr;
  QLabel* LabelDepth = nullptr;
  QLabel* LabelWH = nullptr;
  QLabel* LabelXY = nullptr;
  QLabel* ImageHelp = nullptr;
  QWidget* FrameWpd = nullptr;
  PictureControlWidget* wpdlx2 = nullptr;
  QListWidget* LEADImgListImp = nullptr;

  // ---- state ----
  int TargetWidth = 32, TargetHeight = 32;
  bool DialogLoading = false;
  bool PreviewShown = false;
  bool WholePicture = false;
  bool MaskUnscaled = false;
  bool PngMaskReady = false, GifMaskReady = false, GifHasTransparency = false;
  uint8_t LastSizeBox = 0;
  std::optional<PictureControl::Selection> LastSelection;
  // The region last taken (Picturetemp), the whole picture's mask
  // (Picturetempmask), the region's mask (Picturetempmask1), and the
  // preview with its mask at the target size.
  QImage Region, WholeMask, RegionMask, Preview, PreviewMask;
  // The picture as the window got it, for "Reload" of a picture without a file.
  QImage SavedCopy;

  bool IconMode() const;
  // One of the window's commands (or a failure while loading) closed it.
  bool Closed() const { return closing_; }

  // ---- the icon list ----
  // Prepares the list once per window.
  void SetThumb();
  // One found icon ("W x H", its file, its depth word) as a list item that
  // shows it at its own size (a 256 x 256 icon over white).  The picture is
  // made from the file when the list first shows the item, so that a list
  // of thousands holds only the pictures in view.
  void CreateThumb0(const QString& sizeText, const QString& iconPath, const QString& depthText);
  void AddThumbToList(const QIcon& picture);
  int ThumbCount = 0;
  QString ThumbText;
  // A long list fills in steps from a timer, so that the window paints and
  // answers meanwhile; the first step comes with the window.  FillStep is
  // the timer's tick.
  bool Filling() const;
  void FillStep();

  // ---- handlers ----
  void Form_Activate();
  void OptionSize_Click(int index);
  void TextSize_Change(int index);
  void TextSize_KeyUp(int index, int keyCode);
  void VScrollSize_Change(int index);
  void Check1_Click();
  void Check2_Click();
  void wpdlx2_PointerDown();
  void wpdlx2_SelectionChanging();
  void wpdlx2_SelectionDone();
  void List_SelectionChanged();
  void ChangSize(bool resizeOnly);
  void OKButton_Click(int index);
  void ImageHelp_Click();
  void ResizePr();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void ApplyModeSettings(bool activation);
  void SelectSizeOption(int index);
  void FillIconList();
  void FinishFill();
  void TakeRegion();
  void IconModePreview();
  void ShowPreview();
  void SetPictureLabels();
  void Close();
  template <typename F>
  void Guarded(F&& f);
  bool activated_ = false;
  bool thumbPrepared_ = false;
  bool closing_ = false;
  bool showing_ = false;
  // The list being filled: the entries still to add from fillNext_ on.
  std::vector<ImportListEntry> fillEntries_;
  size_t fillNext_ = 0;
  QTimer* fillTimer_ = nullptr;
};

// Installs the window as the import flow's window.
void InstallImportForms();

}  // namespace gly
