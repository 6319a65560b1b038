// IconFileList.src: the slot entries and their markers, the last folders,
// the view record, the File menu's entry captions, and the start-up reading
// with the restore of a run that did not end properly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

#include "ProgramRun.h"
#include "WindowRun.h"
#include "commands/FileMenu.h"
#include "UndoTestKit.h"
#include "app/OpenIcon.h"
#include "iconfile/IconWriter.h"
#include "document/ShownSlots.h"
#include "document/WorkingWrites.h"
#include "document/SettingsRecords.h"
#include "app/Background.h"
#include "commands/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"

namespace gly {
namespace {

using namespace gly::test;

int16_t Le16(const QByteArray& b, int at) {
  return static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at));
}
int32_t Le32(const QByteArray& b, int at) {
  return static_cast<int32_t>(GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + at));
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }

  // Bytes of the settings file as it is on disk.
  static QByteArray Disk(int64_t pos, int count) { return WholeFile(IconFileListPath()).mid(pos - 1, count); }
  static QByteArray ViewBytes() { return Disk(kViewRecordPos, kViewRecordBytes); }
  // A settings file as a previous run left it: view record flags and the
  // undo marker.
  static void PreviousRun(int16_t closedProperly, int16_t runInProgress, const QByteArray& marker) {
    QByteArray b(2600, '\0');
    ViewSettings v;
    v.BackColorOn = kTrue;
    v.BackColor = RGB(1, 2, 3);
    v.ClosedProperly = closedProperly;
    v.RunInProgress = runInProgress;
    b.replace(kViewRecordPos - 1, kViewRecordBytes, v.ToBytes());
    b.replace(kUndoMarkerPos - 1, 4, marker);
    WriteFileBytes(IconFileListPath(), b);
  }
  static QString MakeFile(const QString& name, const QByteArray& bytes = "x") {
    const QString path = Home() + "/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFileBytes(path, bytes);
    return path;
  }

  ScriptedPrompter prompter;
  PrompterScope scope{prompter};
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultViewRecordAndAsksNothing) {
  StartProgram();
  EXPECT_TRUE(prompter.shown.empty());
  const QByteArray v = ViewBytes();
  ASSERT_EQ(v.size(), kViewRecordBytes);
  EXPECT_EQ(Le16(v, 0), 0) << "BackPictureOn";
  EXPECT_EQ(Le16(v, 2), -1) << "BackColorOn";
  EXPECT_EQ(Le32(v, 4), 20 + 60 * 256 + 120 * 65536) << "BackColor";
  EXPECT_EQ(Le16(v, 118), 0) << "ClosedProperly";
  EXPECT_EQ(Le16(v, 120), -1) << "RunInProgress";
  EXPECT_EQ(Disk(1, 2400), QByteArray(2400, '\0')) << "no slot entries, no last folders";
  EXPECT_EQ(PictureEdit00().BackColor, RGB(20, 60, 120));
  EXPECT_TRUE(PictureEdit00().Picture.isNull());
  EXPECT_TRUE(LastOpenFolder.isEmpty());
  EXPECT_TRUE(ViewMenuSkinItem().Enabled);
  EXPECT_FALSE(ViewMenuSkinItem().Checked);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(SlotMenu(n).Caption, QString("&%1 - Untitled").arg(n % 10));
    EXPECT_EQ(SlotListPath[n - 1], " Untitled");
  }
}

