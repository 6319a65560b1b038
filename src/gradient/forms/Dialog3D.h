#pragma once
// Dialog3D, "3D Effects Options": a drop shadow and button edges on the
// current icon, tried with Apply, taken back with Undo, kept with OK or
// dropped with Cancel.  It works in place on the working pictures; the
// settings are remembered in "Zuzarodate.dat".  Modal.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>

#include "document/Workspace.h"
#include "gradient/Effect3D.h"

namespace gly {

class Dialog3D : public QDialog {
  Q_OBJECT
 public:
  // Makes the form and runs its Form_Load.
  explicit Dialog3D(QWidget* parent = nullptr);
  ~Dialog3D() override;

  std::array<QGroupBox*, 2> Frame1{};  // 0 button effects, 1 shadow
  std::array<QCheckBox*, 2> CheckEff{};
  std::array<QLabel*, 12> LabelShadow{};
  std::array<QLineEdit*, 5> TextShadow{};
  std::array<QScrollBar*, 5> VScrollShadow{};
  std::array<QLabel*, 2> LabelColor{};
  QLabel* LabelStyle = nullptr;
  QGroupBox* Frame3 = nullptr;
  std::array<QRadioButton*, 2> OptionStyle{};
  QLabel* LabelDiret = nullptr;
  QGroupBox* Frame2 = nullptr;
  std::array<QRadioButton*, 4> OptionDiret{};
  std::array<QLabel*, 4> Imagebut{};
  QLabel* LabelEdge = nullptr;
  QGroupBox* FrameEdge = nullptr;
  std::array<QRadioButton*, 5> OptionButEdge{};
  QPushButton* ApplyButton = nullptr;
  QPushButton* CommandUndo = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* CancelButton = nullptr;
  QLabel* ImageHelp = nullptr;

  void ApplyButton_Click();
  void CommandUndo_Click();
  void Command1_Click();
  void CancelButton_Click();
  void CheckEff_Click(int index);
  void SetTrueFalse(int index, bool value);
  void Imagebut_Click(int index);
  void LabelColor_Click(int index);
  void TextShadow_Change(int index);
  void VScrollShadow_Change(int index);
  void ImageHelp_Click();
  void SaveData();

  const Effect3DData& Data() const { return data_; }
  int ApplyCount() const { return applyCount_; }
  bool EffectApplied() const { return effectApplied_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload();
  void ShowRecord();
  void SetApplyEnabled(bool on);
  void SetUndoEnabled(bool on);
  void FollowSharedButtons();
  void ShowCover();
  void TakeBackToLoad();
  void GetColorDialog(Rgb& colour, int index);
  void SetSwatch(int index, Rgb colour);
  // The range of a number box and the scroll value for a number.
  int BoxLow(int index) const;
  int BoxHigh(int index) const;
  int ScrollFor(int index, double n) const;

  // What the dialog found when it loaded, to be put back by Undo, a second
  // Apply, Cancel and the too-many-colours "cancel" answer.
  struct LoadCopy {
    Picture image, mask, alpha;
    PaletteRow palette;
    int32_t colorsUsed = 0;
    int16_t bitCount = 0;
  };

  Effect3DData data_;
  LoadCopy loaded_;
  std::array<Rgb, 2> swatch_{};
  int applyCount_ = 0;
  bool effectApplied_ = false;
  bool controlsLoading_ = false;
  bool unloaded_ = false;
  bool closing_ = false;
  int h_ = 0, v_ = 0;  // half the icon's width and height
};

}  // namespace gly
