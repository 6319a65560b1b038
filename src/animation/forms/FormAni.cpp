/*
 * Runs the modal animated-cursor builder. A strip of ten cells shows the frames starting at
 * FirstFrame; the current frame is raised, with the move arrows beneath it. The delay box and the
 * vertical scroll bar mirror each other, with the scroll bar's value being the maximum minus the
 * delay. Before any action that changes the current frame or uses the delays, GetSaveDelay1 "SAVE"
 * stores the delay that was typed. Insert makes the window taller to show a chooser of slot
 * thumbnails and an external icon. ShowFormAni loads the dialog, runs the optional runner, and
 * unloads it; Unload, which runs only once, saves the delay, closes the builder through GoEditor
 * and clears ModalFormOpen.
 */
#include "animation/forms/FormAni.h"

#include <QCloseEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "animation/AniFiles.h"
#include "animation/AniFormat.h"
#include "animation/FrameStore.h"
#include "animation/forms/FormHotspot.h"
#include "document/HelpTopics.h"
#include "document/CanvasFreeze.h"
#include "document/Workspace.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/IconFormat.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"

namespace gly {

namespace {

// These heights are in twips; SetHeightTwips divides them by twips per pixel, so 2670 twips at 15
// twips per pixel is 178 px.
constexpr int kHeightTwips = 2670;
constexpr int kChooserHeightTwips = 5250;
constexpr int kDelayMax = kMaxFrameDelay;
constexpr int kWidthPx = 500;
constexpr int kPlayInterval = 17;  // 1000 / 60 ms, rounded
constexpr int kCellTop = 25;
// Cells are 35 px apart, so CellLeft(0) is 17 and CellLeft(9) is 332.
int CellLeft(int i) { return 17 + 35 * i; }

// A small arrow picture pointing left or right.
QPixmap ArrowPixmap(bool right) {
  QPixmap p(10, 8);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(Qt::NoPen);
  g.setBrush(Qt::black);
  const QPolygon tri = right ? QPolygon({QPoint(2, 0), QPoint(8, 4), QPoint(2, 8)})
                             : QPolygon({QPoint(8, 0), QPoint(2, 4), QPoint(8, 8)});
  g.drawPolygon(tri);
  return p;
}

// The thumbnail of a slot: its working pictures for the current slot, its
// stored pictures for the others, white mask pixels clear, except inverted
// ones (white over a white mask), which show over the ground as the
// canvas shows them.
QImage SlotThumbnail(int slot, QRgb ground) {
  const Workspace& w = W();
  const bool own = slot == w.CurIndex;
  // The current slot is read from its working pictures, because its stored copies may lag behind
  // the latest edits.
  const QImage& image = own ? w.Pic_Image.Image() : w.ImageImageTemp[slot].Image();
  const QImage& mask = own ? w.Pic_Mask.Image() : w.ImageMaskTemp[slot].Image();
  if (image.isNull()) return {};
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb m = (x < mask.width() && y < mask.height()) ? mask.pixel(x, y) : 0;
      // A mask pixel counts as white only when all three channels are above 220; every other pixel
      // keeps its colour.
      if (qRed(m) <= 220 || qGreen(m) <= 220 || qBlue(m) <= 220) continue;
      // White over a white mask is an inverted pixel and shows as the opaque complement of the
      // ground, so a ground of 0xF0F0F0 gives 0xFF0F0F0F. Other pixels under a white mask become
      // fully transparent.
      row[x] = (row[x] & 0x00FFFFFFu) == 0x00FFFFFFu ? 0xFF000000u | (~ground & 0x00FFFFFFu) : 0;
    }
  }
  return out;
}

}  // namespace

FormAni::FormAni(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormAni"));
  setWindowTitle(QStringLiteral("Animation Cursor Builder"));
  setModal(true);
  // The 32×32 transparent picture fills empty cells and stands in for any null picture passed to
  // ShowPicture.
  blank_ = QImage(32, 32, QImage::Format_ARGB32);
  blank_.fill(Qt::transparent);
  Build();
  connect(&TimerPlay, &QTimer::timeout, this, [this] { TimerPlay_Timer(); });
}