TEST_F(SettingsFile, ViewRecordFieldsSitAtTheirOffsetsAndReservedBytesSurvive) {
  QByteArray raw(kViewRecordBytes, '\0');
  for (int i = 0; i < kViewRecordBytes; ++i) raw[i] = static_cast<char>(i * 7 + 3);
  const ViewSettings v = ViewSettings::FromBytes(raw);
  EXPECT_EQ(v.ToBytes(), raw) << "read and written whole, padding and reserved fields as read";
  EXPECT_EQ(v.BackPictureOn, Le16(raw, 0));
  EXPECT_EQ(v.BackColorOn, Le16(raw, 2));
  EXPECT_EQ(v.BackColor, Le32(raw, 4));
  EXPECT_EQ(v.BackPicture, raw.mid(8, 50));
  EXPECT_EQ(v.SkinEnabled, Le16(raw, 58));
  EXPECT_EQ(v.ClosedProperly, Le16(raw, 118));
  EXPECT_EQ(v.RunInProgress, Le16(raw, 120));
  EXPECT_EQ(v.SkinStatusArea, Le16(raw, 122));

  // Through a whole run: only the two closing flags and the background
  // change; the reserved bytes 60..117 and SkinEnabled stay.
  ViewSettings prev = v;
  prev.ClosedProperly = kTrue;
  prev.RunInProgress = kFalse;
  prev.BackPictureOn = kFalse;
  prev.BackColorOn = kTrue;
  QByteArray file(2600, '\0');
  file.replace(kViewRecordPos - 1, kViewRecordBytes, prev.ToBytes());
  WriteFileBytes(IconFileListPath(), file);
  StartProgram();
  bool cancel = true;
  Form_Unload(cancel);
  const QByteArray after = ViewBytes();
  EXPECT_EQ(after.mid(58, 60), raw.mid(58, 60));
  EXPECT_EQ(after.mid(122, 2), raw.mid(122, 2));
  EXPECT_EQ(Le16(after, 118), -1);
  EXPECT_EQ(Le16(after, 120), 0);
}

TEST_F(SettingsFile, RestoreQuestionFollowsTheClosingFlagsAndTheUndoMarker) {
  struct Case {
    int16_t closed, running;
    QByteArray marker;
    bool asked;
  };
  const Case cases[] = {
      {kTrue, kFalse, "SAVE", false},                    // a normal exit
      {kFalse, kTrue, "SAVE", true},                     // killed while running
      {kFalse, kTrue, "KILL", false},                    // killed, undo data discarded before
      {kFalse, kTrue, QByteArray(4, '\0'), true},        // killed before any level
      {kFalse, kFalse, "SAVE", false},                   // a new file
      {kTrue, kTrue, "SAVE", false},                     // closed properly wins
  };
  for (const Case& c : cases) {
    PreviousRun(c.closed, c.running, c.marker);
    prompter.shown.clear();
    prompter.answers = {MsgResult::No};
    StartProgram();
    ASSERT_EQ(prompter.shown.size(), c.asked ? 1u : 0u) << c.closed << " " << c.running << " " << c.marker.constData();
    if (c.asked) {
      EXPECT_EQ(prompter.shown[0].text, "Glyphora Editor was not properly closed. Restore all icons?");
      EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
      EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(prompter.shown[0].title, ApplicationTitle());
    }
    const QByteArray v = ViewBytes();
    EXPECT_EQ(Le16(v, 118), 0) << "every start marks its run";
    EXPECT_EQ(Le16(v, 120), -1);
    EXPECT_EQ(PictureEdit00().BackColor, RGB(1, 2, 3)) << "the stored colour, not the default";
    EndWithoutExit();
  }
}

TEST_F(SettingsFile, EntryMarkersLeaveTheTailOfALongerEarlierPath) {
  StartProgram();
  const QString longPath = "/icons/a-rather-long-folder-name/star.ico";
  const QString shortPath = "/i/s.ico";
  GetMenuAndList(longPath, 2, false);
  GetMenuAndList(shortPath, 2, false);
  const QByteArray expect = (shortPath + "////").toLatin1() + (longPath + "////").toLatin1().mid(shortPath.size() + 4);
  EXPECT_EQ(Disk(SlotEntryPos(2), expect.size()), expect);
  EXPECT_EQ(Disk(SlotEntryPos(2) + expect.size(), 200 - expect.size()), QByteArray(200 - expect.size(), '\0'))
      << "not padded";
  EXPECT_EQ(ReadMarkedField(SlotEntryPos(2), 200, kFieldMarker), shortPath);
  EXPECT_TRUE(SlotMenu(2).Listed);
  EXPECT_EQ(SlotListPath[1], shortPath);
}

