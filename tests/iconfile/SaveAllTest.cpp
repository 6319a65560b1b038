// Save all, Save all as Multi-Format Icon, Load All Icons Listed and Save as
// .icl as the File menu runs them: which slots are written or reopened, the
// dialogs and messages, the slot that is current afterwards, what a failure
// leaves, and the files checked by outside readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "FileTestKit.h"
#include "ProgramRun.h"
#include "app/SlotSwitch.h"
#include "document/MenuState.h"
#include "document/SlotRecord.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconLibrary.h"
#include "iconfile/IconLibraryFormat.h"
#include "iconfile/IconReader.h"
#include "iconfile/IconWriter.h"
#include "iconfile/SaveAll.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

using namespace gly::test;

// Little-endian reads at a byte offset in a QByteArray.
int U16(const QByteArray& b, int at) { return GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
uint32_t U32(const QByteArray& b, int at) { return GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + at); }

class SaveAllTest : public testing::Test {
 protected:
  void SetUp() override {
    StartFileRun();
    dir = Home() + "/icons/";
    QDir().mkpath(dir);
  }
  // A test icon file (made in the current slot, which is then reopened),
  // written as another program writes it: no slot hears of it.
  QString MakeFile(const QString& name, int size, int bits) {
    MakeTestIcon(size, bits);
    // The observer is detached during the save so no open slot is told the file was replaced, then
    // attached again.
    SetFileReplacedObserver(nullptr);
    EXPECT_TRUE(SaveIconFile(dir + name));
    SetFileReplacedObserver(SlotFileReplaced);
    return dir + name;
  }
  // Opens a file into slot k through the slot switch and the open path.
  void OpenInto(int k, const QString& name) {
    // The slot is switched with a mouse-down only when needed. NowOpenIconFile takes the folder
    // and the name separately.
    if (W().CurIndex != k) Pic_Icons_MouseDown(static_cast<int16_t>(k), 1, 0, 0, 0);
    ASSERT_EQ(W().CurIndex, k);
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(dir, name, kind));
  }
  void Current(int k) { Pic_Icons_MouseDown(static_cast<int16_t>(k), 1, 0, 0, 0); }
  static QStringList WorkingFiles() {
    // Working files the save paths leave in the app folder; each test expects none to remain.
    return QDir(AppFolder()).entryList({"SaveMulti-*", "IclTabTemp.dat", "temp.ico"}, QDir::Files);
  }
  // Icon i (1-based) of a library as a one-image icon file.
  static std::optional<ParsedIcon> LibraryIcon(const QByteArray& lib, int i) {
    // The icon count is at byte 196 and a shift at 192. Group offsets are stored as 16-bit values
    // from 202 in 12-byte steps, image offsets from 210+12n. Each stored value is shifted left to
    // give the byte offset.
    const int n = U16(lib, 196), shift = U16(lib, 192);
    const int group = U16(lib, 202 + 12 * (i - 1)) << shift;
    const int image = U16(lib, 210 + 12 * n + 12 * (i - 1)) << shift;
    const QByteArray g = lib.mid(group, 32);
    // Builds a 22-byte one-image icon header: type 1 and count 1, then directory bytes 6..17 taken
    // from the group, and image offset 22. It then appends as many image bytes as the group's
    // 32-bit size at byte 14.
    QByteArray file(22, '\0');
    PutLE16(file, 2, 1);
    PutLE16(file, 4, 1);
    file.replace(6, 12, g.mid(6, 12));
    PutLE32(file, 18, 22);
    return ParseSingleImageIcon(file + lib.mid(image, U32(g, 14)));
  }

  ScriptedDialogs dialogs;
  DialogsScope scope{dialogs};
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  QString dir;
};

