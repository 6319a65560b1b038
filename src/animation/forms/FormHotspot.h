#pragma once
// FormHotspot, "Test or Set Hot Spot for Cursors(*.cur, *.ani)": sets the
// current slot's hot spot and tries it as the program's pointer over colour
// squares, sample controls and a background picture.  Built and loaded by
// ShowFormHotspot; it unloads when closed, whichever way.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <array>
#include <functional>
#include <vector>

#include "animation/HotSpot.h"
#include "platform/PictureControl.h"

namespace gly {

class FormHotspot : public QDialog {
  Q_OBJECT
 public:
  explicit FormHotspot(QWidget* parent = nullptr);
  ~FormHotspot() override;

  void Form_Load();
  void Unload();

  std::array<QPushButton*, 3> CommandOK{};  // 0 Quit, 1 Paste, 2 Open
  QPushButton* CommandHS = nullptr;         // Apply
  QGroupBox* Frame2 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QLabel*, 2> Label3{};
  std::array<QLineEdit*, 2> TextSize{};
  std::array<QScrollBar*, 2> VScrollSize{};
  QLabel* Label4 = nullptr;
  QLabel* ImagePrv = nullptr;
  std::array<QGroupBox*, 2> Frame1HS{};     // 0 sample controls, 1 colours
  std::vector<QLabel*> LabelColor;          // 16 squares
  std::array<QPushButton*, 2> Command2HS{};
  std::array<QRadioButton*, 2> Option1HS{};
  std::array<QCheckBox*, 2> Check1HS{};
  QSlider* Slider1HS = nullptr;
  QScrollBar* HScroll1HS = nullptr;
  QComboBox* Combo1HS = nullptr;
  QLineEdit* Text1HS = nullptr;
  QLabel* Label1 = nullptr;
  QScrollArea* wpdlx1 = nullptr;            // the background picture
  QLabel* wpdlx1Picture = nullptr;
  QLabel* ImageHelp = nullptr;

  QString TestCursorName;
  bool SettingUp = false;

  void SetNewCur();
  void SetImage1();

  void CommandOK_Click(int index);
  void CommandHS_Click();
  void TextSize_Change(int index);
  void VScrollSize_Change(int index);
  void LabelColor_DblClick(int index);
  void ImageHelp_Click();
  void Form_Paint();

  // The test cursor in force (its timer runs an animation's frames).
  TestCursorInUse& TestCursor() { return testCursor_; }
  const PictureControl& Background() const { return background_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  int Max(int index) const;
  void ShowBackground();

  TestCursorInUse testCursor_;
  PictureControl background_;
  bool modalBefore_ = false;
  bool unloaded_ = false;
};

// Shows a loaded FormHotspot modally (see FormAniRunner).
std::function<void(FormHotspot&)>& FormHotspotRunner();
void ShowFormHotspot();
// Options > Hot Spot: for a 32 x 32 image that is not an unchanged
// "Untitled" slot; an animation's current frame is written back first.
void HotSpotCommand();

// The program's runners of both windows: exec().
void InstallAnimationForms();

}  // namespace gly