TEST_F(SettingsFile, SlotEntriesAreListedAgainAtTheNextStartWithoutCheckMarks) {
  const QString ico = MakeFile("icons/one.ico");
  const QString bmp = MakeFile("icons/two.bmp");
  StartProgram();
  GetMenuAndList(ico, 1, false);
  GetMenuAndList(bmp, 4, false);
  GetMenuAndList(Home() + "/icons/gone.ico", 10, false);
  EndWithoutExit();

  StartProgram();
  EXPECT_EQ(SlotMenu(1).Caption, EntryCaptionFor(1, ico));
  EXPECT_FALSE(SlotMenu(1).Listed) << "listed at start-up: not marked listed";
  EXPECT_EQ(SlotListPath[0], ico);
  EXPECT_EQ(SlotMenu(4).Caption, EntryCaptionFor(4, bmp)) << "a picture entry is still listed once";
  EXPECT_EQ(Disk(SlotEntryPos(4), 3), "///");
  EXPECT_EQ(SlotMenu(10).Caption, "&0 - Untitled") << "a missing file is not listed";
  EXPECT_EQ(SlotListPath[9], Home() + "/icons/gone.ico") << "Load All still knows it, to say it is gone";
  EXPECT_EQ(ReadMarkedField(SlotEntryPos(10), 200, kFieldMarker), Home() + "/icons/gone.ico") << "and stays";
  EndWithoutExit();

  StartProgram();
  EXPECT_EQ(SlotMenu(4).Caption, "&4 - Untitled") << "from the start after that, never again";
  EXPECT_EQ(SlotMenu(1).Caption, EntryCaptionFor(1, ico));
}

TEST_F(SettingsFile, EntryCaptionsShortenPathsLongerThanFortyCharacters) {
  struct Case {
    int n;
    QString path, caption;
  };
  const QString forty = "/home/user/icons/abcdefghijklmnopq/x.ico";  // 40 characters
  const QString fortyOne = "/home/user/icons/abcdefghijklmnopqr/x.ico";
  const QString noSlashLate = "/a/" + QString(34, 'n') + ".ico";  // 41, no "/" from the fourth on
  ASSERT_EQ(forty.size(), 40);
  ASSERT_EQ(fortyOne.size(), 41);
  ASSERT_EQ(noSlashLate.size(), 41);
  const Case cases[] = {
      {1, forty, "&1 - " + forty},
      {2, fortyOne, "&2 - /home/.../x.ico"},
      {3, noSlashLate, "&3 - " + noSlashLate},
      {9, "/x.ico", "&9 - /x.ico"},
      {10, "/y.ico", "&0 - /y.ico"},
      {10, "/Documents and Settings/me/My Documents/icons/star.ico", "&0 - /Documents and Settings/.../star.ico"},
  };
  StartProgram();
  for (const Case& c : cases) {
    GetMenuAndList(c.path, c.n, false);
    EXPECT_EQ(SlotMenu(c.n).Caption, c.caption);
    EXPECT_EQ(SlotListPath[c.n - 1], c.path) << "the full path is kept";
  }
}

