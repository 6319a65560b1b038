// The animation builder window and its frame operations, over a frame store
// made by the test, with the real main window loaded beneath (its open path
// loads the current frame when the builder closes).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <cerrno>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/FrameOps.h"
#include "animation/FrameStore.h"
#include "animation/forms/FormAni.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/Caption.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/ScreenMetrics.h"
#include "platform/WorkingFile.h"

namespace gly {
namespace {

using namespace gly::test;

const QString kNotice = QStringLiteral("Please click Test button for more exact tests.");

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A one-colour 24-bit icon file of the given side, through our writer.
QByteArray IconBytes(int side, Rgb colour) {
  Workspace& w = W();
  const IconRecord kept = w.Icon();
  const Picture image = w.Pic_Image, mask = w.Pic_Mask;
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(side, side, colour);
  w.Pic_Mask = Picture(side, side, RGB(0, 0, 0));
  const QByteArray bytes = BuildIconFileBytes();
  w.Icon() = kept;
  w.Pic_Image = image;
  w.Pic_Mask = mask;
  return bytes;
}

Rgb FrameColour(int k) { return RGB(10 * k, 255 - 10 * k, 100); }

// The colour a shown picture has at (4, 4); -1 where it is clear.
Rgb Shown(const QImage& picture) {
  if (picture.isNull()) return -2;
  const QRgb p = picture.pixel(4, 4);
  return qAlpha(p) == 0 ? -1 : FromQRgb(p);
}

class Builder : public testing::Test {
 public:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 32;
    w.Icon().BitCount = 24;
    w.Pic_Image = Picture(32, 32, RGB(1, 2, 3));
    w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
    w.File().FileName = QStringLiteral("walk.ani");
    w.File().FilePath = Home() + "/";
    SetCaption();
  }
  void TearDown() override {
    SetScratchFault(nullptr);
    form.reset();
    AniEditing = false;
    ScreenMetrics::InjectPointer(std::nullopt);
    EndMainWindow(editor);
  }

  QString Folder() const { return AppFolder() + "/AniTemp/" + QString::number(W().CurIndex); }
  // An animation of frames 1 to n in FrameColour(k), with these delays, in
  // a store of the earlier layout (1.ico, 2.ico, ... and Delay.dat), which
  // the builder reads as it read it before.
  void MakeAnimation(int n, std::vector<int16_t> delays = {}) {
    ResetAniFrameIds();
    QDir(Folder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Folder()));
    QByteArray d;
    for (int k = 1; k <= n; ++k) {
      WriteAll(Folder() + "/" + QString::number(k) + ".ico", IconBytes(32, FrameColour(k)));
      d.append(2, '\0');
      PutLE16(d, 2 * (k - 1), k - 1 < static_cast<int>(delays.size()) ? delays[k - 1] : 10);
    }
    WriteAll(Folder() + "/Delay.dat", d);
    IconRecord& ic = W().Icon();
    ic.Kind = 2;
    ic.AniFrames = static_cast<int16_t>(n);
    ic.AniFrame = n > 0 ? 1 : 0;
    ic.AniScroll = 1;
    W().File().Changed = kFalse;
  }
  // The window as the builder call opens it.
  FormAni& Open() {
    AniEditing = true;
    form = std::make_unique<FormAni>();
    form->Form_Load();
    return *form;
  }
  int16_t Delay(int frame) const { return AniFrameDelay(W().CurIndex, frame); }
  QString FrameFile(int frame) const { return AniFrameFile(W().CurIndex, frame); }
  void Click(QWidget* w, bool twice = false) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    if (!twice) return;
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  std::unique_ptr<Editor> editor;
  std::unique_ptr<FormAni> form;
};