TEST_F(SaveAllTest, SaveAllRewritesNamedSlotsAndAsksForTheUntitledOne) {
  MakeFile("a.ico", 16, 24);
  MakeFile("c.ico", 32, 8);
  OpenInto(0, "a.ico");
  OpenInto(2, "c.ico");
  // Slot 1 is untitled and changed. Deleting a.ico and c.ico means their presence afterwards
  // proves they were rewritten.
  Current(1);
  MakeTestIcon(16, 24);
  SetIconChanged(true);
  Current(2);
  const QImage shown = W().Pic_Image.Image();
  QFile::remove(dir + "a.ico");
  QFile::remove(dir + "c.ico");
  dialogs.files.push_back(FileDialogResult{dir + "b.ico", 1});

  // File menu item 4, Save all.
  Menu_FileSelection_Click(4);

  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  // Only the untitled slot asks for a name, and its title counts slots from 1.
  EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Save All : Untitled ( #2 )"));
  for (const char* name : {"a.ico", "b.ico", "c.ico"}) EXPECT_TRUE(ReadSingleImageIcon(dir + name)) << name;
  EXPECT_EQ(ReadSingleImageIcon(dir + "c.ico")->width, 32);
  EXPECT_EQ(W().OpenFiles[1].FileName, QStringLiteral("b.ico"));
  // After the save no slot is marked changed, and the current slot and its shown image are kept.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(W().OpenFiles[k].Changed) << k;
  EXPECT_EQ(W().CurIndex, 2);
  EXPECT_EQ(W().Pic_Image.Image(), shown);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SaveAllTest, MultiFormatNeedsTwoStillIcons) {
  MakeFile("a.ico", 16, 24);
  OpenInto(0, "a.ico");
  // Per the comment, IconInfo[4] describes slot 3. Kind 2 marks it as an animated cursor, which
  // leaves only one still icon.
  W().IconInfo[4].Kind = 2;  // slot 3: an animated cursor does not count
  W().OpenFiles[3].FileName = QStringLiteral("walk.ani");
  prompter.answers = {MsgResult::Yes};

  // File menu item 5, Save all as Multi-Format Icon. After the Yes answer comes the warning, and
  // no file dialog or working file follows.
  Menu_FileSelection_Click(5);

  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Do you want to save all listed icons as a Multi-Format Icon? "));
  EXPECT_EQ(prompter.shown[1].text, QStringLiteral("A Mutlti-Format icon needs two standard icons at least."));
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(dialogs.fileRequests.empty());
  EXPECT_TRUE(WorkingFiles().isEmpty());
}

TEST_F(SaveAllTest, MultiFormatIconOfSmallAndVistaIconsReplacesALongerFile) {
  MakeFile("small.ico", 16, 4);
  MakeFile("vista.ico", 256, 32);
  const QByteArray small = FileBytes(dir + "small.ico"), vista = FileBytes(dir + "vista.ico");
  OpenInto(0, "small.ico");
  OpenInto(3, "vista.ico");
  W().IconInfo[6].Kind = 2;  // slot 5: a named animated cursor is left out
  W().OpenFiles[5].FileName = QStringLiteral("walk.ani");
  const QString target = dir + "multi.ico";
  // The target starts three times longer than the result, so it must be cut to the new length.
  WriteFileBytes(target, QByteArray(vista.size() * 3, 'x'));
  QFile::remove(AppFolder() + "/SaveMulti-7.ico");
  // A stale working file with this name must not end up in the result.
  WriteFileBytes(AppFolder() + "/SaveMulti-7.ico", small);  // left over from an earlier run
  prompter.answers = {MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{target, 1});

  Menu_FileSelection_Click(5);

  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Save all as Multi-Format Icon - Select File Name"));
  const QByteArray m = FileBytes(target);
  // A 6-byte header and two 16-byte entries make 38 bytes. Each file's image data follows, minus
  // its own 22-byte header.
  EXPECT_EQ(m.size(), 38 + small.size() - 22 + vista.size() - 22);
  EXPECT_EQ(U16(m, 4), 2);
  EXPECT_EQ(U32(m, 18), 38u);
  // Bytes 22 and 23 are the second entry's width and height. Zero stands for 256 in an icon
  // directory.
  EXPECT_EQ(m.mid(22, 2), QByteArray(2, '\0'));
  EXPECT_EQ(U16(m, 28), 32);
  // The second image starts after the first, at 38 plus the image size stored in small.ico at byte
  // 14.
  EXPECT_EQ(U32(m, 34), 38u + U32(small, 14));
  EXPECT_EQ(m.mid(38), small.mid(22) + vista.mid(22));
  EXPECT_TRUE(WorkingFiles().isEmpty());
  // The current slot stays 3, and only the opening question was shown.
  EXPECT_EQ(W().CurIndex, 3);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(SaveAllTest, LoadAllReopensListedFilesNamesMissingOnesAndEndsOnSlotZero) {
  MakeFile("a.ico", 16, 24);
  MakeFile("c.ico", 32, 24);
  OpenInto(0, "a.ico");
  OpenInto(2, "c.ico");
  SlotListPath[4] = dir + "gone.ico";
  // a.ico changes on disk after slot 0 opened it, and slot 2 gets an unsaved pixel. Load all must
  // read both from their files again.
  MakeFile("a.ico", 48, 8);  // the file changed on disk meanwhile
  Current(2);
  W().Pic_Image.PSet(1, 1, RGB(1, 2, 3));
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  SetIconChanged(false);

  // File menu item 23, Load All Icons Listed.
  Menu_FileSelection_Click(23);

  EXPECT_EQ(W().CurIndex, 0);
  EXPECT_EQ(W().Icon().Width, 48);
  EXPECT_EQ(W().Pic_Image.Width(), 48);
  EXPECT_NE(W().ImageImageTemp[2].Point(1, 1), RGB(1, 2, 3));  // slot 2 read again from its file
  // The missing file leaves slot 4 untitled. The message counts slots from 1 as "Icon No.5".
  EXPECT_EQ(W().OpenFiles[4].FileName, QStringLiteral("Untitled"));
  EXPECT_FALSE(W().LoadAllBusy);
  ASSERT_EQ(prompter.shown.size(), 1u) << "the missing file is named, once";
  EXPECT_EQ(prompter.shown[0].text, "Icon No.5: " + dir + "gone.ico\r\rThe file listed was not found.");
}

TEST_F(SaveAllTest, LoadAllWithNothingListedLeavesTheSlots) {
  Current(3);
  MakeTestIcon(16, 24);
  const QImage before = W().Pic_Image.Image();
  // loaded starts true, so false shows the call set it when nothing was listed.
  bool loaded = true;
  OpenMultIcon(QStringLiteral("EDITOR"), loaded);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(W().CurIndex, 3);
  EXPECT_EQ(W().Pic_Image.Image(), before);
}

TEST_F(SaveAllTest, LibraryKeepsTheCurrentSlotsLatestAlphaAndReplacesALongerFile) {
  MakeFile("Traffic Lights.ico", 16, 32);
  MakeFile("ab.ico", 32, 24);
  OpenInto(1, "ab.ico");
  OpenInto(0, "Traffic Lights.ico");
  Current(2);
  MakeTestIcon(16, 24);
  SetIconChanged(true);  // untitled and changed: listed as "Untitled"
  Current(0);
  // An alpha edit that only the working alpha holds so far.
  W().Pic_TempXP.SetPixel(8, 8, RGB(0, 0, 0));
  W().Imag_XpCopy[1] = W().Pic_TempXP;
  const QString target = dir + "lib.icl";
  // The target starts at 200000 bytes, so the library must replace it completely.
  WriteFileBytes(target, QByteArray(200000, 'x'));
  dialogs.files.push_back(FileDialogResult{target, 3});

  int16_t mode = 3;
  EXPECT_TRUE(SaveIconAsType(mode));

  const QByteArray lib = FileBytes(target);
  ASSERT_EQ(U16(lib, 196), 3);
  // Names start after the 212-byte header, three 24-byte entries and 4 more bytes. Each name is a
  // length byte, then the text padded with NULs. "Traffic Lights" is stored as its first 8
  // characters.
  const int names = 212 + 24 * 3 + 4;
  EXPECT_EQ(lib.mid(names, 17), QByteArray("\x10Traffic \0\0\0\0\0\0\0\0", 17));
  EXPECT_EQ(lib.mid(names + 17, 5), QByteArray("\x04" "ab\0\0", 5));
  EXPECT_EQ(lib.mid(names + 22, 17), QByteArray("\x10Untitled\0\0\0\0\0\0\0\0", 17));
  const auto first = LibraryIcon(lib, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->alpha[8 * 16 + 8], 255);
  EXPECT_TRUE(LibraryIcon(lib, 2) && LibraryIcon(lib, 3));
  // The last icon ends the file: no byte of the old one is left.
  const int lastImage = U16(lib, 210 + 36 + 24) << U16(lib, 192);
  EXPECT_EQ(lib.size(), lastImage + static_cast<int>(U32(lib.mid(IclGroupsStart(3) + 64, 32), 14)));
  EXPECT_EQ(W().CurIndex, 0);
  EXPECT_EQ(W().Pic_TempXP.Point(8, 8), RGB(0, 0, 0));
  EXPECT_TRUE(WorkingFiles().isEmpty());
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SaveAllTest, LibraryPastItsLimitSaysSoOnceAndKeepsTheOldFile) {
  for (int k = 0; k < 3; ++k) {
    // Three 255x255 32-bit icons are too large for a library together.
    MakeFile(QStringLiteral("big%1.ico").arg(k), 255, 32);
    OpenInto(k, QStringLiteral("big%1.ico").arg(k));
  }
  Current(1);
  const QString target = dir + "lib.icl";
  WriteFileBytes(target, "old library");
  dialogs.files.push_back(FileDialogResult{target, 3});

  int16_t mode = 3;
  EXPECT_FALSE(SaveIconAsType(mode));

  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, IconLibraryTooLargeText());
  EXPECT_EQ(prompter.shown[0].text,
            QStringLiteral("Too many icons selected. The icon library can't be created.\r\rThe size of the icon library "
                           "can't be larger than 8 x 65536 bytes."));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  // The failure keeps the old file's bytes, leaves no working files and keeps slot 1 current.
  EXPECT_EQ(FileBytes(target), QByteArray("old library"));
  EXPECT_TRUE(WorkingFiles().isEmpty());
  EXPECT_EQ(W().CurIndex, 1);
}

TEST_F(SaveAllTest, LibraryWithNoListedSlotIsAnEmptyFile) {
  const QString target = dir + "none.icl";
  WriteFileBytes(target, "something");
  // With no slot listed the call succeeds and cuts the existing file to zero length.
  EXPECT_TRUE(SaveIconLibrary(dir, QStringLiteral("none.icl")));
  EXPECT_TRUE(QFileInfo::exists(target));
  EXPECT_EQ(QFileInfo(target).size(), 0);
}

}  // namespace
}  // namespace gly