// The menu shows a file name of more than 40 characters as its first 19
// and last 18 around "...", never half of a character that takes two
// UTF-16 units; the entry's caption keeps the whole name.
TEST(SlotMenuShown, ANameLongerThanFortyCharactersKeepsItsBeginningAndEnd) {
  const QString fortyName = QString(36, 'a') + ".ico";
  const QString longName = "begin" + QString(200, 'x') + "the-end.ico";
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
  const QString faces = "ab" + face.repeated(30) + "x.ico";           // a pair straddles each cut
  const struct {
    QString caption, shown;
  } cases[] = {
      {"&1 - Untitled", "&1 - Untitled"},
      {"&2 - /home/.../" + fortyName, "&2 - /home/.../" + fortyName},
      {"&3 - /home/.../" + longName, "&3 - /home/.../beginxxxxxxxxxxxxxx...xxxxxxxthe-end.ico"},
      {"&4 - /" + faces, "&4 - /ab" + face.repeated(8) + "..." + face.repeated(6) + "x.ico"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownSlotCaption(c.caption).toStdString(), c.shown.toStdString());
}

TEST_F(SettingsFile, APathThatDoesNotFitItsEntryBlanksItInsteadOfSpillingOrStaying) {
  StartProgram();
  GetMenuAndList("/old/entry.ico", 3, false);
  GetMenuAndList("/next/entry.ico", 4, false);
  const QByteArray next = Disk(SlotEntryPos(4), 200);

  struct Case {
    QString path;
    bool stored;
  };
  const QString fits = "/" + QString(189, 'a') + "/b.ico";          // 196 bytes, with the marker 200
  const QString tooLong = "/" + QString(190, 'a') + "/b.ico";       // 197 bytes
  const QString accented = "/" + QString(188, 'a') + QString::fromUtf8("\xC3\xA9") + "/b.ico";  // é: one byte
  const QString foreign = "/" + QString::fromUtf8("\xC5\x82") + "/b.ico";  // ł: not in the code page
  ASSERT_EQ(ToAnsi(fits).size(), 196);
  ASSERT_EQ(ToAnsi(accented).size(), 196);
  const Case cases[] = {{fits, true}, {tooLong, false}, {accented, true}, {foreign, false}};
  for (const Case& c : cases) {
    GetMenuAndList("/old/entry.ico", 3, false);
    GetMenuAndList(c.path, 3, false);
    const QByteArray field = Disk(SlotEntryPos(3), 200);
    if (c.stored) {
      EXPECT_EQ(TextBeforeMarker(field, kFieldMarker), c.path);
    } else {
      EXPECT_EQ(field, QByteArray(200, ' ')) << "no stale old entry, no cut path";
    }
    EXPECT_EQ(Disk(SlotEntryPos(4), 200), next) << "the next entry is untouched";
    EXPECT_TRUE(SlotMenu(3).Listed);
    EXPECT_EQ(SlotListPath[2], c.path) << "listed in the menu all the same";
  }
}

TEST_F(SettingsFile, CopiesOfIconsTakenFromOtherFilesAreOnlyShown) {
  StartProgram();
  const QString priv = AppFolder() + "/IconTempPriv/7.ico";
  const QByteArray before = Disk(SlotEntryPos(5), 200);
  GetMenuAndList(priv, 5, false);
  EXPECT_TRUE(SlotMenu(5).Caption.startsWith("&5 - "));
  EXPECT_EQ(SlotListPath[4], " Untitled");
  EXPECT_FALSE(SlotMenu(5).Listed);
  EXPECT_EQ(Disk(SlotEntryPos(5), 200), before);
  EXPECT_TRUE(ComboFileList().Items.isEmpty()) << "not a recent file";
}

TEST_F(SettingsFile, CutPathFileSplitsAtTheLastSlash) {
  QString folder = "keep", name = "this";
  CutPathFile("star.ico", folder, name);
  EXPECT_EQ(folder, "keep");
  EXPECT_EQ(name, "this");
  CutPathFile("/a/b/star.ico", folder, name);
  EXPECT_EQ(folder, "/a/b/");
  EXPECT_EQ(name, "star.ico");
  CutPathFile("/x", folder, name);
  EXPECT_EQ(folder, "/");
  EXPECT_EQ(name, "x");
  CutPathFile("/a/", folder, name);
  EXPECT_EQ(folder, "/a/");
  EXPECT_EQ(name, "");
}

TEST_F(SettingsFile, LastFoldersAreKeptBetweenRuns) {
  StartProgram();
  WriteLastOpenFolder("/home/me/icons/");
  WriteLastSaveFolder("/home/me/out");
  EXPECT_EQ(Disk(kLastOpenFolderPos, 18), "/home/me/icons////");
  EXPECT_EQ(Disk(kLastSaveFolderPos, 16), "/home/me/out////");
  EndWithoutExit();
  StartProgram();
  EXPECT_EQ(LastOpenFolder, "/home/me/icons");
  EXPECT_EQ(LastSaveFolder, "/home/me/out");
  WriteLastOpenFolder("/");  // would read back as an empty text
  EXPECT_EQ(Disk(kLastOpenFolderPos, 200), QByteArray(200, ' '));
}

// The settings file keeps the mode its owner gave it when the program
// rewrites it (a 0644 file stays 0644).
TEST_F(SettingsFile, RewritingTheSettingsKeepsTheFilesMode) {
  PreviousRun(kTrue, kFalse, QByteArray(4, '\0'));
  const QByteArray path = QFile::encodeName(IconFileListPath());
  for (const mode_t mode : {mode_t(0644), mode_t(0640)}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path.constData(), mode), 0);
    StartProgram();
    WriteLastOpenFolder("/home/me/icons/");
    EXPECT_EQ(Disk(kLastOpenFolderPos, 15), "/home/me/icons/");
    EndWithoutExit();
    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
}