TEST_F(Builder, StripScrollsOverTwelveFramesAndShowsNoDeletedFrame) {
  MakeAnimation(12);
  FormAni& f = Open();
  EXPECT_EQ(f.windowTitle(), "Animation Cursor Builder");
  EXPECT_TRUE(f.HScroll1->isEnabled());
  EXPECT_EQ(f.HScroll1->maximum(), 3);
  EXPECT_EQ(f.LabelIndex->text(), "Current Frame:1");
  EXPECT_EQ(f.LabelTotal->text(), "Total:12");
  f.HScroll1->setValue(3);
  EXPECT_EQ(f.LabelFirst->text(), "3");
  EXPECT_EQ(f.LabelLast->text(), "12");
  EXPECT_EQ(W().Icon().AniScroll, 3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Shown(f.CellPicture(f.ImageAni[i])), FrameColour(3 + i)) << i;
  EXPECT_FALSE(f.ImageCur[0]->isVisible() && f.ImageCur[0]->isVisibleTo(&f)) << "frame 1 is not in the strip";

  // The last frame selected and deleted while scrolled: the strip moves
  // back one frame and no cell shows the deleted frame.
  Click(f.ImageAni[9]);
  EXPECT_EQ(W().Icon().AniFrame, 12);
  prompter.answers = {MsgResult::Yes};
  f.Command1.at(4)->click();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Do you want to delete current frame?");
  EXPECT_EQ(W().Icon().AniFrames, 11);
  EXPECT_EQ(W().Icon().AniFrame, 11);
  EXPECT_EQ(f.LabelFirst->text(), "2");
  EXPECT_EQ(f.HScroll1->maximum(), 2);
  EXPECT_EQ(f.HScroll1->value(), 2);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Shown(f.CellPicture(f.ImageAni[i])), FrameColour(2 + i)) << i;
  EXPECT_TRUE(f.CellRaised(f.ImageAni[9]));
  EXPECT_TRUE(W().File().Changed);
  // Two more deletes leave nine frames: the strip goes back to frame 1,
  // which the disabled scroll bar could not reach otherwise.
  for (int k = 0; k < 2; ++k) {
    prompter.answers = {MsgResult::Yes};
    f.Command1.at(4)->click();
  }
  EXPECT_FALSE(f.HScroll1->isEnabled());
  EXPECT_EQ(f.LabelFirst->text(), "1");
  EXPECT_EQ(Shown(f.CellPicture(f.ImageAni[0])), FrameColour(1));
  EXPECT_EQ(W().Icon().AniScroll, 1);

  // Reopened, the strip starts where it was left.
  MakeAnimation(12);
  W().Icon().AniScroll = 2;
  form.reset();
  FormAni& r = Open();
  EXPECT_EQ(r.HScroll1->value(), 2);
  EXPECT_EQ(Shown(r.CellPicture(r.ImageAni[0])), FrameColour(2));

  // Ten frames or fewer: no scrolling.
  MakeAnimation(4);
  form.reset();
  FormAni& g = Open();
  EXPECT_FALSE(g.HScroll1->isEnabled());
  EXPECT_EQ(Shown(g.CellPicture(g.ImageAni[4])), -1);
}

TEST_F(Builder, DelayBoxKeepsToItsRangeAndIsStoredBeforeEveryCommand) {
  MakeAnimation(2, {10, 10});
  FormAni& f = Open();
  struct Case {
    const char* typed;
    const char* shown;
    int spinner;
  };
  for (const Case& c : {Case{"20000", "10000", 0}, Case{"25", "25", 9975}, Case{"abc", "0", 10000},
                        Case{"30", "30", 9970}, Case{"-7", "0", 10000}}) {
    SCOPED_TRACE(c.typed);
    f.TextDelay->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(f.TextDelay->text(), c.shown);
    EXPECT_EQ(f.VScrollDelay->value(), c.spinner);
    // The frame keeps the delay as it is typed, no other frame chosen.
    EXPECT_EQ(Delay(1), QString::fromLatin1(c.shown).toInt());
  }
  // The spinner's up arrow raises the delay.
  f.TextDelay->setText("25");
  f.VScrollDelay->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(f.TextDelay->text(), "26");

  // A typed delay goes into Delay.dat before New runs, and the new frame
  // takes it; the slot is marked changed.
  f.TextDelay->setText("33");
  f.Command1.at(2)->click();
  EXPECT_EQ(Delay(1), 33);
  EXPECT_EQ(Delay(2), 33);
  EXPECT_EQ(Delay(3), 10) << "old frame 2 moved on with its delay";
  EXPECT_TRUE(W().File().Changed);

  // Typed and saved without choosing another frame: the file has the new delay.
  f.TextDelay->setText("44");
  dialogs.files.push_back(FileDialogResult{Home() + "/typed.ani", 1});
  f.Command1.at(6)->click();
  const auto ani = ParseAniFile(ReadAll(Home() + "/typed.ani"));
  ASSERT_TRUE(ani);
  EXPECT_EQ(ani->delays, (std::vector<int16_t>{44, 33, 10}));

  // Changing only the delay, then closing: the slot stays marked changed.
  W().File().Changed = kFalse;
  f.TextDelay->setText("45");
  f.Command1.at(8)->click();
  EXPECT_EQ(Delay(1), 45);
  EXPECT_TRUE(W().File().Changed);
  EXPECT_FALSE(AniEditing);
}

