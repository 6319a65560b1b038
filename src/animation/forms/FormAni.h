#pragma once
// FormAni, "Animation Cursor Builder": the frame strip of the current slot's
// animation with its scroll bar, the current frame's delay, the preview, the
// frame commands and the icon chooser.  Built and loaded by ShowFormAni; it
// unloads (the closing steps) when closed, whichever way.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "animation/FrameOps.h"

namespace gly {

class FormAni : public QDialog {
  Q_OBJECT
 public:
  explicit FormAni(QWidget* parent = nullptr);
  ~FormAni() override;

  void Form_Load();
  // The closing steps, once.
  void Unload();

  // ---- controls ----
  std::vector<QLabel*> ImageAni;         // the strip, cells 0 to 9
  std::array<QLabel*, 2> ImageCur{};     // 0 left, 1 right arrow
  QLabel* LabelFirst = nullptr;
  QLabel* LabelLast = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QLabel* LabelIndex = nullptr;
  QLabel* LabelTotal = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* TextDelay = nullptr;
  QScrollBar* VScrollDelay = nullptr;
  QGroupBox* Frame2 = nullptr;
  QLabel* ImagePreview = nullptr;
  QLabel* ImagePlay = nullptr;
  QLabel* ImageHelp = nullptr;
  QTimer TimerPlay;
  std::map<int, QPushButton*> Command1;  // 0 to 6, 8, 9, 10
  QGroupBox* Frame5 = nullptr;           // the icon chooser
  std::vector<QLabel*> ImageIcon;        // cells 0 to 10
  QLabel* Label5 = nullptr;
  QLabel* Image2 = nullptr;
  QLineEdit* TextExtIcon = nullptr;

  // ---- window variables ----
  int16_t FirstFrame = 1;
  bool DelayChanged = false;
  int32_t PlayTicks = 0;
  int16_t PlayFrame = 0;
  std::vector<int16_t> PlayDelay;  // index 0 is frame 1
  uint8_t PlayCount = 0;
  ChosenCells IconCanInsert{};
  ChosenCells IconChosen{};

  // ---- procedures ----
  void LoadFrame();
  void GetSaveDelay1(const QString& mode);
  void SetObjEndable(bool enabled);
  void SetCmd3456();
  void GoEditor();
  // The picture a frame file shows (32-bit frames with their alpha,
  // inverted pixels over the window's ground); the blank picture when the
  // file is missing or no icon.
  QImage LoadXpIcon(int16_t frame) const;
  // The colour the cells show their pictures on.
  QRgb Ground() const;

  // ---- events ----
  void Command1_Click(int index);
  void HScroll1_Change(int value);
  void ImageAni_Click(int cell);
  void ImageAni_DblClick(int cell);
  void TextDelay_Change();
  void VScrollDelay_Change(int value);
  void ImagePlay_Click();
  void TimerPlay_Timer();
  void ImageHelp_Click();
  void ImageCur_Click(int index);
  void ImageIcon_Click(int cell);
  void Image2_Click();

  // What a cell shows, and whether it is drawn raised (current or chosen).
  QImage CellPicture(const QLabel* cell) const;
  bool CellRaised(const QLabel* cell) const;
  bool ChooserOpen() const { return Frame5->isVisible(); }
  QImage BlankPicture() const { return blank_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void OpenChooser();
  void CloseChooser();
  void SetRaised(QLabel* cell, bool raised);
  void ShowPicture(QLabel* label, const QImage& picture);
  void PlaceArrows(int cell);
  int16_t DelayBoxValue() const;
  void SetHeightTwips(int twips);

  QImage blank_;
  QImage playNext_;  // ImageTemp: the next preview frame, loaded ahead
  std::array<bool, 11> cellChosen_{};
  bool loadingFrame_ = false;
  bool unloaded_ = false;
};

// Shows a loaded FormAni modally.  The program's runner (InstallAnimationForms)
// calls exec(); tests install one that works the window instead; without a
// runner the window unloads at once.
std::function<void(FormAni&)>& FormAniRunner();
// The builder over the current slot (AniEditing set by the caller).
void ShowFormAni();

}  // namespace gly