// A stored path with a NUL byte names no file: the start takes it as no
// path, silently (no check of it reaches the file system or Qt's log).
TEST_F(SettingsFile, AStoredPathWithANulByteIsNoPathAndLogsNothing) {
  const QString ico = MakeFile("a.ico");
  QByteArray b(2600, '\0');
  const auto put = [&](int64_t pos, const QByteArray& field) { b.replace(pos - 1, field.size(), field); };
  put(SlotEntryPos(2), ToAnsi(ico) + QByteArray("\0b.ico////", 10));
  put(SlotEntryPos(3), ToAnsi(ico) + "////");
  put(kLastOpenFolderPos, ToAnsi(Home()) + QByteArray("\0x////", 6));
  put(kLastSaveFolderPos, QByteArray("\0////", 5));
  ViewSettings v;
  v.BackPictureOn = kTrue;
  v.ClosedProperly = kTrue;
  // The picture by its name in the program folder: it fits the record's 50
  // bytes whatever the folder.
  v.BackPicture = (QByteArray("a.ico") + QByteArray("\0x////", 6)).leftJustified(50, ' ');
  put(kViewRecordPos, v.ToBytes());
  WriteFileBytes(IconFileListPath(), b);
  WriteFileBytes(RecentFilesPath(), (ToAnsi(ico) + QByteArray("\0x//", 5)).leftJustified(200, ' ') +
                                        (ToAnsi(ico) + "//").leftJustified(200, ' '));
  static QStringList logged;
  logged.clear();
  const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    logged << text;
  });
  auto editor = LoadMainWindow();
  qInstallMessageHandler(before);
  ASSERT_TRUE(editor);
  for (const QString& text : logged) EXPECT_FALSE(text.contains("Broken filename")) << qPrintable(text);
  EXPECT_EQ(SlotMenu(2).Caption, "&2 - Untitled");
  EXPECT_EQ(SlotListPath[1], " Untitled");
  EXPECT_EQ(Disk(SlotEntryPos(2), 3), ToAnsi(ico).left(3)) << "the entry is left as it is";
  EXPECT_EQ(SlotMenu(3).Caption, EntryCaptionFor(3, ico));
  EXPECT_FALSE(LastOpenFolder.contains(QChar(0)));
  EXPECT_FALSE(LastSaveFolder.contains(QChar(0)));
  EXPECT_EQ(PictureEdit00().BackColor, RGB(180, 180, 180)) << "no background picture";
  EXPECT_EQ(ComboFileList().Items, QStringList{ico});
  EndMainWindow(editor);
}