TEST_F(Builder, PreviewTicksByDelayAndShowsTheNoticeOncePerOpening) {
  MakeAnimation(3, {10, 0, 4});
  FormAni& f = Open();
  Click(f.ImagePlay);
  EXPECT_TRUE(f.TimerPlay.isActive());
  EXPECT_EQ(f.TimerPlay.interval(), 17);
  // Ticks each frame stays: 10 / 3 -> 4, 0 -> 1, 4 / 3 -> 2.
  std::vector<int> ticks;
  int n = 0;
  Rgb showing = Shown(f.ImagePreview->pixmap().toImage());
  EXPECT_EQ(showing, FrameColour(1));
  for (int guard = 0; guard < 50 && f.TimerPlay.isActive(); ++guard) {
    f.TimerPlay_Timer();
    ++n;
    if (f.PlayTicks == 0) {
      ticks.push_back(n);
      n = 0;
    }
  }
  EXPECT_EQ(ticks, (std::vector<int>{4, 1, 2}));
  EXPECT_FALSE(f.TimerPlay.isActive());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kNotice);
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);

  // A second play: no notice.  Clicking while it plays stops it.
  Click(f.ImagePlay);
  while (f.TimerPlay.isActive()) f.TimerPlay_Timer();
  EXPECT_EQ(prompter.shown.size(), 1u);
  Click(f.ImagePlay);
  Click(f.ImagePlay);
  EXPECT_FALSE(f.TimerPlay.isActive());

  // The next opening shows it again after its first play.
  form.reset();
  FormAni& g = Open();
  Click(g.ImagePlay);
  while (g.TimerPlay.isActive()) g.TimerPlay_Timer();
  EXPECT_EQ(prompter.shown.size(), 2u);
}