FormAni::~FormAni() { Unload(); }

void FormAni::Build() {
  // Clickable labels send their presses to eventFilter, which turns them into the _Click handlers.
  auto clickable = [this](QLabel* l) {
    l->installEventFilter(this);
    l->setCursor(Qt::PointingHandCursor);
  };
  LabelFirst = new QLabel(this);
  LabelFirst->setObjectName(QStringLiteral("LabelFirst"));
  LabelFirst->setGeometry(CellLeft(0), 6, 40, 16);
  LabelLast = new QLabel(this);
  LabelLast->setObjectName(QStringLiteral("LabelLast"));
  LabelLast->setGeometry(CellLeft(9) - 8, 6, 40, 16);
  LabelLast->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (int i = 0; i < 10; ++i) {
    auto* cell = new QLabel(this);
    cell->setObjectName(QStringLiteral("ImageAni%1").arg(i));
    // Each 34 px box leaves a 1 px border around the 32 px picture for the raised frame.
    cell->setGeometry(CellLeft(i) - 1, kCellTop - 1, 34, 34);
    cell->setAlignment(Qt::AlignCenter);
    clickable(cell);
    ImageAni.push_back(cell);
  }
  for (int k = 0; k < 2; ++k) {
    ImageCur[k] = new QLabel(this);
    ImageCur[k]->setObjectName(QStringLiteral("ImageCur%1").arg(k));
    ImageCur[k]->setPixmap(ArrowPixmap(k == 1));
    ImageCur[k]->resize(10, 8);
    ImageCur[k]->setToolTip(k == 0 ? QStringLiteral("Move current frame left") : QStringLiteral("Move current frame right"));
    clickable(ImageCur[k]);
  }
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  // The bar spans from the left of cell 0 to the right edge of cell 9: 332 + 32 − 17 = 347 px.
  HScroll1->setGeometry(CellLeft(0), 72, CellLeft(9) + 32 - CellLeft(0), 16);
  // The range stays 1..1 until LoadFrame sets a maximum for animations of more than ten frames.
  HScroll1->setRange(1, 1);
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });
  LabelIndex = new QLabel(this);
  LabelIndex->setObjectName(QStringLiteral("LabelIndex"));
  LabelIndex->setGeometry(CellLeft(0), 94, 120, 18);
  LabelTotal = new QLabel(this);
  LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
  LabelTotal->setGeometry(150, 94, 80, 18);
  Label1 = new QLabel(QStringLiteral("Delay"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(240, 94, 40, 18);
  TextDelay = new QLineEdit(this);
  TextDelay->setObjectName(QStringLiteral("TextDelay"));
  TextDelay->setGeometry(280, 92, 56, 22);
  TextDelay->setToolTip(QStringLiteral("Change delay of current frame"));
  connect(TextDelay, &QLineEdit::textChanged, this, [this] { TextDelay_Change(); });
  VScrollDelay = new QScrollBar(Qt::Vertical, this);
  VScrollDelay->setObjectName(QStringLiteral("VScrollDelay"));
  VScrollDelay->setGeometry(337, 90, 16, 26);
  connect(VScrollDelay, &QScrollBar::valueChanged, this, [this](int v) { VScrollDelay_Change(v); });
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setGeometry(385, 6, 56, 56);
  ImagePreview = new QLabel(Frame2);
  ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
  ImagePreview->setGeometry(12, 12, 32, 32);
  ImagePreview->setToolTip(QStringLiteral("Preview"));
  ImagePlay = new QLabel(QStringLiteral("\u25B6 Play"), this);
  ImagePlay->setObjectName(QStringLiteral("ImagePlay"));
  ImagePlay->setGeometry(388, 66, 56, 18);
  ImagePlay->setToolTip(QStringLiteral("Play"));
  clickable(ImagePlay);
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->setGeometry(462, 8, 24, 24);
  ImageHelp->installEventFilter(this);

  struct Button {
    int index;
    const char* caption;
    const char* tip;
  };
  const Button buttons[] = {{0, "Test", "Test the animation as the pointer and set its hot spot"},
                            {1, "Insert", "Insert a new frame"},
                            {2, "New", "Insert a blank frame"},
                            {3, "Duplicate", "Duplicate current frame"},
                            {4, "Delete", "Delete current frame"},
                            {5, "Edit", "Edit current frame"},
                            {6, "Save", "Save as an animation cursor"},
                            {8, "Quit", "Close Animation Cursor Builder"}};
  int x = 6;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QLatin1String(b.caption), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(b.index));
    button->setToolTip(QLatin1String(b.tip));
    button->setGeometry(x, 124, 58, 26);
    button->setAutoDefault(false);
    x += 61;
    Command1[b.index] = button;
  }

  Frame5 = new QGroupBox(QStringLiteral("Choose icons for inserting"), this);
  Frame5->setObjectName(QStringLiteral("Frame5"));
  Frame5->setGeometry(6, 160, kWidthPx - 12, 176);
  // The cells before kExternalCell are slot thumbnails at a 46 px pitch; the last cell holds the
  // external icon chosen with Browse and sits apart from them.
  for (int i = 0; i <= kExternalCell; ++i) {
    auto* cell = new QLabel(Frame5);
    cell->setObjectName(QStringLiteral("ImageIcon%1").arg(i));
    cell->setAlignment(Qt::AlignCenter);
    if (i < kExternalCell) cell->setGeometry(10 + 46 * i, 24, 36, 36);
    else cell->setGeometry(432, 78, 36, 36);
    clickable(cell);
    ImageIcon.push_back(cell);
  }
  Label5 = new QLabel(QStringLiteral("Insert an external icon"), Frame5);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setGeometry(10, 86, 160, 18);
  Image2 = new QLabel(QStringLiteral("Browse..."), Frame5);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(180, 86, 90, 18);
  clickable(Image2);
  // "Browse..." is the way to the external icon: it reads as a link.
  QFont link = Image2->font();
  link.setUnderline(true);
  Image2->setFont(link);
  Image2->setForegroundRole(QPalette::Link);
  // The box only shows the path Browse chose: it takes no typing, and it
  // looks as a read-only field does, not as one that asks for a path.
  TextExtIcon = new QLineEdit(Frame5);
  TextExtIcon->setObjectName(QStringLiteral("TextExtIcon"));
  TextExtIcon->setGeometry(10, 122, 410, 22);
  TextExtIcon->setReadOnly(true);
  QPalette shown = TextExtIcon->palette();
  shown.setColor(QPalette::Base, shown.color(QPalette::Window));
  TextExtIcon->setPalette(shown);
  for (const Button& b : {Button{9, "OK", ""}, Button{10, "Cancel", ""}}) {
    auto* button = new QPushButton(QLatin1String(b.caption), Frame5);
    button->setObjectName(QStringLiteral("Command1_%1").arg(b.index));
    button->setGeometry(b.index == 9 ? 330 : 406, 146, 70, 26);
    button->setAutoDefault(false);
    Command1[b.index] = button;
  }
  Frame5->hide();
  for (const auto& [index, button] : Command1)
    connect(button, &QPushButton::clicked, this, [this, i = index] { Command1_Click(i); });
}

