// The undo store: level files, the index in IconFileList.src, the skip rule,
// Undo and Redo, the counters, the 100-level limit, KILL and Options.cfg.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <functional>
#include <unistd.h>

#include "Outside.h"
#include "ProgramRun.h"
#include "UndoTestKit.h"
#include "document/AniEditState.h"
#include "document/Caption.h"
#include "document/SettingsRecords.h"
#include "document/ShownSlots.h"
#include "document/SlotRecord.h"
#include "document/UndoSource.h"
#include "document/WorkingWrites.h"
#include "canvas/CanvasRedrawCalls.h"
#include "colour/ColourPanelCalls.h"
#include "commands/ControlRefresh.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

class UndoStore : public ::testing::Test {
 protected:
  void SetUp() override { StartUndoRun(); }
  void TearDown() override {
    SetWindowCaptionHooks(nullptr, nullptr);
    AniEditing = false;
    UndoSuspended = false;
    TextBlockState = 0;
  }
  static int Cur() { return UndoState[W().CurIndex].CurLevel; }
  static int Top() { return UndoState[W().CurIndex].TopLevel; }
  static QString Label(int i) { return EditUndoView().LabelUndo[i]; }
  static bool LevelExists(int slot, int level) {
    return QFileInfo::exists(UndoBaseName(slot, level) + "-Img.bmp");
  }
  static Picture LevelPicture(int slot, int level) {
    Picture p;
    LoadBmpInto(UndoBaseName(slot, level) + "-Img.bmp", p);
    return p;
  }
};