TEST_F(Builder, ChosenSlotsAndAnExternalIconAreInsertedAfterTheCurrentFrame) {
  MakeAnimation(6, {11, 12, 13, 14, 15, 16});
  Workspace& w = W();
  // Slots 2 and 5 hold named 32 x 32 icons; slot 7 an unchanged Untitled
  // one; slot 8 a 16 x 16 icon.
  for (int s : {2, 5, 7, 8}) {
    const int side = s == 8 ? 16 : 32;
    w.IconInfo[s + 1].Width = w.IconInfo[s + 1].Height = static_cast<int16_t>(side);
    w.IconInfo[s + 1].BitCount = 24;
    w.ImageImageTemp[s] = Picture(side, side, RGB(s * 20, 0, 0));
    w.ImageMaskTemp[s] = Picture(side, side, RGB(0, 0, 0));
    w.OpenFiles[s].FileName = s == 7 ? QStringLiteral("Untitled") : QStringLiteral("s%1.ico").arg(s);
    w.OpenFiles[s].Changed = kFalse;
  }
  // The external file: a 32 x 32 icon followed by a 16 x 16 one.
  const QByteArray big = IconBytes(32, RGB(0, 0, 250)), small = IconBytes(16, RGB(0, 250, 0));
  QByteArray two = big.left(6) + big.mid(6, 16) + small.mid(6, 16) + big.mid(22) + small.mid(22);
  two[4] = 2;
  PutLE32(two, 6 + 12, 38);
  PutLE32(two, 22 + 12, 38 + big.size() - 22);
  WriteAll(Home() + "/two.ico", two);
  const QByteArray old5 = ReadAll(FrameFile(5)), old6 = ReadAll(FrameFile(6));
  const Picture shownBefore = w.Pic_Image;

  FormAni& f = Open();
  Click(f.ImageAni[3]);
  ASSERT_EQ(w.Icon().AniFrame, 4);
  f.Command1.at(1)->click();
  EXPECT_TRUE(f.Frame5->isVisibleTo(&f));
  EXPECT_EQ(f.Frame5->title(), "Choose icons for inserting");
  EXPECT_FALSE(f.Command1.at(2)->isEnabled());
  EXPECT_FALSE(f.Command1.at(3)->isEnabled());
  EXPECT_TRUE(f.IconCanInsert[2] && f.IconCanInsert[5]);
  EXPECT_FALSE(f.IconCanInsert[7]) << "an unchanged Untitled slot";
  EXPECT_FALSE(f.IconCanInsert[8]) << "not 32 x 32";
  Click(f.ImageIcon[7]);
  EXPECT_EQ(prompter.beeps, 1);
  Click(f.ImageIcon[2]);
  Click(f.ImageIcon[5]);
  EXPECT_TRUE(f.CellRaised(f.ImageIcon[2]));
  dialogs.files.push_back(FileDialogResult{Home() + "/two.ico", 1});
  Click(f.Image2);
  EXPECT_EQ(f.TextExtIcon->text(), Home() + "/two.ico");
  EXPECT_TRUE(f.CellRaised(f.ImageIcon[10]));
  f.Command1.at(9)->click();

  EXPECT_FALSE(f.Frame5->isVisibleTo(&f));
  EXPECT_EQ(w.Icon().AniFrames, 9);
  EXPECT_EQ(w.Icon().AniFrame, 4);
  EXPECT_EQ(Shown(IconFilePicture(FrameFile(5))), RGB(40, 0, 0));
  EXPECT_EQ(Shown(IconFilePicture(FrameFile(6))), RGB(100, 0, 0));
  EXPECT_EQ(ReadAll(FrameFile(7)), two) << "the external file is copied whole";
  EXPECT_EQ(ReadAll(FrameFile(8)), old5);
  EXPECT_EQ(ReadAll(FrameFile(9)), old6);
  std::vector<int16_t> delays;
  for (int k = 1; k <= 9; ++k) delays.push_back(Delay(k));
  // New frames take the box's value, the current frame's delay.
  EXPECT_EQ(delays, (std::vector<int16_t>{11, 12, 13, 14, 14, 14, 14, 15, 16}));
  EXPECT_EQ(w.CurIndex, 0);
  EXPECT_EQ(w.Pic_Image.Image(), shownBefore.Image()) << "the builder's slot keeps its pictures";
  EXPECT_TRUE(w.File().Changed);
}