void FormAni::SetHeightTwips(int twips) {
  // Twips per pixel is at least 1, which keeps the division defined.
  const int tpp = std::max(ScreenMetrics::Current().twipsPerPixelY, 1);
  setFixedSize(kWidthPx, twips / tpp);
}

void FormAni::Form_Load() {
  Workspace& w = W();
  SetHeightTwips(kHeightTwips);
  if (MainWindow()) setWindowIcon(MainWindow()->windowIcon());
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  // The window is centred horizontally and then moved 400 twips to the left; vertically it is
  // centred as if it were 5000 twips tall.
  move(((s.WidthTwips() - width() * tppX) / 2 - 400) / tppX, (s.HeightTwips() - 5000) / 2 / tppY);
  w.ModalFormOpen = true;
  SetHelpImage(this);
  ShowPicture(ImageIcon[0], blank_);
  VScrollDelay->setRange(0, kDelayMax);
  for (QLabel* cell : ImageAni) {
    ShowPicture(cell, blank_);
    cell->show();
  }
  // The strip reopens at the slot's stored scroll position, and never before frame 1.
  FirstFrame = std::max<int16_t>(1, w.Icon().AniScroll);
  LabelFirst->setText(QString::number(FirstFrame));
  LabelLast->setText(QString::number(FirstFrame + 9));
  LoadFrame();
}