// ---- the restore ------------------------------------------------------------

// An .ico file of a pattern, written from slot 9 (which is then blank again).
QString WriteIcon(const QString& path, int id) {
  Workspace& w = W();
  const int16_t keep = w.CurIndex;
  const IconRecord rec = w.IconInfo[10];
  w.CurIndex = 9;
  EditCurrentSlot(id, 16, 16, 24);
  EXPECT_TRUE(SaveIconFile(path));
  w.IconInfo[10] = rec;
  w.OpenFiles[9].Changed = kFalse;
  w.CurIndex = keep;
  return path;
}

struct SlotPlan {
  int slot, width, height, bits, edits;
};
const SlotPlan kPlans[] = {{0, 16, 16, 24, 3}, {3, 24, 20, 32, 5}, {8, 16, 16, 24, 2}, {9, 40, 12, 8, 1}};

TEST_F(SettingsFile, RestoreBringsEverySlotBackFromItsOwnLastLevelAndOpensNoFile) {
  StartProgram();
  const QString ico = WriteIcon(Home() + "/on-disk.ico", 99);
  std::map<int, Snap> want;
  std::map<int, QImage> wantAlpha;
  for (const SlotPlan& p : kPlans) {
    Pic_Icons_MouseDown(static_cast<int16_t>(p.slot), 1, 0, 0, 0);
    if (p.slot == 8) {
      bool opened = false;
      W().Icon().Kind = 0;
      OpenIconFile(Home() + "/", "on-disk.ico", opened);
      ASSERT_TRUE(opened);
    }
    for (int k = 1; k <= p.edits; ++k) EditCurrentSlot(p.slot * 10 + k, p.width, p.height, p.bits);
    SaveGetUndo("SAVE", false, false);  // the level the next edit would take
    want[p.slot] = TakeSnap();
    if (p.bits == 32) wantAlpha[p.slot] = W().Pic_TempXP.Image();
  }
  std::map<int, UndoStateRecord> states;
  for (const SlotPlan& p : kPlans) states[p.slot] = UndoState[p.slot];
  EndWithoutExit();
  WriteIcon(ico, 55);  // the listed file changes on disk meanwhile

  prompter.answers = {MsgResult::Yes};
  StartProgram();
  // Slot 8's changes are not those of the file as it is now: they come back
  // untitled, and the file is named.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, kRestoreQuestion);
  EXPECT_EQ(prompter.shown[1].text, RestoredUntitledMessage({RestoredUntitled{8, 0, ico}}));
  EXPECT_EQ(W().OpenFiles[8].FileName, "Untitled");
  EXPECT_TRUE(W().OpenFiles[8].Changed);
  EXPECT_EQ(W().CurIndex, 0);
  for (const SlotPlan& p : kPlans) {
    SCOPED_TRACE(p.slot);
    Pic_Icons_MouseDown(static_cast<int16_t>(p.slot), 1, 0, 0, 0);
    Snap got = TakeSnap();
    if (p.bits == 32) {
      got.alp = wantAlpha[p.slot];  // the alpha is checked through its file below
      EXPECT_TRUE(ReadBmp(AlphaFileName(p.slot)).value_or(QImage()) == wantAlpha[p.slot]);
    }
    EXPECT_TRUE(SameSnap(want[p.slot], got));
    EXPECT_EQ(UndoState[p.slot].CurLevel, states[p.slot].CurLevel) << "no level written by the restore";
    EXPECT_EQ(UndoState[p.slot].TopLevel, states[p.slot].TopLevel);
    EXPECT_FALSE(QFileInfo::exists(UndoBaseName(p.slot, states[p.slot].TopLevel + 1) + "-Img.bmp"));
  }
  for (int s : {1, 2, 4, 5, 6, 7}) {
    EXPECT_EQ(W().IconInfo[s + 1].Width, 32);
    EXPECT_EQ(UndoState[s].TopLevel, 0);
  }
}

