#pragma once
// FormNewIcon, "New Icon...": the size and depth of a new blank icon that
// replaces the icon of the current slot.  Modal; OK makes the icon.
#include <QDialog>
#include <cstdint>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace gly {

class FormNewIcon : public QDialog {
  Q_OBJECT
 public:
  // Makes the form and runs its Form_Load.
  explicit FormNewIcon(QWidget* parent = nullptr);
  ~FormNewIcon() override;

  QGroupBox* FrameSize = nullptr;
  QGroupBox* FrameCustom = nullptr;
  QGroupBox* FrameColor = nullptr;
  // 0..6 the standard sizes and 8 "256x256 (Vista)" in FrameSize; 7 "Custom
  // Size" on the form itself, kept exclusive with the others by the code.
  std::vector<QRadioButton*> OptionSize;
  std::vector<QRadioButton*> OptionColor;  // 0..4
  std::vector<QLabel*> Label1;             // "Width", "Height", "Square"
  std::vector<QLineEdit*> TextSize;        // 0 width, 1 height
  std::vector<QScrollBar*> VScrollSize;    // scroll value v stands for 255 - v
  QCheckBox* Check1 = nullptr;             // Square
  std::vector<QPushButton*> Command1;      // OK, Cancel, Set to Default
  QLabel* Image1 = nullptr;

  // What OK will make.
  int16_t NewWidth = 32;
  int16_t NewHeight = 32;
  int16_t NewBitCount = 8;

  void LoadFormNewIcon();
  void OptionSize_Click(int index);
  void OptionColor_Click(int index);
  void TextSize_Change(int index);
  void TextSize_KeyUp(int index, int keyCode);
  void VScrollSize_Change(int index);
  void Check1_Click();
  void Command1_Click(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void Form_Unload();
  // Runs a handler; an error closes the dialog.
  template <typename F>
  void Guarded(F&& f);
  void SelectSize(int index);
  void SelectColor(int index);

  bool LoadingBoxes = false;
  uint8_t LastSizeBox = 0;
  bool unloaded_ = false;
};

}  // namespace gly