TEST_F(Builder, ChooserTakesOnlyA32IconFileAndOkWithNothingChosenLosesNothing) {
  MakeAnimation(1);
  const QByteArray small = IconBytes(16, RGB(0, 250, 0)), big = IconBytes(32, RGB(0, 0, 250));
  // 16 x 16 first, 32 x 32 second.
  QByteArray smallFirst = small.left(6) + small.mid(6, 16) + big.mid(6, 16) + small.mid(22) + big.mid(22);
  smallFirst[4] = 2;
  PutLE32(smallFirst, 6 + 12, 38);
  PutLE32(smallFirst, 22 + 12, 38 + small.size() - 22);
  // A text file with 32 and 32 ("  ") at bytes 6 and 7, and an icon whose
  // image lies past the file's end.
  QByteArray text("hello   world, this is no icon at all");
  text[6] = 32;
  text[7] = 32;
  QByteArray cut = big.left(200);
  WriteAll(Home() + "/small.ico", smallFirst);
  WriteAll(Home() + "/text.ico", text);
  WriteAll(Home() + "/cut.ico", cut);
  const QChar cr(13);
  struct Case {
    const char* file;
    std::vector<MsgResult> answers;
    QString message;
  };
  const QString notIcon = QStringLiteral("This is not an icon file. Please use [File->Import from...] function.");
  const QString wrong = QStringLiteral("This icon is 16 x 16 in size. Animation cursors can only be 32x32.") + cr + cr +
                        QStringLiteral("Do you want to choose another?");
  FormAni& f = Open();
  for (const Case& c : {Case{"small.ico", {MsgResult::No}, wrong}, Case{"text.ico", {}, notIcon},
                        Case{"cut.ico", {}, notIcon}}) {
    SCOPED_TRACE(c.file);
    prompter.shown.clear();
    f.Command1.at(1)->click();
    dialogs.files.push_back(FileDialogResult{Home() + "/" + c.file, 1});
    prompter.answers.assign(c.answers.begin(), c.answers.end());
    Click(f.Image2);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.message);
    EXPECT_TRUE(f.TextExtIcon->text().isEmpty());
    EXPECT_FALSE(f.IconCanInsert[kExternalCell]);
    f.Command1.at(10)->click();
  }
  // Yes to another file: the dialog comes again.
  f.Command1.at(1)->click();
  dialogs.files = {FileDialogResult{Home() + "/small.ico", 1}, FileDialogResult{Home() + "/two.ico", 1}};
  WriteAll(Home() + "/two.ico", big);
  prompter.answers = {MsgResult::Yes};
  Click(f.Image2);
  EXPECT_EQ(f.TextExtIcon->text(), Home() + "/two.ico");
  EXPECT_EQ(W().Icon().AniFrames, 1) << "nothing inserted before OK";
  f.Command1.at(10)->click();

  // OK with no cell chosen inserts nothing and loses nothing, but the
  // slot counts as changed.
  MakeAnimation(3);
  const QByteArray three = ReadAll(FrameFile(3));
  form.reset();
  FormAni& g = Open();
  g.Command1.at(1)->click();
  g.Command1.at(9)->click();
  EXPECT_EQ(W().Icon().AniFrames, 3);
  EXPECT_EQ(ReadAll(FrameFile(3)), three);
  EXPECT_TRUE(QFile::exists(FrameFile(2)));
  EXPECT_TRUE(W().File().Changed);
}

// Cursors written by common tools keep half the image's height in the
// directory's height byte: the chooser judges an outside file by its
// image's own header, as the open path does, and names that size.  The
// inserted frame's directory names its image's own size, which gdk-pixbuf
// needs to read the saved .ani.  The builder is reached from the Tools menu.
TEST_F(Builder, TheChooserJudgesAnOutsideCursorByItsImagesOwnSize) {
  MakeAnimation(1);
  // A cursor file of the side whose directory holds `dirWidth` x `dirHeight`.
  auto cursor = [](int side, int dirWidth, int dirHeight, Rgb colour) {
    QByteArray b = IconBytes(side, colour);
    b[2] = 2;
    b[6] = static_cast<char>(dirWidth);
    b[7] = static_cast<char>(dirHeight);
    PutLE16(b, 10, 3);
    PutLE16(b, 12, 4);
    return b;
  };
  constexpr Rgb kCursorColour = RGB(0, 120, 240);
  WriteAll(Home() + "/half32.cur", cursor(32, 32, 16, kCursorColour));
  WriteAll(Home() + "/half64.cur", cursor(64, 64, 32, RGB(9, 9, 9)));
  WriteAll(Home() + "/says32.ico", cursor(16, 32, 32, RGB(9, 9, 9)));
  const QChar cr(13);
  auto wrong = [cr](const char* size) {
    return QStringLiteral("This icon is %1 in size. Animation cursors can only be 32x32.").arg(QLatin1String(size)) +
           cr + cr + QStringLiteral("Do you want to choose another?");
  };
  struct Case {
    const char* file;
    QString refusal;  // empty: taken
  };
  const std::vector<Case> cases{{"half64.cur", wrong("64 x 64")}, {"says32.ico", wrong("16 x 16")}, {"half32.cur", {}}};
  std::vector<QString> seen;
  std::vector<bool> taken;
  FormAniRunner() = [&](FormAni& f) {
    for (const Case& c : cases) {
      prompter.shown.clear();
      f.Command1.at(1)->click();  // Insert
      dialogs.files.push_back(FileDialogResult{Home() + "/" + c.file, 1});
      prompter.answers = {MsgResult::No};
      Click(f.Image2);
      seen.push_back(prompter.shown.empty() ? QString() : prompter.shown[0].text);
      taken.push_back(f.IconCanInsert[kExternalCell]);
      f.Command1.at(c.refusal.isEmpty() ? 9 : 10)->click();  // OK or Cancel
    }
    dialogs.files.push_back(FileDialogResult{Home() + "/built.ani", 1});
    f.Command1.at(6)->click();  // Save
    f.Command1.at(8)->click();
  };
  editor->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(seen.size(), cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].file);
    EXPECT_EQ(seen[k].toStdString(), cases[k].refusal.toStdString());
    EXPECT_EQ(taken[k], cases[k].refusal.isEmpty());
  }
  const auto ani = ParseAniFile(ReadAll(Home() + "/built.ani"));
  ASSERT_TRUE(ani);
  ASSERT_EQ(ani->frames.size(), 2u);
  EXPECT_EQ(Shown(IconFilePicture(ani->frames[1])), kCursorColour);

  // The frame as the saved file holds it, read by gdk-pixbuf's icon reader.
  const QString frame = Home() + "/frame2.cur";
  WriteAll(frame, ani->frames[1]);
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("gdk"), frame, &out), 0) << out.toStdString();
  const QStringList rows = out.split(QLatin1Char('\n'));
  ASSERT_GT(rows.size(), 5);
  EXPECT_EQ(rows[0], "32 32");
  EXPECT_EQ(rows[5].split(QLatin1Char(' ')).value(4), "0078f0ff");
}