// What the killed run kept of its slots was damaged: a record that cannot
// be read gives its slot back from the kept pictures (untitled, changed:
// its level names no file); pictures that cannot be read give the slot its
// last level.  The start names both files in one message.
// A slot's file that could not be read when the record first asked for it
// (away for a moment) is read again when the record is next written: the
// record then knows what the file holds, and a restore finds it unchanged.
TEST_F(SettingsFile, TheRecordReadsASlotsFileAgainAfterAReadThatFailed) {
  StartProgram();
  const QString p = Home() + "/p.ico";
  W().OpenFiles[3].FilePath = Home() + "/";
  W().OpenFiles[3].FileName = "p.ico";
  WriteShownSlots();
  std::optional<ShownSlot> kept = ReadShownSlot(3);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->FileDigest.isEmpty());
  WriteFileBytes(p, "the icon's bytes");
  WriteShownSlots();
  kept = ReadShownSlot(3);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->FileDigest, ContentOfFile(p).digest) << "the failed read was kept";
  EXPECT_TRUE(ShownFileUnchanged(*kept));
  EndWithoutExit();
}

TEST_F(SettingsFile, RestoreOfDamagedSlotRecordsLeavesTheSlotsWhole) {
  StartProgram();
  Pic_Icons_MouseDown(4, 1, 0, 0, 0);
  EditCurrentSlot(1, 16, 16, 24);
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  EditCurrentSlot(2, 16, 16, 24);
  EditCurrentSlot(3, 20, 20, 24);
  EndWithoutExit();
  const std::optional<ShownSlot> kept = ReadShownSlot(0);
  ASSERT_TRUE(kept);
  const QStringList cut = {ShownBase(4) + ".dat", ShownPicture(0, *kept, ShownPart::Image)};
  for (const QString& path : cut) {
    QByteArray bytes = WholeFile(path);
    ASSERT_GT(bytes.size(), 40) << path.toStdString();
    WriteFileBytes(path, bytes.left(bytes.size() / 2));
  }
  prompter.answers = {MsgResult::Yes};
  StartProgram();
  // The files cut are named; no notice of a level that cannot be read.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].text, DamagedWorkingFilesMessage(cut));
  EXPECT_EQ(W().IconInfo[5].Width, 16) << "slot 4 came back blank";
  EXPECT_EQ(W().OpenFiles[4].FileName, "Untitled");
  EXPECT_TRUE(W().OpenFiles[4].Changed);
  EXPECT_EQ(W().IconInfo[1].Width, 16) << "slot 0 at its last level, from before the last edit";
  EXPECT_TRUE(W().OpenFiles[0].Changed);
  EXPECT_EQ(UndoState[0].CurLevel, 2);
}

TEST_F(SettingsFile, RestoreAnsweredNoLeavesTheSlotsBlankAndDropsTheirLevels) {
  StartProgram();
  Pic_Icons_MouseDown(4, 1, 0, 0, 0);
  EditCurrentSlot(1, 16, 16, 24);
  EditCurrentSlot(2, 16, 16, 24);
  EndWithoutExit();
  prompter.answers = {MsgResult::No};
  StartProgram();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(W().IconInfo[5].Width, 32) << "nothing restored";
  EXPECT_EQ(UndoState[4].TopLevel, 0) << "a level of the last run stays reachable";
  EXPECT_TRUE(QDir(UndoFolder()).entryList(QDir::Files).isEmpty());
  EndWithoutExit();
  prompter.shown.clear();
  prompter.answers = {MsgResult::No};
  StartProgram();
  EXPECT_TRUE(prompter.shown.empty()) << "asked about a run that left nothing to restore";
}

}  // namespace
}  // namespace gly