TEST_F(UndoStore, LevelFilesAreNamedBySlotAndLevelAndHoldThePicturesAndPalette) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  W().CurIndex = 3;
  SetIconShape(16, 16, 24);
  PaintState(7);
  W().Palette()[18] = RGB(1, 2, 3);
  W().Palette()[19] = -1;
  W().Icon().ColorsUsed = 2;
  const Snap before = TakeSnap();
  SaveGetUndo("save", false, false);  // the mode word in any case

  const QString base = Home() + "/UndoTemp/3-1";
  EXPECT_EQ(UndoBaseName(3, 1), base);
  ASSERT_TRUE(QFileInfo::exists(base + "-Img.bmp"));
  ASSERT_TRUE(QFileInfo::exists(base + "-Msk.bmp"));
  EXPECT_FALSE(QFileInfo::exists(base + "-Alp.bmp")) << "no alpha for a 24-bit icon";
  EXPECT_EQ(ReadBmp(base + "-Img.bmp").value(), before.img);
  EXPECT_EQ(ReadBmp(base + "-Msk.bmp").value(), before.msk);
  EXPECT_EQ(W().ImageUndoImage.Image(), before.img);
  EXPECT_EQ(W().ImageUndoMask.Image(), before.msk);

  const QByteArray pal = FileBytes(base + ".pal");
  ASSERT_EQ(pal.size(), 1100);
  EXPECT_EQ(pal.mid(4 * 18, 4), QByteArray("\x01\x02\x03\x00", 4));
  EXPECT_EQ(pal.mid(4 * 19, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
  EXPECT_EQ(pal.mid(4 * 2, 4), QByteArray("\x00\x00\x00\x00", 4)) << "standard colour 0 (black)";
  EXPECT_EQ(pal.mid(4 * 17, 4), QByteArray("\xFF\xFF\xFF\x00", 4)) << "standard colour 15 (white)";
  EXPECT_EQ(pal.mid(1096, 4), QByteArray("\x02\x00\x00\x00", 4));

  // The level pictures are ordinary BMP files for an outside reader too.
  QString out;
  ASSERT_EQ(RunProgram(Python3(), {"-c",
                                      "import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                      "print(im.format, im.size, im.getpixel((1, 0)))",
                                      base + "-Img.bmp"},
                       &out),
            0)
      << out.toStdString();
  const Rgb c = W().Pic_Image.Point(1, 0);
  EXPECT_EQ(out.trimmed(), QString("BMP (16, 16) (%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg(c >> 16));
}

TEST_F(UndoStore, ThirtyTwoBitLevelsKeepTheAlphaUnderOneSpelling) {
  W().CurIndex = 1;
  SetIconShape(8, 8, 32);
  PaintState(3);
  SaveGetUndo("SAVE", false, false);
  EXPECT_EQ(GetAlphaUndoFileName(), Home() + "/UndoTemp/1-1-Alp.bmp");
  EXPECT_EQ(ReadBmp(GetAlphaUndoFileName()).value(), W().Pic_TempXP.Image());
}

TEST_F(UndoStore, IndexHoldsMarkerStateAndLevelRecordsAtTheirPositions) {
  W().CurIndex = 3;
  SetIconShape(48, 40, 8);
  PaintState(1);
  SaveGetUndo("SAVE", false, false);
  PaintState(2);
  SaveGetUndo("SAVE", false, false);

  EXPECT_EQ(IndexBytes(2590, 4), QByteArray("SAVE"));
  // State of slot 3 at 2601 + 30: CurLevel 2, TopLevel 2; the menu flags are
  // those the first level left (Undo on, Redo off); LevelsSaved True.
  EXPECT_EQ(IndexBytes(2631, 8), QByteArray("\x02\x02\xFF\xFF\x00\x00\xFF\xFF", 8));
  // Level 2 of slot 3 at 2801 + 6 x (2 + 101 x 3): 8 bits, 48 x 40.
  EXPECT_EQ(IndexBytes(2801 + 6 * (2 + 303), 6), QByteArray("\x08\x00\x30\x00\x28\x00", 6));
  EXPECT_EQ((UndoLevel[2][3] == UndoLevelRecord{8, 48, 40}), true);

  // The record-only level 0 (an icon just opened) goes to 2801 + 606 x slot
  // and nothing else changes.
  SetIconShape(32, 16, 24);
  W().EditedSinceUndo[3] = kTrue;
  SaveGetUndo("SAVE", false, true);
  EXPECT_EQ(IndexBytes(2801 + 606 * 3, 6), QByteArray("\x18\x00\x20\x00\x10\x00", 6));
  EXPECT_EQ(Cur(), 2);
  EXPECT_FALSE(LevelExists(3, 3));
  EXPECT_EQ(W().EditedSinceUndo[3], kTrue);
}

TEST_F(UndoStore, SaveWithoutAnEditIsSkippedOnlyFromLevelTwoOn) {
  SetIconShape(4, 4, 24);
  SaveGetUndo("SAVE", false, false);  // level 0 -> 1: never skipped
  EXPECT_EQ(Cur(), 1);
  SaveGetUndo("SAVE", false, false);  // level 1, nothing edited: still a level
  EXPECT_EQ(Cur(), 2);
  EXPECT_TRUE(LevelExists(0, 2));
  SaveGetUndo("SAVE", false, false);  // level 2, nothing edited: skipped
  EXPECT_EQ(Cur(), 2);
  EXPECT_FALSE(LevelExists(0, 3));
  PaintState(1);
  SaveGetUndo("SAVE", false, false);
  EXPECT_EQ(Cur(), 3);
  EXPECT_EQ(W().EditedSinceUndo[0], kFalse);
}

TEST_F(UndoStore, NothingHappensWhileAnAnimationIsBuiltOrASizeChangeRuns) {
  SetIconShape(4, 4, 24);
  AniEditing = true;
  SaveGetUndo("SAVE", false, false);
  AniEditing = false;
  UndoSuspended = true;
  SaveGetUndo("SAVE", false, false);
  UndoSuspended = false;
  EXPECT_EQ(Top(), 0);
  EXPECT_FALSE(QFileInfo::exists(Home() + "/UndoTemp/0-1-Img.bmp"));
}

TEST_F(UndoStore, CounterTexts) {
  struct Case {
    int cur, top;
    bool undo, redo;
    const char* undoText;
    const char* redoText;
  };
  const Case cases[] = {
      {0, 0, false, false, "Undo: 00", "Redo: 00"},  {1, 1, true, false, "Undo: 01", "Redo: 00"},
      {6, 6, true, false, "Undo: 05", "Redo: 00"},   {3, 40, true, true, "Undo: 02", "Redo: 37"},
      {12, 40, true, true, "Undo: 11", "Redo: 28"},  {100, 101, true, true, "Undo: 99", "Redo: 01"},
      {21, 21, true, false, "Undo: 20", "Redo: 00"}, {5, 9, false, true, "Undo: 00", "Redo: 04"},
  };
  for (const Case& c : cases) {
    UndoState[0] = {static_cast<uint8_t>(c.cur), static_cast<uint8_t>(c.top), VbBool(c.undo), VbBool(c.redo), kTrue};
    ShowUndoRedoCount();
    EXPECT_EQ(Label(0), c.undoText) << c.cur << "/" << c.top;
    EXPECT_EQ(Label(1), c.redoText) << c.cur << "/" << c.top;
  }
}

TEST_F(UndoStore, UndoAfterTwoEditsAndRedoBack) {
  SetIconShape(16, 16, 24);
  PaintState(0);
  const Snap s0 = TakeSnap();
  EditTo(1);  // level 1 = s0
  const Snap s1 = TakeSnap();
  EditTo(2);  // level 2 = s1
  const Snap s2 = TakeSnap();

  EditUndo();  // level 3 = s2, back to level 2
  EXPECT_EQ(Cur(), 2);
  EXPECT_EQ(Top(), 3);
  EXPECT_TRUE(SameSnap(s1, TakeSnap()));
  EXPECT_EQ(Label(0), "Undo: 01");
  EXPECT_EQ(Label(1), "Redo: 01");
  EXPECT_TRUE(EditUndoView().UndoItem);
  EXPECT_TRUE(EditUndoView().RedoItem);
  EXPECT_EQ(W().ImageImageTemp[0].Image(), s1.img) << "the slot's store follows the level";

  EditUndo();
  EXPECT_EQ(Cur(), 1);
  EXPECT_TRUE(SameSnap(s0, TakeSnap()));
  EXPECT_FALSE(EditUndoView().UndoItem) << "level 1 is the last one back";
  EXPECT_EQ(Label(0), "Undo: 00");
  EXPECT_EQ(Label(1), "Redo: 02");
  SaveGetUndo("GET", false, false);  // Undo at level 1: nothing
  EXPECT_EQ(Cur(), 1);
  EXPECT_TRUE(SameSnap(s0, TakeSnap()));

  EditRedo();
  EditRedo();
  EXPECT_EQ(Cur(), 3);
  EXPECT_TRUE(SameSnap(s2, TakeSnap()));
  EXPECT_FALSE(EditUndoView().RedoItem);
  EditRedo();  // at the top: nothing
  EXPECT_EQ(Cur(), 3);
  EXPECT_TRUE(SameSnap(s2, TakeSnap()));
}

// What a level brings back of the file its picture belonged to, by what
// its record says and what is on disk now (the slot is b.ico when Undo
// runs).
TEST_F(UndoStore, ALevelBringsItsFileBackOnlyWhileItIsThatFilesPicture) {
  struct Case {
    const char* name;
    const char* levelName;  // the slot's name when the level is taken
    uint8_t levelKind;
    bool removeFile;    // the level's file is gone by the Undo
    bool removeRecord;  // the level's record is gone (or never was)
    const char* wantName;
    uint8_t wantKind;
  };
  const Case cases[] = {
      {"named icon", "a.ico", 0, false, false, "a.ico", 0},
      {"named cursor", "c.cur", 1, false, false, "c.cur", 1},
      {"file gone", "a.ico", 0, true, false, "Untitled", 0},
      {"no record", "a.ico", 0, false, true, "Untitled", 0},
      {"untitled", "Untitled", 0, false, false, "Untitled", 0},
      {"animation no longer held", "walk.ani", 2, false, false, "Untitled", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartUndoRun();
    Workspace& w = W();
    const QString folder = AppFolder() + "/";
    for (const char* f : {"a.ico", "b.ico", "c.cur", "walk.ani"}) {
      QFile file(folder + f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SetIconShape(16, 16, 24);
    PaintState(0);
    w.File().FileName = QString::fromLatin1(c.levelName);
    w.File().FilePath = folder;
    w.Icon().Kind = c.levelKind;
    EditTo(1);  // level 1: the picture of c.levelName
    const QString record = UndoBaseName(0, 1) + "-Src.dat";
    ASSERT_TRUE(QFileInfo::exists(record));
    w.File().FileName = QStringLiteral("b.ico");  // opened over it
    w.Icon().Kind = 0;
    w.File().Changed = 0;
    if (c.removeFile) QFile::remove(folder + c.levelName);
    if (c.removeRecord) QFile::remove(record);
    EditUndo();
    EXPECT_EQ(Cur(), 1);
    EXPECT_EQ(w.File().FileName, c.wantName);
    EXPECT_EQ(w.Icon().Kind, c.wantKind);
    EXPECT_NE(w.File().Changed, 0) << "a picture under another name counts as changed";
    EXPECT_EQ(SlotListPath[0], QString(c.wantName) == "Untitled" ? QString() : folder + c.wantName);
    EXPECT_TRUE(WindowCaption().endsWith(QString(c.wantName) == "Untitled" ? QString(" - Untitled")
                                                                            : " - " + folder + c.wantName));
  }
}

// A cursor's level gives its hot spot back, from a record as it is written
// now or as older levels wrote it ("SRC1": no frame, no digest); a level
// kept without a record tells none, and the hot spot stays as it is.
TEST_F(UndoStore, ACursorsLevelGivesBackItsHotSpotFromEveryRecordItHas) {
  struct Case {
    const char* name;
    std::function<QByteArray(const QByteArray&)> record;  // from the one written; empty: none
    QString want;
  };
  // The record an older level has: its first 32 bytes and its names.
  const auto older = [](const QByteArray& now) {
    QByteArray b = "SRC1" + now.mid(4, 28);
    int at = 40;
    for (int k = 0; k < 3; ++k) {
      const int n = static_cast<uint8_t>(now[at]) | static_cast<uint8_t>(now[at + 1]) << 8;
      b += now.mid(at, 2 + n);
      at += 2 + n;
    }
    return b;
  };
  const Case cases[] = {
      {"as written", [](const QByteArray& now) { return now; }, "7 8"},
      {"an older level's", older, "7 8"},
      {"none", [](const QByteArray&) { return QByteArray(); }, "1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartUndoRun();
    Workspace& w = W();
    const QString folder = AppFolder() + "/";
    QFile file(folder + "c.cur");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    SetIconShape(16, 16, 24);
    PaintState(0);
    w.File().FileName = QStringLiteral("c.cur");
    w.File().FilePath = folder;
    w.Icon().Kind = 1;
    w.Icon().HotSpotX = 7;
    w.Icon().HotSpotY = 8;
    EditTo(1);  // level 1: the cursor with its hot spot at (7, 8)
    const QString record = UndoBaseName(0, 1) + "-Src.dat";
    const QByteArray made = c.record(FileBytes(record));
    if (made.isEmpty()) {
      ASSERT_TRUE(QFile::remove(record));
    } else {
      ASSERT_TRUE(ParseUndoSource(made));
      WriteFileBytes(record, made);
    }
    w.Icon().HotSpotX = 1;
    w.Icon().HotSpotY = 2;
    EditUndo();
    ASSERT_EQ(Cur(), 1);
    EXPECT_EQ(QStringLiteral("%1 %2").arg(w.Icon().HotSpotX).arg(w.Icon().HotSpotY).toStdString(),
              c.want.toStdString());
    EXPECT_EQ(w.Icon().Kind, 1);
  }
}

TEST(UndoSourceRecord, ReadsBackWholeAndADamagedRecordAsNone) {
  UndoSource s;
  s.File.FileName = QStringLiteral("smile.ico");
  s.File.FilePath = QStringLiteral("/home/u/Pictures/ä/");
  s.File.Changed = 1;
  s.Kind = 1;
  s.HotSpotX = 5;
  s.HotSpotY = 200;
  s.Source = {1, QStringLiteral("/home/u/lib.icl"), 4711, 744, 32, 32, 8};
  s.AniStore = 0x123456789abcdefLL;
  s.AniFrame = 0x7edcba987654321LL;
  s.Seen = ContentOfFile(QCoreApplication::applicationFilePath());
  ASSERT_TRUE(s.Seen.known());
  s.Document = -0x1122334455667788LL;
  const QByteArray b = EncodeUndoSource(s);
  const auto back = ParseUndoSource(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->File.FileName, s.File.FileName);
  EXPECT_EQ(back->File.FilePath, s.File.FilePath);
  EXPECT_NE(back->File.Changed, 0);
  EXPECT_EQ(back->Kind, 1);
  EXPECT_EQ(back->HotSpotY, 200);
  EXPECT_EQ(back->Source.SourcePath, s.Source.SourcePath);
  EXPECT_EQ(back->Source.Position, 4711);
  EXPECT_EQ(back->AniStore, 0x123456789abcdefLL);
  EXPECT_EQ(back->AniFrame, 0x7edcba987654321LL);
  EXPECT_EQ(back->Seen, s.Seen);
  EXPECT_EQ(back->Document, s.Document);
  for (int n = 0; n < b.size(); ++n) EXPECT_FALSE(ParseUndoSource(b.left(n))) << "cut to " << n;
  QByteArray longName = b;
  longName[40] = '\xff';
  longName[41] = '\x7f';  // a name longer than the record
  EXPECT_FALSE(ParseUndoSource(longName));
  QByteArray kind = b;
  kind[4] = 3;
  EXPECT_FALSE(ParseUndoSource(kind));
  EXPECT_FALSE(ParseUndoSource("SRC5" + b.mid(4)));
  // A level of an older run, written before levels kept which of the
  // slot's pictures they are of: none known.
  const auto noDocument = ParseUndoSource("SRC3" + b.mid(4, b.size() - 4 - 8));
  ASSERT_TRUE(noDocument);
  EXPECT_EQ(noDocument->Seen, s.Seen);
  EXPECT_EQ(noDocument->Document, 0);
  // And before they kept what their slot had seen of the file: nothing
  // known of it.
  const int tail = 10 + static_cast<int>(s.Seen.digest.size()) + 8;
  const auto unseen = ParseUndoSource("SRC2" + b.mid(4, b.size() - 4 - tail));
  ASSERT_TRUE(unseen);
  EXPECT_EQ(unseen->Source.SourcePath, s.Source.SourcePath);
  EXPECT_FALSE(unseen->Seen.known());
  // And before levels kept their frame.
  const auto older = ParseUndoSource("SRC1" + b.mid(4, 28) + b.mid(40));
  ASSERT_TRUE(older);
  EXPECT_EQ(older->File.FileName, s.File.FileName);
  EXPECT_EQ(older->AniStore, 0x123456789abcdefLL);
  EXPECT_EQ(older->AniFrame, 0);
}

TEST_F(UndoStore, UndoWithoutLevelsDoesNothing) {
  SetIconShape(4, 4, 24);
  PaintState(1);
  const Snap s = TakeSnap();
  SaveGetUndo("GET", false, false);
  EXPECT_EQ(Top(), 0);
  EXPECT_TRUE(SameSnap(s, TakeSnap()));
  EXPECT_FALSE(EditUndoView().UndoItem);
}

TEST_F(UndoStore, NewLevelAfterTwoUndosBecomesTheTop) {
  SetIconShape(4, 4, 24);
  for (int i = 1; i <= 5; ++i) EditTo(i);  // levels 1..5
  ASSERT_EQ(Cur(), 5);
  SaveGetUndo("GET", false, false);
  SaveGetUndo("GET", false, false);
  ASSERT_EQ(Cur(), 3);
  PaintState(50);
  SaveGetUndo("SAVE", false, false);
  EXPECT_EQ(Cur(), 4);
  EXPECT_EQ(Top(), 4);
  EXPECT_FALSE(EditUndoView().RedoItem);
  EXPECT_EQ(Label(1), "Redo: 00");
}

TEST_F(UndoStore, UndoRestoresSizeDepthPaletteAndAlpha) {
  SetIconShape(48, 48, 8);
  PaintState(1);
  const Snap small = TakeSnap();
  EditTo(2);  // level 1 = small
  SetIconShape(256, 256, 32);
  PaintState(3);
  const Snap big = TakeSnap();
  const int layoutsBefore = ColorPaletteLayouts();

  EditUndo();
  EXPECT_TRUE(SameSnap(small, TakeSnap()));
  EXPECT_EQ(CurrentComboSelection().size, 3) << "48 x 48";
  EXPECT_EQ(CurrentComboSelection().color, 2) << "8 bits";
  EXPECT_GT(ColorPaletteLayouts(), layoutsBefore);
  EXPECT_FALSE(SizeSetByCode);
  EXPECT_FALSE(ForceFrameRedraw);

  EditRedo();
  EXPECT_TRUE(SameSnap(big, TakeSnap()));
  EXPECT_EQ(CurrentComboSelection().size, 7) << "Vista";
  EXPECT_EQ(ReadBmp(AlphaFileName(0)).value(), big.alp) << "the slot's alpha file follows the level";
  EXPECT_EQ(W().Imag_XpCopy[1].Image(), big.alp);
}

TEST_F(UndoStore, AMissingOrDamagedLevelStaysWhereItIsAndSaysSo) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"picture gone", [] { QFile::remove(UndoBaseName(0, 3) + "-Img.bmp"); }},
      {"mask cut short", [] {
         QFile f(UndoBaseName(0, 3) + "-Msk.bmp");
         f.open(QIODevice::ReadWrite);
         f.resize(100);
       }},
      {"alpha gone", [] { QFile::remove(UndoBaseName(0, 3) + "-Alp.bmp"); }},
  };
  for (const Case& c : cases) {
    StartUndoRun();
    SetIconShape(8, 8, 32);
    for (int i = 1; i <= 3; ++i) EditTo(i);
    EditTo(4);  // levels 1..4 hold states 0..3; the icon shows state 4
    const Snap current = TakeSnap();
    // The first Undo keeps state 4 as level 5 and goes to level 4; the next
    // one needs level 3.
    EditUndo();
    ASSERT_EQ(Cur(), 4);
    const Snap atFour = TakeSnap();
    c.spoil();
    prompter.shown.clear();
    EditUndo();
    EXPECT_EQ(Cur(), 4) << c.what;
    EXPECT_TRUE(SameSnap(atFour, TakeSnap())) << c.what;
    ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
    EXPECT_EQ(prompter.shown[0].text, kLevelMissingNotice);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Label(0), "Undo: 03") << "the counter did not move over nothing";
    EXPECT_EQ(Label(1), "Redo: 01");
    EditRedo();
    EXPECT_TRUE(SameSnap(current, TakeSnap())) << c.what;
  }
}

TEST_F(UndoStore, RedoAfterAnEditSinceTheUndoKeepsTheEdit) {
  SetIconShape(8, 8, 24);
  for (int i = 1; i <= 4; ++i) EditTo(i);
  EditUndo();
  EditUndo();  // level 3; levels up to 5 above
  ASSERT_EQ(Cur(), 3);
  EditTo(40);  // no new level (nothing changed since level 3), then the edit
  const Snap edited = TakeSnap();
  EditRedo();
  EXPECT_TRUE(SameSnap(edited, TakeSnap())) << "Redo must not throw the edit away";
  EXPECT_FALSE(EditUndoView().RedoItem);
  EXPECT_EQ(Top(), 3);
  // The edit then becomes a level like any other.
  EditUndo();
  EXPECT_EQ(Cur(), 3);
  EditRedo();
  EXPECT_TRUE(SameSnap(edited, TakeSnap()));
}

TEST_F(UndoStore, UndoWhileATextBlockFloatsDropsTheBlockFirst) {
  SetIconShape(8, 8, 24);
  EditTo(1);
  EditTo(2);
  const int level = Cur();
  TextBlockState = 1;
  W().SelMoving = kTrue;
  W().PasteOn = kTrue;
  W().SelActive = kTrue;
  W().SelX1 = 5;
  W().SelX2 = 9;
  SaveGetUndo("GET", false, false);
  EXPECT_EQ(Cur(), level);
  EXPECT_EQ(TextBlockState, 0);
  EXPECT_EQ(W().SelMoving, kFalse);
  EXPECT_EQ(W().PasteOn, kFalse);
  EXPECT_EQ(W().SelActive, kFalse);
  EXPECT_EQ(W().SelX1, 0);
  EXPECT_EQ(W().SelX2, 0);
  SaveGetUndo("GET", false, false);
  EXPECT_EQ(Cur(), level - 1);
}

// Fills a small icon's 100 levels; level k has its own size, depth, pictures
// and palette, so that every move can be checked.
std::vector<Snap> FillHundredLevels() {
  std::vector<Snap> levels(101);
  for (int k = 1; k <= 100; ++k) {
    SetIconShape(2 + k % 5, 3 + k % 3, k % 2 ? 32 : 24);
    PaintState(k);
    levels[k] = TakeSnap();
    SaveGetUndo("SAVE", false, false);
  }
  return levels;
}

Snap LevelContent(int slot, int level) {
  Snap s;
  const UndoLevelRecord r = UndoLevel[level][slot];
  s.BitCount = r.BitCount;
  s.Width = r.Width;
  s.Height = r.Height;
  const QString base = UndoBaseName(slot, level);
  s.img = ReadBmp(base + "-Img.bmp").value_or(QImage());
  s.msk = ReadBmp(base + "-Msk.bmp").value_or(QImage());
  if (s.BitCount == 32) s.alp = ReadBmp(base + "-Alp.bmp").value_or(QImage());
  const QByteArray pal = FileBytes(base + ".pal");
  for (int k = 0; k < 274; ++k) s.pal.push_back(pal.size() == 1100 ? qFromLittleEndian<int32_t>(pal.constData() + 4 * k) : 0);
  s.colorsUsed = pal.size() == 1100 ? qFromLittleEndian<int32_t>(pal.constData() + 1096) : -1;
  return s;
}

TEST_F(UndoStore, HundredAndFirstLevelWithYesKeepsTheNewestTwentyAndTheNewLevel) {
  struct Case {
    bool automatic;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    StartUndoRun();
    ScriptedPrompter prompter;
    PrompterScope scope(prompter);
    std::vector<QString> captions;
    SetWindowCaptionHooks([&] { return captions.empty() ? QString("Glyphora Editor v6.10 : 1 - Untitled") : captions.back(); },
                          [&](const QString& t) { captions.push_back(t); });
    AutoDeleteUndo = c.automatic;
    prompter.answers = {MsgResult::Yes};
    const std::vector<Snap> old = FillHundredLevels();
    ASSERT_EQ(Cur(), 100);
    SetIconShape(5, 5, 32);
    PaintState(500);
    const Snap fresh = TakeSnap();
    SaveGetUndo("SAVE", false, false);

    if (c.automatic) {
      EXPECT_TRUE(prompter.shown.empty());
    } else {
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, kPruneQuestion);
      EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
      EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(prompter.shown[0].title, ApplicationTitle());
    }
    EXPECT_EQ(Cur(), 21);
    EXPECT_EQ(Top(), 21);
    for (int j = 1; j <= 20; ++j) EXPECT_TRUE(SameSnap(old[80 + j], LevelContent(0, j))) << "level " << j;
    EXPECT_TRUE(SameSnap(fresh, LevelContent(0, 21)));
    for (int k = 22; k <= 100; ++k) EXPECT_FALSE(LevelExists(0, k)) << k;
    EXPECT_EQ(Label(0), "Undo: 20");
    EXPECT_EQ(Label(1), "Redo: 00");

    const QString prefix = "Glyphora Editor v6.10 : 1 - ... Deleting old undo levels ";
    ASSERT_EQ(captions.size(), 7u);
    EXPECT_EQ(captions[0], prefix);
    EXPECT_EQ(captions[5], prefix + ".....");
    EXPECT_EQ(captions[6], "Glyphora Editor v6.10 : 1 - Untitled");
    // The moved records are in the index at once.
    for (int j = 1; j <= 21; ++j) {
      const QByteArray rec = IndexBytes(2801 + 6 * j, 6);
      const auto* p = reinterpret_cast<const uint8_t*>(rec.constData());
      EXPECT_EQ(GetLE16(p + 2), UndoLevel[j][0].Width) << j;
      EXPECT_EQ(GetLE16(p + 4), UndoLevel[j][0].Height) << j;
    }
    SetWindowCaptionHooks(nullptr, nullptr);
  }
}

TEST_F(UndoStore, HundredAndFirstLevelWithNoDropsOnlyTheOldest) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  std::vector<QString> captions;
  SetWindowCaptionHooks([] { return QString("Glyphora Editor v6.10 : 1 - Untitled"); },
                        [&](const QString& t) { captions.push_back(t); });
  AutoDeleteUndo = false;
  prompter.answers = {MsgResult::No};
  const std::vector<Snap> old = FillHundredLevels();
  SetIconShape(5, 5, 32);
  PaintState(500);
  const Snap fresh = TakeSnap();
  SaveGetUndo("SAVE", false, false);

  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(Cur(), 100);
  EXPECT_EQ(Top(), 100);
  for (int j = 1; j <= 99; ++j) ASSERT_TRUE(SameSnap(old[j + 1], LevelContent(0, j))) << "level " << j;
  EXPECT_TRUE(SameSnap(fresh, LevelContent(0, 100)));
  EXPECT_EQ(Label(0), "Undo: 99");
  EXPECT_EQ(Label(1), "Redo: 00");
  EXPECT_TRUE(captions.empty()) << "no caption text on this path";
  EXPECT_FALSE(W().ModalFormOpen);
}

TEST_F(UndoStore, KillMeansNoRestoreAndKillOverUndoFileDeletesEveryLevel) {
  SetIconShape(4, 4, 32);
  for (int i = 1; i <= 3; ++i) EditTo(i);
  W().CurIndex = 6;
  SetIconShape(4, 4, 24);
  EditTo(9);
  UndoIndexFile("KIll", 0, 9);
  EXPECT_EQ(IndexBytes(2590, 4), QByteArray("KILL"));
  EXPECT_EQ(IndexBytes(2601, 8), QByteArray(8, '\0'));
  EXPECT_EQ(IndexBytes(2801 + 6, 6), QByteArray(6, '\0'));
  KillOverUndoFile();
  EXPECT_TRUE(QDir(Home() + "/UndoTemp").entryList(QDir::Files).isEmpty());

  // The next run takes nothing back.
  CloseIconFileList();
  StartUndoRun();
  UndoIndexFile("Get", 0, 9);
  ResetUndoLevels(true, true);
  for (int s = 0; s < kSlots; ++s) EXPECT_EQ(UndoState[s].TopLevel, 0) << s;
  EXPECT_EQ(Label(0), "Undo: 00");
  EXPECT_EQ(Label(1), "Redo: 00");
  EXPECT_FALSE(EditUndoView().UndoItem);
  EXPECT_FALSE(EditUndoView().RedoItem);
}

// What a slot has seen of its file is kept with the undo levels: a later
// run's slot of that name may write over it.  The store reads back whole;
// one cut anywhere, or to nothing, reads as nothing seen; giving up the
// undo data forgets it, on disk too.
TEST_F(UndoStore, WhatASlotHasSeenOutlivesTheRunWithItsLevels) {
  const auto WriteFileBytes = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  const auto WholeFile = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QString file = Home() + "/seen.ico";
  WriteFileBytes(file, "the bytes the slot read");
  W().CurIndex = 3;
  W().File().FileName = "seen.ico";
  W().File().FilePath = Home() + "/";
  SlotSawOwnFileAs(3, ContentOfFile(file));
  const QString store = Home() + "/UndoTemp/3-Seen.dat";
  const QByteArray bytes = WholeFile(store);
  ASSERT_FALSE(bytes.isEmpty()) << "nothing kept";
  const auto back = ParseSlotSeen(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ(back->front().first, file);
  EXPECT_EQ(back->front().second, QList<FileContent>{ContentOfFile(file)});
  for (int n = 0; n < bytes.size(); ++n) EXPECT_FALSE(ParseSlotSeen(bytes.left(n))) << "cut to " << n;

  ResetSlotDocuments();  // the next run
  EXPECT_FALSE(SlotMayWriteOwnFile(3));
  ReadSlotsSeen();
  EXPECT_TRUE(SlotMayWriteOwnFile(3)) << "the next run forgot what the slot had seen";
  WriteFileBytes(file, "another program's bytes");
  EXPECT_FALSE(SlotMayWriteOwnFile(3));
  WriteFileBytes(file, "the bytes the slot read");

  WriteFileBytes(store, bytes.left(bytes.size() - 1));
  ResetSlotDocuments();
  ReadSlotsSeen();
  EXPECT_FALSE(SlotMayWriteOwnFile(3)) << "a store cut short still told something";

  WriteFileBytes(store, bytes);
  ReadSlotsSeen();
  ASSERT_TRUE(SlotMayWriteOwnFile(3));
  ForgetSlotsSeen();
  EXPECT_FALSE(SlotMayWriteOwnFile(3));
  EXPECT_FALSE(QFileInfo::exists(store));
}

// Where the slot's picture began outlives the run: its number is kept in
// UndoTemp/<slot>-Doc.dat and by every level taken of it, so that the
// restore of the next run finds the last level of the picture before.
// Without the file, or with one cut short (which is named), nothing tells
// where the picture began: the level the restore shows is its only one, of
// a number of its own.  The start keeps the numbers it restored.
TEST_F(UndoStore, WhereASlotsPictureBeganOutlivesTheRun) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  const QString store = Home() + "/UndoTemp/2-Doc.dat";
  struct Case {
    const char* what;
    std::function<void()> lose;
  };
  const Case cases[] = {
      {"as kept", nullptr},
      {"without its file", [&] { ASSERT_TRUE(QFile::remove(store)); }},
      {"with its file cut short", [&] {
         QByteArray b = FileBytes(store);
         b.truncate(7);
         WriteFileBytes(store, b);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* folder : {"LastShown", "UndoTemp"}) QDir(Home() + "/" + folder).removeRecursively();
    QFile::remove(Home() + "/IconFileList.src");
    StartProgram();
    Pic_Icons_MouseDown(2, 1, 0, 0, 0);
    EditCurrentSlot(1, 8, 8, 24);
    EditCurrentSlot(2, 8, 8, 24);
    SaveGetUndo("SAVE", false, false);  // the level of what an open replaces
    SlotDocumentBegins(2);
    const int64_t id = SlotDocumentId(2);
    MarkEditedSinceUndo();  // as an open leaves the slot
    EditCurrentSlot(3, 8, 8, 24);
    EditCurrentSlot(4, 8, 8, 24);
    ASSERT_EQ(Cur(), 5);
    ASSERT_EQ(SlotDocumentFirstLevel(2), 3);
    ASSERT_EQ(FileBytes(store).size(), 12) << "nothing kept";
    WriteShownSlots();
    EndWithoutExit();  // the run is killed

    if (c.lose) c.lose();
    prompter.shown.clear();
    prompter.answers = {MsgResult::Yes, MsgResult::Ok};
    StartProgram();
    ASSERT_FALSE(prompter.shown.empty());
    ASSERT_EQ(prompter.shown[0].text, kRestoreQuestion);
    EXPECT_EQ(prompter.shown.size() > 1 && prompter.shown[1].text.contains(store), std::string(c.what).ends_with("short"));
    Pic_Icons_MouseDown(2, 1, 0, 0, 0);
    const int shown = Cur();
    ASSERT_EQ(shown, 6) << "the restore keeps what the slot showed as a level of its own";
    if (!c.lose) {
      EXPECT_EQ(SlotDocumentId(2), id);
      EXPECT_EQ(SlotDocumentFirstLevel(2), 3);
    } else {
      EXPECT_NE(SlotDocumentId(2), id);
      EXPECT_EQ(SlotDocumentFirstLevel(2), shown - 1);
    }
    QByteArray kept = FileBytes(store);
    ASSERT_EQ(kept.size(), 12) << "the start keeps no number";
    EXPECT_EQ(qFromLittleEndian<qint64>(kept.constData() + 4), SlotDocumentId(2));
    EndWithoutExit();
  }
}

// The record of where a slot's picture began takes its name in one step:
// whatever still holds the old record (here a second link to it) keeps it
// whole, as a kill in the middle of the write would find it.
TEST_F(UndoStore, WhereAPictureBeganIsWrittenBesideItsRecordAndRenamedOverIt) {
  const QString store = Home() + "/UndoTemp/2-Doc.dat", link = Home() + "/UndoTemp/old-Doc.link";
  SlotDocumentBegins(2);
  const QByteArray before = FileBytes(store);
  ASSERT_EQ(before.size(), 12);
  ASSERT_EQ(::link(QFile::encodeName(store).constData(), QFile::encodeName(link).constData()), 0);
  SlotDocumentBegins(2);
  EXPECT_NE(FileBytes(store), before);
  EXPECT_EQ(FileBytes(link), before) << "the record was written in place";
}

TEST_F(UndoStore, KillOverUndoFileKeepsLevelsUpToTheTop) {
  SetIconShape(4, 4, 32);
  for (int i = 1; i <= 5; ++i) EditTo(i);
  EditUndo();
  EditUndo();
  PaintState(77);
  SaveGetUndo("SAVE", false, false);  // top is now 5; level 6 is stale
  ASSERT_EQ(Top(), 5);
  ASSERT_TRUE(LevelExists(0, 6));
  KillOverUndoFile();
  EXPECT_FALSE(LevelExists(0, 6));
  EXPECT_FALSE(QFileInfo::exists(UndoBaseName(0, 6) + "-Alp.bmp"));
  EXPECT_FALSE(QFileInfo::exists(UndoBaseName(0, 6) + ".pal"));
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(LevelExists(0, k)) << k;
}

TEST_F(UndoStore, KillOverUndoFileDeletesTheLevelNamesInAnyCaseAndNothingElse) {
  SetIconShape(4, 4, 32);
  for (int i = 1; i <= 3; ++i) EditTo(i);
  W().CurIndex = 4;
  SetIconShape(4, 4, 24);
  EditTo(7);  // slot 4: top 1
  const QString dir = Home() + "/UndoTemp/";
  struct Case {
    const char* name;
    bool gone;
  };
  const Case cases[] = {
      {"0-4-Img.bmp", true},      {"0-100-Src.dat", true},   {"0-7-IMG.BMP", true},   {"4-2.PAL", true},
      {"0-101-Img.bmp", false},   {"0-04-Img.bmp", false},   {"00-4-Img.bmp", false}, {"0-4-Img.bmp.bak", false},
      {"x0-4-Img.bmp", false},    {"4-1-Extra.bmp", false},  {"99-5-Img.bmp", false}, {"0-3-Img.BMP", false},
  };
  for (const Case& c : cases) {
    QFile f(dir + c.name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
  }
  KillOverUndoFile();
  for (const Case& c : cases) EXPECT_EQ(QFileInfo::exists(dir + c.name), !c.gone) << c.name;
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(LevelExists(0, k)) << k;
  EXPECT_TRUE(LevelExists(4, 1));
}

TEST_F(UndoStore, IndexGetTakesOnlySavedRecordsThatCameFurther) {
  SetIconShape(4, 4, 24);
  for (int i = 1; i <= 4; ++i) EditTo(i);  // slot 0: top 4
  W().CurIndex = 2;
  SetIconShape(4, 4, 24);
  EditTo(1);  // slot 2: top 1
  UndoIndexFile("SAVE", 0, 9);

  ResetUndoStore();
  UndoState[2].TopLevel = 3;  // came further than the stored one
  UndoIndexFile("GET", 0, 9);
  EXPECT_EQ(UndoState[0].TopLevel, 4);
  EXPECT_EQ(UndoState[0].CurLevel, 4);
  EXPECT_EQ(UndoState[2].TopLevel, 3) << "kept: it is ahead of the index";

  // A record without LevelsSaved is not taken.
  ResetUndoStore();
  IconFileList().WriteBytes(2601 + 6, QByteArray(2, '\0'));
  UndoIndexFile("GET", 0, 0);
  EXPECT_EQ(UndoState[0].TopLevel, 0);
}

TEST_F(UndoStore, ResetUndoLevelsFollowsTheSlot) {
  SetIconShape(4, 4, 24);
  for (int i = 1; i <= 3; ++i) EditTo(i);
  EditUndo();
  W().CurIndex = 5;
  ResetUndoLevels(false, false);
  EXPECT_FALSE(EditUndoView().UndoItem);
  EXPECT_EQ(Label(0), "Undo: 00");
  W().CurIndex = 0;
  ResetUndoLevels(false, false);
  EXPECT_TRUE(EditUndoView().UndoItem);
  EXPECT_TRUE(EditUndoView().RedoItem);
  EXPECT_EQ(Label(0), "Undo: 02");
  EXPECT_EQ(Label(1), "Redo: 01");
}

TEST_F(UndoStore, OptionsFile) {
  const QString path = AppFolder() + "/Options.cfg";
  for (const QByteArray& tiny : {QByteArray(), QByteArray("\x00", 1)}) {
    {
      QFile f(path);
      f.open(QIODevice::WriteOnly | QIODevice::Truncate);
      f.write(tiny);
    }
    AutoDeleteUndo = AutoSaveUndo = false;
    SetOptions(true);
    EXPECT_TRUE(AutoDeleteUndo);
    EXPECT_TRUE(AutoSaveUndo);
    EXPECT_EQ(FileBytes(path), tiny) << "reading never writes";
  }
  QFile::remove(path);
  SetOptions(true);
  EXPECT_TRUE(AutoDeleteUndo && AutoSaveUndo) << "a missing file";

  {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QByteArray("\xFF\xFF\x00\x00", 4));
  }
  SetOptions(true);
  EXPECT_TRUE(AutoDeleteUndo);
  EXPECT_FALSE(AutoSaveUndo);

  AutoDeleteUndo = false;
  AutoSaveUndo = true;
  SetOptions(false);
  EXPECT_EQ(FileBytes(path), QByteArray("\x00\x00\xFF\xFF", 4));
}

}  // namespace
}  // namespace gly