// An outside cursor whose entry lists fewer bytes than its image takes
// (the AND mask left out of the count; made from the first image of a real
// 4-bit cursor of the test data) is shown and inserted as the cursor opens:
// the image's own header says where it ends.  The saved frame lists the
// bytes its image takes and keeps the mask, as gdk-pixbuf reads it.
TEST_F(Builder, AnOutsideCursorListedShortOfItsImageIsInsertedWhole) {
  REQUIRE_OUTSIDE(Outside::GdkPixbuf);
  MakeAnimation(1);
  const QByteArray source = ReadAll(QStringLiteral(GLYPHORA_TEST_DATA "/outside/size8.cur"));
  ASSERT_GT(source.size(), 22 + 744);
  constexpr qint64 kWhole = 744, kListed = 616;  // 32 x 32 at 4 bits, mask included / left out
  auto oneImage = [&](qint64 listed) {
    QByteArray cur = source.left(22);
    PutLE16(cur, 4, 1);
    PutLE32(cur, 14, listed);
    PutLE32(cur, 18, 22);
    return cur + source.mid(GetLE32(reinterpret_cast<const uint8_t*>(source.constData()) + 18), kWhole);
  };
  WriteAll(Home() + "/short.cur", oneImage(kListed));
  const QImage whole = IconFilePicture(oneImage(kWhole));
  ASSERT_FALSE(whole.isNull());
  int clear = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) clear += qAlpha(whole.pixel(x, y)) == 0;
  ASSERT_GT(clear, 0) << "the mask shows";
  EXPECT_EQ(IconFilePicture(oneImage(kListed)), whole);

  bool taken = false;
  FormAniRunner() = [&](FormAni& f) {
    f.Command1.at(1)->click();  // Insert
    dialogs.files.push_back(FileDialogResult{Home() + "/short.cur", 1});
    Click(f.Image2);
    taken = f.IconCanInsert[kExternalCell];
    f.Command1.at(9)->click();  // OK
    dialogs.files.push_back(FileDialogResult{Home() + "/built.ani", 1});
    f.Command1.at(6)->click();  // Save
    f.Command1.at(8)->click();
  };
  editor->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(taken);
  const auto ani = ParseAniFile(ReadAll(Home() + "/built.ani"));
  ASSERT_TRUE(ani);
  ASSERT_EQ(ani->frames.size(), 2u);
  const QByteArray& frame = ani->frames[1];
  EXPECT_EQ(IconFilePicture(frame), whole);
  EXPECT_EQ(GetLE32(reinterpret_cast<const uint8_t*>(frame.constData()) + 14), kWhole);
  const QString path = Home() + "/frame2.cur";
  WriteAll(path, frame);
  const QStringList pixels = ReadImagePixels(QStringLiteral("gdk"), path);
  ASSERT_EQ(pixels.size(), 32 * 32);
  int gdkClear = 0;
  for (const QString& p : pixels) gdkClear += p.endsWith("00");
  EXPECT_EQ(gdkClear, clear);
}

