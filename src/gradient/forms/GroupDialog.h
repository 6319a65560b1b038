#pragma once
// What the two gradient dialogs (DialogGradient and DialogText) share: the
// eight colour slots with their check boxes, drop arrows and colour list,
// the five style options with their pictures, Transpose, and the named
// colour groups (Combo1, "<", ">", "Default", "Save") on a group file of
// their own.  Each dialog says how it differs through the virtual steps.
#include <QDialog>
#include <array>
#include <cstdint>

#include "gradient/ColourGroups.h"
#include "platform/Rgb.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace gly {

struct GroupVariant {
  const char* groupFile;
  const char* factoryFile;
  bool text;  // DialogText's column of the differences
};

class GroupDialog : public QDialog {
 public:
  GroupDialog(QWidget* parent, GroupVariant variant);

  // Controls.  The group and slot controls lie in `host` (the frame).
  QComboBox* Combo1 = nullptr;
  std::array<QPushButton*, 2> CommandCombo{};
  QPushButton* CommandSave = nullptr;
  QPushButton* CommandDefault = nullptr;
  QLabel* LabelNo = nullptr;
  std::array<QCheckBox*, 8> CheckColor{};
  std::array<QLabel*, 8> LabelColor{};
  std::array<QLabel*, 8> Image1{};
  QListWidget* List1 = nullptr;
  std::array<QRadioButton*, 5> OptionGrad{};
  std::array<QLabel*, 5> ImageGradBut{};
  QCheckBox* CheckInvert = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QLabel* ImageHelp = nullptr;

  // Form state.
  bool Loading = false;
  bool GroupLoading = false;
  bool GroupNameChanged = false;
  int GroupIndex = 0;
  GradientGroup GroupRecord;
  std::array<Rgb, 11> ColorTable{};
  int ListSlot = 0;

  // The colour a swatch shows (its back colour).
  Rgb SwatchColour(int k) const { return swatch_[static_cast<size_t>(k)]; }
  void SetSwatch(int k, Rgb colour);
  int StyleIndex() const;  // the selected style option, 0 .. 4
  int CheckedCount() const;

  // Group handlers.
  void Combo1_Change();  // the name's text changed (typed, or set here)
  void Combo1_Click();   // a group chosen
  void CommandCombo_Click(int index);
  void CommandDefault_Click();
  void SaveGroup();  // GrdSaveClick00, TextGrdSaveClick00
  // Colour list and colour dialog.
  void Image1_Click(int k);
  void List1_Click(int entry);
  void LabelColor_Click(int k);
  void GetColorDialog(Rgb& colour, int slot);
  void HideList();

  virtual void FreshGradColor() = 0;

 protected:
  // Builds the group and slot controls, the styles and the colour list.
  // Positions are twips inside `host`; the styles lie at the frame's left.
  void BuildShared(QWidget* host);
  // Combo1 filled with the 100 names; the list's entries and ColorTable.
  void FillGroupList();
  void FillColourList();
  // Chooses group k so that the group handler runs even when Combo1 shows
  // it already (the loads rely on the handler).
  void ChooseGroupAtLoad(int k);
  void EnableSaveDefault();
  // Left: 400 twips left of the screen's centre; top: centred.
  void PlaceBesideCentre();
  // The dialog's steps where the two differ.
  virtual uint8_t& RecordGroup() = 0;
  virtual void CheckColor_Click(int k) = 0;
  virtual void ResetStyleControls() = 0;  // "Default" step 5
  virtual void BeforeGroupSave() {}
  virtual void SaveSettings() = 0;
  virtual QWidget* PreviewWidget() = 0;
  // Sets a check box; its handler runs when its state changes.
  void SetCheck(int k, bool on);

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Esc is the Cancel button; only the close box keeps the edit unwritten.
  void keyPressEvent(QKeyEvent* event) override;

  GroupVariant variant_;
  QWidget* host_ = nullptr;

 private:
  void FillSlotsFrom(const GradientGroup& g);
  std::array<Rgb, 8> swatch_{};
};

// The dialogs' geometry: twips to pixels through ScreenMetrics.
QRect TwipsRect(int left, int top, int width, int height);
int TwipsX(int twips);
int TwipsY(int twips);

}  // namespace gly
