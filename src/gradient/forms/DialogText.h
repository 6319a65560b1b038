#pragma once
// DialogText: "Text Options" of the text tool: the text, its font, a
// preview, and the gradient that fills the text (colours, groups, style,
// Transpose, offsets, angle, size and filled area).  It edits
// TextGradientColor in place.
#include <QString>
#include <array>
#include <functional>

#include "gradient/GradientColor.h"
#include "gradient/forms/GroupDialog.h"
#include "platform/Picture.h"

class QGroupBox;
class QLineEdit;
class QScrollBar;

namespace gly {

class DialogText : public GroupDialog {
 public:
  explicit DialogText(QWidget* parent = nullptr);

  void Form_Load();
  // The form's unload, however it closed.
  void Unload();

  // Public procedures.
  void SetTF(bool on);
  void GetData();
  void FreshGradColor() override;
  void GradPreview(const QString& text);
  void GradPreview00();
  void TextGrdSaveClick00() { SaveGroup(); }

  void CheckGrad_Click();
  void CommandFont_Click();
  void CommandPrev_Click();
  void OKButton_Click();
  void CancelButton_Click();
  void TextGrad_Change(int i);
  void VScrollGrad_Change(int i);

  QLabel* LabelInput = nullptr;
  QLineEdit* TextInput = nullptr;
  QPushButton* CommandFont = nullptr;
  QPushButton* CommandPrev = nullptr;
  QLabel* PicturePrv = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* PicturePrevd = nullptr;
  QGroupBox* Frame1 = nullptr;
  QCheckBox* CheckGrad = nullptr;
  QLabel* PicturePrv0 = nullptr;
  std::array<QLabel*, 10> LabelGrad{};
  std::array<QLineEdit*, 5> TextGrad{};
  std::array<QScrollBar*, 5> VScrollGrad{};

  TextGradientColorRecord SavedRecord;
  int16_t SavedGradientOn = 0;
  // What the three preview pictures show.
  Picture Prv, Prevd, Strip;
  // The block PicturePrv's text was measured at (right, bottom).
  int TextRight = 0, TextBottom = 0;

 protected:
  uint8_t& RecordGroup() override { return TextGradientColor().Group; }
  void CheckColor_Click(int k) override;
  void ResetStyleControls() override;
  void BeforeGroupSave() override { GetData(); }
  void SaveSettings() override { SaveTextGradientColors(); }
  QWidget* PreviewWidget() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void OptionGrad_Click(int i);
  void CheckInvert_Click();
  void ShowPictures();
  int Minimum(int i) const;
  int Maximum(int i) const;
};

// The box value's position on its inverted spin bar, and back.
int SpinValueFor(int box, double value);
int NumberForSpin(int box, int spin);

// Shows a loaded DialogText modally; without a runner it is not shown.
std::function<void(DialogText&)>& DialogTextRunner();
// Loads, shows and unloads the dialog; OK then selects the text tool.
void ShowDialogText();

}  // namespace gly