TEST_F(Builder, NewDuplicateDeleteAndClosingWithNoFrames) {
  MakeAnimation(0);
  // A 32-bit slot whose alpha picture is opaque everywhere.
  W().Icon().BitCount = 32;
  W().Pic_TempXP = Picture(32, 32, RGB(0, 0, 0));
  FormAni& f = Open();
  EXPECT_FALSE(f.Command1.at(3)->isEnabled());
  f.Command1.at(2)->click();  // New on an empty animation
  IconRecord& ic = W().Icon();
  EXPECT_EQ(ic.AniFrames, 1);
  EXPECT_EQ(ic.AniFrame, 1);
  const QImage blank = IconFilePicture(FrameFile(1));
  ASSERT_FALSE(blank.isNull());
  bool clear = true;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) clear &= qAlpha(blank.pixel(x, y)) == 0;
  EXPECT_TRUE(clear) << "a new frame is fully transparent";
  EXPECT_EQ(W().Pic_TempXP.Point(3, 3), RGB(0, 0, 0)) << "the slot's own alpha is kept";
  W().Icon().BitCount = 24;
  EXPECT_TRUE(f.Command1.at(6)->isEnabled());

  MakeAnimation(3);
  form.reset();
  FormAni& g = Open();
  Click(g.ImageAni[2]);
  g.Command1.at(3)->click();  // Duplicate frame 3 of 3
  EXPECT_EQ(ReadAll(FrameFile(4)), ReadAll(FrameFile(3)));
  EXPECT_EQ(ic.AniFrames, 4);
  EXPECT_EQ(ic.AniFrame, 3);

  // No to the question changes nothing; deleting every frame disables
  // Duplicate, Delete, Edit and Save.
  prompter.answers = {MsgResult::No};
  g.Command1.at(4)->click();
  EXPECT_EQ(ic.AniFrames, 4);
  for (int k = 0; k < 4; ++k) {
    prompter.answers = {MsgResult::Yes};
    g.Command1.at(4)->click();
  }
  EXPECT_EQ(ic.AniFrames, 0);
  EXPECT_EQ(ic.AniFrame, 0);
  for (int i = 3; i <= 6; ++i) EXPECT_FALSE(g.Command1.at(i)->isEnabled()) << i;
  EXPECT_TRUE(g.Command1.at(2)->isEnabled());
  // Closing opens no frame: no "File not found.".
  prompter.shown.clear();
  g.Command1.at(8)->click();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(AniEditing);
}

TEST_F(Builder, ArrowsMoveTheFrameWithItsDelayAndThePointerFollows) {
  MakeAnimation(6, {1, 2, 3, 4, 20, 8});
  const QByteArray five = ReadAll(FrameFile(5)), six = ReadAll(FrameFile(6));
  // What writes of the store that a kill cut short left behind; a file of
  // someone else's stays.
  const QStringList leftovers{"temp", "Frames.dat.partial", ".glyphora-Ab12Cd", "Frame-99.ico"};
  for (const QString& name : leftovers) WriteAll(Folder() + "/" + name, "x");
  WriteAll(Folder() + "/notes.txt", "mine");
  ScreenMetrics::InjectPointer(QPoint(300, 200));
  FormAni& f = Open();
  Click(f.ImageAni[4]);
  W().File().Changed = kFalse;
  Click(f.ImageCur[1]);
  EXPECT_EQ(W().Icon().AniFrame, 6);
  EXPECT_EQ(ReadAll(FrameFile(6)), five);
  EXPECT_EQ(ReadAll(FrameFile(5)), six);
  EXPECT_EQ(Delay(5), 8);
  EXPECT_EQ(Delay(6), 20);
  for (const QString& name : leftovers) EXPECT_FALSE(QFile::exists(Folder() + "/" + name)) << name.toStdString();
  EXPECT_TRUE(QFile::exists(Folder() + "/notes.txt"));
  EXPECT_EQ(ScreenMetrics::PointerPos(), QPoint(335, 200));
  EXPECT_TRUE(W().File().Changed) << "a moved frame is a change to save";
  EXPECT_TRUE(f.CellRaised(f.ImageAni[5]));
  // Right at the last frame and left at the strip's first cell beep.
  Click(f.ImageCur[1]);
  EXPECT_EQ(prompter.beeps, 1);
  Click(f.ImageAni[0]);
  Click(f.ImageCur[0]);
  EXPECT_EQ(prompter.beeps, 2);
  EXPECT_EQ(ScreenMetrics::PointerPos(), QPoint(335, 200));
  // Left from frame 2.
  Click(f.ImageAni[1]);
  Click(f.ImageCur[0]);
  EXPECT_EQ(W().Icon().AniFrame, 1);
  EXPECT_EQ(Delay(1), 2);
  EXPECT_EQ(ScreenMetrics::PointerPos(), QPoint(300, 200));
}

