#pragma once
// DialogGradient: the gradient options of the gradient tool ("Gradient
// Options") and of the paint bucket ("Gradient Options for Paint Bucket"):
// eight colours, five styles, Transpose, "within selected area", the filled
// area, the bucket's direction and the colour groups, with the colour ramp
// shown live in PicturePrv.  It edits GradientColor in place.
#include <functional>

#include "gradient/GradientColor.h"
#include "gradient/forms/GroupDialog.h"
#include "platform/Picture.h"

class QFrame;
class QSlider;

namespace gly {

class DialogGradient : public GroupDialog {
 public:
  explicit DialogGradient(QWidget* parent = nullptr);

  void Form_Load();
  // The form's unload, however it closed.
  void Unload();

  void FreshGradColor() override;
  void GradPreview();
  void OKButton_Click();
  void CancelButton_Click();

  QFrame* Frame1 = nullptr;
  QLabel* PicturePrv = nullptr;
  QCheckBox* CheckDrawSelected = nullptr;
  QSlider* Slider1 = nullptr;
  QLabel* Label2 = nullptr;
  std::array<QLabel*, 2> Label3{};
  QLabel* LabelFill = nullptr;
  QFrame* FrameGradFillDirect = nullptr;
  std::array<QRadioButton*, 4> OptionDirect{};
  std::array<QLabel*, 4> ImageDirect{};

  GradientColorRecord SavedGradient;
  // The strip as drawn (PicturePrv shows it).
  Picture Strip;

 protected:
  uint8_t& RecordGroup() override { return GradientColor().Group; }
  void CheckColor_Click(int k) override;
  void ResetStyleControls() override;
  void SaveSettings() override { SaveGradientColors(); }
  QWidget* PreviewWidget() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OptionGrad_Click(int i);
  void CheckInvert_Click();
  void CheckDrawSelected_Click();
  void Slider1_Click();
  void ShowDirectionPictures();
  void OptionDirect_Click(int i);
  void Build();
};

// Shows a loaded DialogGradient modally; without a runner it is not shown.
// The program's runner (InstallGradientForms) calls exec(); tests install
// one that works the dialog instead.
std::function<void(DialogGradient&)>& DialogGradientRunner();
// Loads, shows and unloads the dialog.
void ShowDialogGradient();

}  // namespace gly