void FormAni::ShowPicture(QLabel* label, const QImage& picture) {
  label->setPixmap(QPixmap::fromImage(picture.isNull() ? blank_ : picture));
}

QRgb FormAni::Ground() const { return palette().color(QPalette::Window).rgb(); }

QImage FormAni::CellPicture(const QLabel* cell) const { return cell->pixmap().toImage(); }

bool FormAni::CellRaised(const QLabel* cell) const { return cell->frameShadow() == QFrame::Raised && cell->frameShape() != QFrame::NoFrame; }

void FormAni::SetRaised(QLabel* cell, bool raised) {
  cell->setFrameStyle(raised ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
  cell->setLineWidth(raised ? 2 : 0);
}

QImage FormAni::LoadXpIcon(int16_t frame) const {
  QString folder, file;
  GetAniFramePath(folder, file, frame);
  const QImage picture = IconFilePicture(file, Ground());
  return picture.isNull() ? blank_ : picture;
}

void FormAni::LoadFrame() {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  loadingFrame_ = true;
  // After deletes the strip starts no later than the last ten frames, so
  // that no frame is left out of reach of a disabled scroll bar.
  const int16_t lastFirst = static_cast<int16_t>(std::max(1, ic.AniFrames - 9));
  if (FirstFrame > lastFirst) FirstFrame = ic.AniScroll = lastFirst;
  LabelFirst->setText(QString::number(FirstFrame));
  LabelLast->setText(QString::number(FirstFrame + 9));
  LabelIndex->setText(QStringLiteral("Current Frame:") + QString::number(ic.AniFrame));
  LabelTotal->setText(QStringLiteral("Total:") + QString::number(ic.AniFrames));
  // A cell past the last frame shows the blank picture (also after a
  // delete while scrolled).
  for (int k = FirstFrame; k <= FirstFrame + 9; ++k)
    ShowPicture(ImageAni[k - FirstFrame], k > ic.AniFrames ? blank_ : LoadXpIcon(static_cast<int16_t>(k)));
  for (QLabel* cell : ImageAni) SetRaised(cell, false);
  // This raises the current frame's cell and reloads its delay; it does nothing when the frame
  // lies outside the strip or past the last frame.
  ImageAni_Click(ic.AniFrame - FirstFrame);
  const bool arrows = FirstFrame <= ic.AniFrame && ic.AniFrame <= FirstFrame + 9;
  for (QLabel* a : ImageCur) a->setVisible(arrows);
  if (arrows) PlaceArrows(ic.AniFrame - FirstFrame);
  // Ten frames fit in the strip. With 15 frames the bar's maximum is 6, and the last position
  // shows frames 6 to 15.
  if (ic.AniFrames < 11) {
    HScroll1->setEnabled(false);
  } else {
    HScroll1->setEnabled(true);
    HScroll1->setMaximum(ic.AniFrames - 9);
  }
  // loadingFrame_ is still true here, so the valueChanged this fires is ignored by
  // HScroll1_Change.
  HScroll1->setValue(FirstFrame);
  loadingFrame_ = false;
  SetCmd3456();
  GetSaveDelay1(QStringLiteral("Get"));
  // The preview always shows frame 1 when loading, whichever frame is current.
  ShowPicture(ImagePreview, LoadXpIcon(1));
}

void FormAni::PlaceArrows(int cell) {
  ImageCur[0]->move(CellLeft(cell) + 7, kCellTop + 35);
  ImageCur[1]->move(CellLeft(cell) + 17, kCellTop + 35);
}

int16_t FormAni::DelayBoxValue() const {
  // Typed text is rounded half to even and clamped into 0..kDelayMax.
  return static_cast<int16_t>(std::clamp<long long>(RoundHalfEven(Val(TextDelay->text())), 0, kDelayMax));
}

void FormAni::GetSaveDelay1(const QString& mode) {
  Workspace& w = W();
  const int16_t frame = w.Icon().AniFrame;
  // The mode is compared in upper case, so "Save" and "SAVE" behave the same; any other text reads
  // the delay.
  if (mode.toUpper() == QLatin1String("SAVE")) {
    // The delay is written only if it was edited since the last save and a frame is current.
    if (DelayChanged && frame >= 1) {
      int16_t old = 0;
      // The old delay is read first so that only a real change sets the document's changed flag.
      FrameDelay(QStringLiteral("Get"), old, frame);
      int16_t d = DelayBoxValue();
      // A new delay is a change of the animation, as a new frame is; one
      // the folder refused (said) leaves the box showing the delay kept.
      if (!FrameDelay(QStringLiteral("SAVE"), d, frame)) {
        DelayChanged = false;
        GetSaveDelay1(QStringLiteral("Get"));
      } else if (d != old) {
        w.File().Changed = kTrue;
      }
    }
    DelayChanged = false;
    return;
  }
  int16_t d = 0;
  FrameDelay(QStringLiteral("Get"), d, frame);
  TextDelay->setText(QString::number(d));
  // The scroll bar runs in reverse: a delay d sets it to kDelayMax − d.
  VScrollDelay->setValue(kDelayMax - d);
}

void FormAni::TextDelay_Change() {
  DelayChanged = true;
  const double v = Val(TextDelay->text());
  // Text above the maximum is rewritten as the maximum and text below 0 as "0", and each rewrite
  // fires this handler again. A value within range is rounded half to even, so "2.5" gives 2.
  int value = static_cast<int>(std::clamp<double>(v, 0, kDelayMax));
  if (v > kDelayMax) TextDelay->setText(QString::number(kDelayMax));
  else if (v < 0) TextDelay->setText(QStringLiteral("0"));
  else value = static_cast<int>(RoundHalfEven(v));
  VScrollDelay->setValue(kDelayMax - value);
  // A delay is kept as it is typed or spun, as a new or deleted frame is:
  // a restore after a crash finds it in the frame list.
  GetSaveDelay1(QStringLiteral("SAVE"));
}

void FormAni::VScrollDelay_Change(int value) {
  DelayChanged = true;
  // Setting the text fires TextDelay_Change, which sets the scroll bar back and saves the delay.
  TextDelay->setText(QString::number(kDelayMax - value));
}

void FormAni::SetCmd3456() {
  // Duplicate, Delete, Edit and Save need at least one frame.
  const bool any = W().Icon().AniFrames > 0;
  for (int i = 3; i <= 6; ++i) Command1[i]->setEnabled(any);
}

void FormAni::SetObjEndable(bool enabled) {
  // Test is left as it is. SetCmd3456 then applies the frame-count rule again, so disabling here
  // can still leave 3 to 6 enabled.
  for (int i : {1, 2, 3, 4, 5, 6, 8}) Command1[i]->setEnabled(enabled);
  SetCmd3456();
  // Chooser picks are cleared every time, both when the chooser opens and when it closes.
  cellChosen_.fill(false);
  for (QLabel* cell : ImageIcon) SetRaised(cell, false);
}

void FormAni::GoEditor() {
  // The closing steps open the current frame into the slot.
  CloseAniBuilder();
}

void FormAni::Command1_Click(int index) {
  // Both insert arrays are cleared before every button, so only OK (case 9) passes any choices on.
  IconCanInsert.fill(false);
  IconChosen.fill(false);
  switch (index) {
    case 0:
      GetSaveDelay1(QStringLiteral("SAVE"));
      SetPic_EditP(false, true);
      ShowFormHotspot();
      SetPic_EditP(false, false);
      break;
    case 1:
      GetSaveDelay1(QStringLiteral("SAVE"));
      OpenChooser();
      break;
    case 2:
    case 3:
      GetSaveDelay1(QStringLiteral("SAVE"));
      // New (2) inserts a blank frame and Duplicate (3) copies the current one; both take the
      // box's delay.
      InsertFrame(index == 2, index == 3, ChosenCells{}, QString(), DelayBoxValue());
      LoadFrame();
      break;
    case 4:
      GetSaveDelay1(QStringLiteral("SAVE"));
      if (MsgBox(QStringLiteral("Do you want to delete current frame?"), MsgButtons::YesNo, MsgIcon::Question) !=
          MsgResult::Yes)
        break;
      DeleteFrame();
      LoadFrame();
      break;
    case 5:
    // Edit and Quit both close the dialog; done runs Unload, whose GoEditor opens the current
    // frame into the slot.
    case 8:
      done(QDialog::Accepted);
      break;
    case 6:
      GetSaveDelay1(QStringLiteral("SAVE"));
      SaveAniFile(QString());
      break;
    case 9:
      GetSaveDelay1(QStringLiteral("SAVE"));
      // The chooser's picks are copied into IconChosen for the insert.
      for (int i = 0; i <= kExternalCell; ++i) IconChosen[i] = cellChosen_[i];
      InsertFrame(false, false, IconChosen, TextExtIcon->text(), DelayBoxValue());
      LoadFrame();
      CloseChooser();
      break;
    case 10:
      CloseChooser();
      break;
    default:
      break;
  }
}

void FormAni::HScroll1_Change(int value) {
  // Changes that LoadFrame makes to the bar itself are ignored.
  if (loadingFrame_) return;
  // A typed delay belongs to the current frame, which may scroll out of view.
  GetSaveDelay1(QStringLiteral("SAVE"));
  FirstFrame = static_cast<int16_t>(value);
  W().Icon().AniScroll = FirstFrame;
  LoadFrame();
}

void FormAni::ImageAni_Click(int cell) {
  IconRecord& ic = W().Icon();
  // A cell past the last frame is ignored; with 4 frames from FirstFrame 1, cell 5 would be frame
  // 6.
  if (cell < 0 || cell > 9 || cell + FirstFrame > ic.AniFrames) return;
  for (QLabel* c : ImageAni) SetRaised(c, false);
  SetRaised(ImageAni[cell], true);
  // The delay typed for the outgoing frame is saved before the current frame changes, then the new
  // frame's delay is read into the box.
  GetSaveDelay1(QStringLiteral("SAVE"));
  ic.AniFrame = static_cast<int16_t>(cell + FirstFrame);
  GetSaveDelay1(QStringLiteral("Get"));
  LabelIndex->setText(QStringLiteral("Current Frame:") + QString::number(ic.AniFrame));
  for (QLabel* a : ImageCur) a->setVisible(true);
  PlaceArrows(cell);
}

void FormAni::ImageAni_DblClick(int cell) {
  // A double click on a filled cell closes the builder, and Unload opens that frame in the editor.
  if (cell < 0 || cell + FirstFrame > W().Icon().AniFrames) return;
  done(QDialog::Accepted);
}

void FormAni::ImagePlay_Click() {
  // A second click on Play stops playback.
  if (TimerPlay.isActive()) {
    TimerPlay.stop();
    return;
  }
  // The preview plays the delays as they are now, the box's included.
  GetSaveDelay1(QStringLiteral("SAVE"));
  const int16_t n = W().Icon().AniFrames;
  if (n < 1) return;
  PlayDelay.assign(static_cast<size_t>(n), 0);
  // Frame k's delay goes into PlayDelay[k − 1], and these values are captured once when play
  // starts.
  for (int16_t k = 1; k <= n; ++k) FrameDelay(QStringLiteral("Get"), PlayDelay[k - 1], k);
  PlayTicks = 0;
  PlayFrame = 1;
  ShowPicture(ImagePreview, LoadXpIcon(1));
  TimerPlay.start(kPlayInterval);
}

void FormAni::TimerPlay_Timer() {
  const int16_t n = static_cast<int16_t>(PlayDelay.size());
  if (PlayFrame < 1 || PlayFrame > n) {
    TimerPlay.stop();
    return;
  }
  ++PlayTicks;
  // The next frame's picture is read on the first tick of each frame, so the switch later does not
  // wait on the file.
  if (PlayTicks == 1 && PlayFrame < n) playNext_ = LoadXpIcon(static_cast<int16_t>(PlayFrame + 1));
  // A frame is switched once ticks reach delay / 3: a delay of 6 switches after 2 ticks of 17 ms,
  // and a delay of 0 on the first tick.
  if (PlayDelay[PlayFrame - 1] / 3.0 <= PlayTicks) {
    ShowPicture(ImagePreview, playNext_);
    ++PlayFrame;
    PlayTicks = 0;
    if (PlayFrame > n) {
      TimerPlay.stop();
      // The hint shows only after the first complete play, and PlayCount stops counting at 255.
      if (PlayCount == 0)
        MsgBox(QStringLiteral("Please click Test button for more exact tests."), MsgButtons::Ok, MsgIcon::Information);
      if (PlayCount < 255) ++PlayCount;
    }
  }
}

void FormAni::ImageHelp_Click() { RunHtmlHelp(QStringLiteral("2-1.htm#ani")); }

void FormAni::ImageCur_Click(int index) {
  // The pointer position is taken before the strip reloads, so it can be moved by one cell
  // afterwards.
  const QPoint pointer = ScreenMetrics::PointerPos();
  GetSaveDelay1(QStringLiteral("SAVE"));
  const FrameMove moved = MoveFrame(index == 1, FirstFrame);
  if (moved == FrameMove::Refused) Prompter::Current().Beep();
  // Only a refused move beeps; any result other than Moved returns without reloading.
  if (moved != FrameMove::Moved) return;
  LoadFrame();
  ImageAni_Click(W().Icon().AniFrame - FirstFrame);
  // The arrow moved one cell: the pointer follows it.
  ScreenMetrics::SetPointerPos(pointer + QPoint(index == 1 ? 35 : -35, 0));
}

void FormAni::OpenChooser() {
  SetHeightTwips(kChooserHeightTwips);
  SetObjEndable(false);
  // SetObjEndable may re-enable 3 to 6 through SetCmd3456, so they are disabled again while the
  // chooser is open.
  for (int i = 3; i <= 6; ++i) Command1[i]->setEnabled(false);
  TextExtIcon->clear();
  for (int i = 0; i <= kExternalCell; ++i) {
    // The external cell is not insertable until Browse accepts a file.
    const bool offered = i < kExternalCell && SlotOffered(i);
    IconCanInsert[i] = offered;
    ShowPicture(ImageIcon[i], offered ? SlotThumbnail(i, Ground()) : blank_);
    ImageIcon[i]->show();
  }
  Frame5->show();
}

void FormAni::CloseChooser() {
  SetHeightTwips(kHeightTwips);
  SetObjEndable(true);
  Frame5->hide();
}

void FormAni::ImageIcon_Click(int cell) {
  // A cell that was not offered, or any index out of range, only beeps.
  if (cell < 0 || cell > kExternalCell || !IconCanInsert[cell]) {
    Prompter::Current().Beep();
    return;
  }
  cellChosen_[cell] = !cellChosen_[cell];
  SetRaised(ImageIcon[cell], cellChosen_[cell]);
}

void FormAni::Image2_Click() {
  // A wrong-sized icon answered with Yes opens the file dialog again; No, Cancel or a file that is
  // not an icon ends the loop.
  for (;;) {
    QString mode = QStringLiteral("OPEN"), folder, drive, rest, name;
    Commdial(mode, QStringLiteral("Insert an external icon"), folder, drive, rest, name);
    if (folder.isEmpty() || name.isEmpty()) return;
    const QString path = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    QByteArray bytes;
    // The read's result is not checked; CheckExternalIcon judges whatever bytes were read.
    ReadWholeFile(path, bytes, kMaxIconFileBytes);
    const ExternalIconCheck check = CheckExternalIcon(bytes);
    if (!check.isIcon) {
      FrozenMsgBox(NotIconFileText(), MsgButtons::Ok, MsgIcon::Exclamation);
      return;
    }
    if (!check.Accepted()) {
      if (FrozenMsgBox(WrongSizeIconText(check.width, check.height), MsgButtons::YesNo, MsgIcon::Question) !=
          MsgResult::Yes)
        return;
      continue;
    }
    TextExtIcon->setText(path);
    ShowPicture(ImageIcon[kExternalCell], IconFilePicture(bytes, Ground()));
    cellChosen_[kExternalCell] = true;
    SetRaised(ImageIcon[kExternalCell], true);
    IconCanInsert[kExternalCell] = true;
    return;
  }
}

void FormAni::Unload() {
  // closeEvent, done, the destructor and ShowFormAni all call Unload, and the flag makes only the
  // first call act.
  if (unloaded_) return;
  unloaded_ = true;
  TimerPlay.stop();
  GetSaveDelay1(QStringLiteral("SAVE"));
  GoEditor();
  W().ModalFormOpen = false;
}

void FormAni::closeEvent(QCloseEvent* event) {
  Unload();
  QDialog::closeEvent(event);
}

void FormAni::done(int result) {
  Unload();
  QDialog::done(result);
}

bool FormAni::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
    return QDialog::eventFilter(watched, event);
  const bool dbl = t == QEvent::MouseButtonDblClick;
  // Help acts on release and lets the event continue.
  if (watched == ImageHelp) {
    if (t == QEvent::MouseButtonRelease) ImageHelp_Click();
    return false;
  }
  // The other controls act on the press, so their releases pass through.
  if (t == QEvent::MouseButtonRelease) return false;
  for (int i = 0; i < 10; ++i)
    if (watched == ImageAni[i]) {
      if (dbl) ImageAni_DblClick(i);
      else ImageAni_Click(i);
      return true;
    }
  // Double clicks are handled only by the frame cells.
  if (dbl) return false;
  for (int k = 0; k < 2; ++k)
    if (watched == ImageCur[k]) {
      ImageCur_Click(k);
      return true;
    }
  for (int i = 0; i <= kExternalCell; ++i)
    if (watched == ImageIcon[i]) {
      ImageIcon_Click(i);
      return true;
    }
  if (watched == ImagePlay) {
    ImagePlay_Click();
    return true;
  }
  if (watched == Image2) {
    Image2_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// When set, the runner receives the loaded dialog before it is unloaded; when it is empty,
// ShowFormAni loads and unloads the dialog without showing it.
std::function<void(FormAni&)>& FormAniRunner() {
  static std::function<void(FormAni&)> runner;
  return runner;
}

void ShowFormAni() {
  FormAni d(MainWindow());
  d.Form_Load();
  if (FormAniRunner()) FormAniRunner()(d);
  d.Unload();
}

}  // namespace gly