// The store's list cannot be written (an I/O error): every frame operation
// says, once and each time, what it did not do and why, naming the folder,
// and leaves the frames, their files and the flag as they were; a refused
// move does not beep; once the list can be written, the operation works.
TEST_F(Builder, AFrameOperationWhoseListCannotBeWrittenSaysSoAndChangesNothing) {
  MakeAnimation(3);
  FormAni& f = Open();
  Click(f.ImageAni[1]);
  W().File().Changed = kFalse;
  std::vector<QByteArray> before;
  for (int k = 1; k <= 3; ++k) before.push_back(ReadAll(FrameFile(k)));
  SetScratchFault([](const QString& path) { return path.endsWith("/Frames.dat") ? EIO : 0; });
  struct Op {
    const char* name;
    std::function<void()> run;
    const char* notDone;
  };
  const std::vector<Op> ops{{"move right", [&] { Click(f.ImageCur[1]); }, "The frame was not moved"},
                            {"move left", [&] { Click(f.ImageCur[0]); }, "The frame was not moved"},
                            {"new", [&] { f.Command1.at(2)->click(); }, "The frame was not inserted"},
                            {"duplicate", [&] { f.Command1.at(3)->click(); }, "The frame was not inserted"},
                            {"delete",
                             [&] {
                               prompter.answers = {MsgResult::Yes};
                               f.Command1.at(4)->click();
                             },
                             "The frame was not deleted"},
                            {"delay",
                             [&] {
                               f.TextDelay->setText("33");
                               Click(f.ImageAni[0]);
                               Click(f.ImageAni[1]);
                             },
                             "The frame's delay was not changed"}};
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    prompter.shown.clear();
    op.run();
    QApplication::processEvents();
    ASSERT_FALSE(prompter.shown.empty()) << "failed unsaid";
    EXPECT_EQ(prompter.shown.back().text, QString::fromLatin1(op.notDone) +
                                              ": the animation's frames cannot be written in " + Folder() +
                                              ": Input/output error.");
    EXPECT_EQ(prompter.shown.size(), std::string(op.name) == "delete" ? 2u : 1u) << "said more than once";
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_EQ(Delay(2), 10) << "the delay box kept a delay the store did not";
    EXPECT_EQ(W().Icon().AniFrames, 3);
    EXPECT_EQ(W().Icon().AniFrame, 2);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(ReadAll(FrameFile(k)), before[static_cast<size_t>(k - 1)]) << k;
    EXPECT_FALSE(W().File().Changed);
  }
  SetScratchFault(nullptr);
  prompter.shown.clear();
  Click(f.ImageCur[1]);
  EXPECT_EQ(W().Icon().AniFrame, 3);
  EXPECT_EQ(ReadAll(FrameFile(3)), before[1]);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Builder, DoubleClickOnACellEditsThatFrame) {
  MakeAnimation(3);
  FormAni& f = Open();
  Click(f.ImageAni[2], true);
  EXPECT_FALSE(AniEditing);
  EXPECT_EQ(W().Icon().AniFrame, 3);
  EXPECT_EQ(W().Pic_Image.Point(4, 4), FrameColour(3));
  EXPECT_EQ(W().File().FileName, "walk.ani");
}

}  // namespace
}  // namespace gly
