// Save and Save as by file type: the dialog, the extension rules, the writer
// chosen, and what the slot keeps.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <sys/stat.h>

#include "FileTestKit.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/MenuState.h"
#include "iconfile/forms/DialogJpg.h"
#include "platform/AppFolder.h"
#include "platform/PictureControl.h"
#include "platform/forms/QtAdapters.h"

namespace gly {
namespace {

using namespace gly::test;

// Each test starts from a fresh file run with a test icon in the current slot. The fixture also
// records every window caption set and makes an empty save folder under Home. The scripted dialog
// and prompter answer in place of the real ones.
class SaveAsTest : public testing::Test {
 protected:
  void SetUp() override {
    StartFileRun();
    MakeTestIcon(16, 4);
    // Only the caption setter is hooked, so `captions` collects each title the save sets; the
    // tests read its last entry.
    SetWindowCaptionHooks(nullptr, [this](const QString& caption) { captions.push_back(caption); });
    dir = Home() + "/save/";
    QDir().mkpath(dir);
  }
  // The hooks are cleared because the setter lambda captures `this`, and it must not outlive the
  // fixture.
  void TearDown() override { SetWindowCaptionHooks(nullptr, nullptr); }
  // Mode 3 is Save as and always shows the dialog. Mode 2 is Save: it writes a named slot at once
  // and shows the dialog only for an untitled slot, as the tests below show.
  void Save(int16_t mode) { SaveIconAsType(mode); }
  // The paths listed in the slots' File-menu entries.
  static std::vector<QString> Listed() {
    std::vector<QString> out;
    for (int s = 0; s < kSlots; ++s)
      if (!SlotListPath[s].isEmpty()) out.push_back(SlotListPath[s] + " " + QString::number(s + 1));
    return out;
  }
  // The kind of a file by its first bytes.
  static QString Kind(const QString& path) {
    const QByteArray b = FileBytes(path);
    if (b.isEmpty()) return "missing";
    if (b.startsWith(QByteArray("\0\0\1\0", 4))) return "ico";
    if (b.startsWith(QByteArray("\0\0\2\0", 4))) return "cur";
    if (b.startsWith("GIF89a")) return "gif";
    if (b.startsWith("\xFF\xD8")) return "jpg";
    if (b.startsWith("\x89PNG")) return "png";
    if (b.startsWith("BM")) return "bmp";
    if (b.startsWith("II*") || b.startsWith("MM")) return "tif";
    if (b.startsWith(QByteArray("\0\0", 2))) return "wbmp";
    return "other";
  }

  // Members are built in declaration order and destroyed in reverse. Each scope therefore installs
  // a script that already exists and is removed before that script is destroyed.
  ScriptedDialogs dialogs;
  DialogsScope scope{dialogs};
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  std::vector<QString> captions;
  QString dir;
};

// With no scripted result queued, the dialog counts as cancelled. The test then reads only the
// request the save made.
TEST_F(SaveAsTest, TheDialogOffersThirteenTypes) {
  CommonDialog1().DialogTitle = "Save As : Untitled ( No.1 )";
  Save(3);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  const FileDialogRequest& r = dialogs.fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.title, "Save As : Untitled ( No.1 )");
  // The filter string alternates description and pattern, with 13 entries; the last is All Files.
  EXPECT_EQ(r.filter,
            "Icon Files (*.ico)|*.ico|Cursor (*.cur)|*.cur|Icon Library (*.icl)|*.icl|GIF Files (*.gif)|*.gif|"
            "JPG Files (*.jpg)|*.jpg|PNG Files (*.png)|*.png|WBMP Files (*.wbmp)|*.wbmp|Windows Bitmap (*.bmp)|*.bmp|"
            "TIF Files (*.tif)|*.tif|TGA Files (*.tga)|*.tga|WMF Files (*.wmf)|*.wmf|EMF Files (*.emf)|*.emf|"
            "All Files (*.*)|*.*");
  // `filterIndex` is 1-based: 1 is the icon entry and 4 is GIF.
  EXPECT_EQ(r.filterIndex, 1) << "a new run starts at the icon entry";
  EXPECT_EQ(r.fileName, "") << "an untitled slot in a new run proposes no name";
  EXPECT_EQ(r.flags, 0xC02);
  EXPECT_FALSE(IsBusyPointer()) << "a cancel restores the pointer";
}

// A known extension wins over the filter: "pic.jpeg" with filter 1 writes a JPG. A bare name takes
// the filter's suffix: "pic" with filter 4 gives pic.gif. An unknown extension with the icon
// filter gets ".ico" appended, giving pic.abcd.ico. All Files, filter 13, falls back to ico.
TEST_F(SaveAsTest, ExtensionRules) {
  struct Case {
    const char* typed;
    int filter;
    const char* written;
    const char* kind;
  };
  const Case cases[] = {
      {"pic", 4, "pic.gif", "gif"},           {"pic.jpeg", 5, "pic.jpeg", "jpg"},
      {"pic.wbmp", 1, "pic.wbmp", "wbmp"},    {"pic.wbmp", 7, "pic.wbmp", "wbmp"},
      {"pic.TIFF", 6, "pic.TIFF", "tif"},     {"pic.jpeg", 1, "pic.jpeg", "jpg"},
      {"pic.abcd", 1, "pic.abcd.ico", "ico"}, {"picwbmp", 7, "picwbmp.wbmp", "wbmp"},
      {"pic", 13, "pic.ico", "ico"},          {"pic.png", 1, "pic.png", "png"},
      {"pic.bmp", 4, "pic.bmp", "bmp"},       {"p", 8, "p.bmp", "bmp"},
      {"pic", 2, "pic.cur", "cur"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " with filter " + std::to_string(c.filter));
    // The folder is emptied for each case. The count of one file then proves that only the
    // expected name was written.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    dialogs.files.push_back(FileDialogResult{dir + c.typed, c.filter});
    Save(3);
    EXPECT_EQ(Kind(dir + c.written), c.kind);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);
  }
  // No case shows a message, and none leaves temp.bmp in the application folder.
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/temp.bmp"));
}

// Each refused name brings the same message and reopens the dialog with that name filled in. The
// third, unscripted request counts as a cancel, so nothing is written and the slot stays Untitled.
TEST_F(SaveAsTest, UnsupportedTypeShowsItsMessageAndTheDialogAgain) {
  dialogs.files.push_back(FileDialogResult{dir + "pic.xyz", 1});
  dialogs.files.push_back(FileDialogResult{dir + "pic.abc", 1});
  // The third dialog is cancelled.
  Save(3);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, "The file type cannot be supported  by Glyphora Editor.");
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
  ASSERT_EQ(dialogs.fileRequests.size(), 3u);
  EXPECT_EQ(dialogs.fileRequests[1].fileName, dir + "pic.xyz") << "shown again with the name chosen";
  EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(W().File().FileName, "Untitled");
}

// The three Saves use up an empty name, a wildcard name and then a cancel. None of them writes a
// file, names the slot or clears its changed flag.
TEST_F(SaveAsTest, CancelAndWildcardNamesWriteNothing) {
  W().File().Changed = kTrue;
  dialogs.files.push_back(FileDialogResult{"", 1});
  dialogs.files.push_back(FileDialogResult{"*.ico", 1});
  Save(2);
  Save(2);
  Save(2);  // cancelled
  EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(W().File().FileName, "Untitled");
  EXPECT_TRUE(W().File().Changed);
  EXPECT_FALSE(IsBusyPointer());
}

// A plain Save of a named slot writes FilePath + FileName directly. It clears the changed flag,
// disables File menu item 2, lists the path as slot 1's entry and ends the caption with " : 1 -
// <path>".
TEST_F(SaveAsTest, SaveOfANamedIconWritesWithoutADialog) {
  Workspace& w = W();
  w.File().FileName = "star.ico";
  w.File().FilePath = dir;
  SetIconChanged(true);
  Save(2);
  EXPECT_TRUE(dialogs.fileRequests.empty());
  EXPECT_EQ(Kind(dir + "star.ico"), "ico");
  EXPECT_FALSE(w.File().Changed);
  EXPECT_FALSE(FileMenuItemAt(2).Enabled);
  EXPECT_EQ(Listed(), std::vector<QString>{dir + "star.ico 1"}) << "the path goes to the slot's entry";
  EXPECT_TRUE(SlotMenu(1).Listed);
  ASSERT_FALSE(captions.empty());
  EXPECT_TRUE(captions.back().endsWith(" : 1 - " + dir + "star.ico"));
}

// Kind 1 makes the writer produce a cursor. In the icon/cursor layout, byte 10 is the low byte of
// the first directory entry's hot-spot X, so it reads back as 3.
TEST_F(SaveAsTest, SaveOfANamedCursorWritesACursor) {
  Workspace& w = W();
  w.Icon().Kind = 1;
  w.Icon().HotSpotX = 3;
  w.File().FileName = "arrow.cur";
  w.File().FilePath = dir;
  w.File().Changed = kTrue;
  Save(2);
  EXPECT_EQ(Kind(dir + "arrow.cur"), "cur");
  EXPECT_EQ(FileBytes(dir + "arrow.cur")[10], 3);
  EXPECT_FALSE(w.File().Changed);
}

// The slot index 2 shows up as "3" in the listing. The chosen folder and name are kept in
// `SaveAsFolder` and `SaveAsName` for the next dialog.
TEST_F(SaveAsTest, SaveOfAnUntitledSlotAsIconMakesItTheSlotsFile) {
  Workspace& w = W();
  w.CurIndex = 2;
  MakeTestIcon(16, 4);
  SetIconChanged(true);
  dialogs.files.push_back(FileDialogResult{dir + "new", 1});
  Save(2);
  EXPECT_EQ(Kind(dir + "new.ico"), "ico");
  EXPECT_EQ(w.File().FileName, "new.ico");
  EXPECT_EQ(w.File().FilePath, dir);
  EXPECT_FALSE(w.File().Changed);
  EXPECT_EQ(Listed(), std::vector<QString>{dir + "new.ico 3"});
  EXPECT_EQ(SaveAsFolder, dir);
  EXPECT_EQ(SaveAsName, "new.ico");
}

// Both the bitmap export (filter 8) and the cursor export (filter 2) leave the slot untitled and
// changed. Menu item 2 stays enabled, and no path is listed.
TEST_F(SaveAsTest, AnExportLeavesTheSlotUnsavedAndUntitled) {
  // Saving an untitled icon as a picture writes the picture; the icon itself
  // is still not saved anywhere, so it stays marked changed.
  Workspace& w = W();
  SetIconChanged(true);
  for (int filter : {8, 2}) {
    dialogs.files.push_back(FileDialogResult{dir + "pic", filter});
    Save(2);
    EXPECT_EQ(w.File().FileName, "Untitled");
    EXPECT_TRUE(w.File().Changed) << filter;
    EXPECT_TRUE(FileMenuItemAt(2).Enabled);
  }
  EXPECT_EQ(Kind(dir + "pic.bmp"), "bmp");
  EXPECT_EQ(Kind(dir + "pic.cur"), "cur");
  EXPECT_TRUE(Listed().empty());
}

// Save as to another type writes star.gif but keeps the slot's own name and changed flag. The
// dialog was seeded with the slot's folder and its name without the extension.
TEST_F(SaveAsTest, SaveAsElsewhereKeepsTheNameAndTheChangedFlagOfAnExport) {
  Workspace& w = W();
  w.File().FileName = "star.ico";
  w.File().FilePath = dir;
  w.File().Changed = kTrue;
  dialogs.files.push_back(FileDialogResult{dir + "star", 4});
  Save(3);
  EXPECT_EQ(Kind(dir + "star.gif"), "gif");
  EXPECT_EQ(w.File().FileName, "star.ico");
  EXPECT_TRUE(w.File().Changed);
  // The dialog proposed the slot's own folder and base name.
  EXPECT_EQ(dialogs.fileRequests[0].fileName, dir + "star");
  EXPECT_EQ(dialogs.fileRequests[0].initDir, dir);
}

// The chosen file exists with mode 0444, so the writer refuses it. The message carries the path
// after two carriage returns, and the old bytes stay.
TEST_F(SaveAsTest, AFailedWriteLeavesTheSlotAsItWas) {
  Workspace& w = W();
  // A read-only file under the name chosen.
  QFile f(dir + "locked.ico");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old");
  f.close();
  ASSERT_EQ(::chmod(QFile::encodeName(dir + "locked.ico").constData(), 0444), 0);
  SetIconChanged(true);
  dialogs.files.push_back(FileDialogResult{dir + "locked.ico", 1});
  Save(2);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "The File is Read Only!\r\r" + dir + "locked.ico");
  EXPECT_EQ(w.File().FileName, "Untitled") << "the slot takes the file only once it is written";
  EXPECT_TRUE(w.File().Changed);
  EXPECT_EQ(FileBytes(dir + "locked.ico"), "old");
  EXPECT_TRUE(Listed().empty());

  // The same for a plain Save of a named slot.
  w.File().FileName = "locked.ico";
  w.File().FilePath = dir;
  Save(2);
  EXPECT_TRUE(w.File().Changed);
  EXPECT_FALSE(IsBusyPointer());
}

// After a GIF save, the next dialog opens at filter 4 with the last full name and folder.
TEST_F(SaveAsTest, TheDialogRemembersTheTypeAndTheNameOfTheLastSave) {
  dialogs.files.push_back(FileDialogResult{dir + "pic", 4});
  Save(3);
  Save(3);  // cancelled
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[1].filterIndex, 4);
  EXPECT_EQ(dialogs.fileRequests[1].fileName, dir + "pic");
  EXPECT_EQ(dialogs.fileRequests[1].initDir, dir);
}

// `FilterSuffix` takes a 0-based entry index, so 3 is GIF while the dialog's `filterIndex` 4 is
// GIF. All Files and an index past the end give "". An entry with several patterns gives its first
// suffix.
TEST(SaveDialogSuffix, ANameWithoutExtensionTakesTheSelectedTypes) {
  const QString f = SaveAsFilter();
  EXPECT_EQ(FilterSuffix(f, 0), "ico");
  EXPECT_EQ(FilterSuffix(f, 3), "gif");
  EXPECT_EQ(FilterSuffix(f, 6), "wbmp");
  EXPECT_EQ(FilterSuffix(f, 12), "") << "All Files";
  EXPECT_EQ(FilterSuffix(f, 13), "");
  EXPECT_EQ(FilterSuffix(QStringLiteral("Icons|*.ico;*.cur"), 0), "ico");
}

// The chosen mark colour avoids every pixel colour: opaque white is in use, so 0xFFFFFE is chosen.
// The palette row set to that value does not count for a 32-bit icon. In the temp image, pixels
// whose mask is white get the mark colour and all others copy the image.
TEST(FillTransparent, TheMarkColourIsUsedByNoPixelAndATrueColourPaletteRowIsNoneOfItsColours) {
  StartFileRun();
  MakeTestIcon(16, 32);
  Workspace& w = W();
  w.Pic_Image.SetPixel(10, 10, 0xFFFFFF);  // opaque white
  w.Palette()[40] = 0xFFFFFE;              // a 32-bit icon has no palette
  FillTransparentWithUnusedColor(false);
  EXPECT_EQ(FillMarkColor, 0xFFFFFE);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool transparent = IsWhite(w.Pic_Mask.Point(x, y));
      EXPECT_EQ(w.Pic_TempImage.Point(x, y), transparent ? FillMarkColor : w.Pic_Image.Point(x, y)) << x << "," << y;
    }
}

// A 26-byte file that starts with "BM" but is cut short fails to load. The control stays empty,
// and `SaveTga` then refuses without creating the file.
TEST(PictureControlLoad, AMalformedPictureLeavesTheControlEmpty) {
  StartFileRun();
  const QString path = Home() + "/bad.bmp";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("BM\x10\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xFF\xFF\xFF\x7F", 26));
  f.close();
  PictureControl pc;
  EXPECT_FALSE(pc.Load(path));
  EXPECT_TRUE(pc.IsEmpty());
  EXPECT_FALSE(pc.SaveTga(Home() + "/out.tga"));
  EXPECT_FALSE(QFileInfo::exists(Home() + "/out.tga"));
}

// The dialog fills its controls from the JPG globals and sets `ModalFormOpen` on construction. OK
// writes the controls back and clears the flag.
TEST(DialogJpgForm, TextsOptionsAndOk) {
  StartFileRun();
  JpgQuality = 70;
  JpgGrayscale = kTrue;
  {
    DialogJpg d;
    EXPECT_EQ(d.windowTitle(), "Save as JPG options");
    EXPECT_EQ(d.Label1->text(), "Image quality (1-100):");
    EXPECT_EQ(d.Check1->text(), "Progressive encoding");
    EXPECT_EQ(d.Check2->text(), "Save as grayscale image");
    EXPECT_EQ(d.OKButton->text(), "OK");
    EXPECT_EQ(d.Slider1->minimum(), 1);
    EXPECT_EQ(d.Slider1->maximum(), 100);
    EXPECT_EQ(d.Slider1->pageStep(), 5);
    EXPECT_EQ(d.Slider1->tickInterval(), 10);
    EXPECT_EQ(d.Slider1->value(), 70);
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_TRUE(d.Check2->isChecked());
    EXPECT_TRUE(W().ModalFormOpen);
    d.Slider1->setValue(85);
    d.Check1->setChecked(true);
    d.Check2->setChecked(false);
    d.OKButton->click();
    EXPECT_FALSE(W().ModalFormOpen);
  }
  EXPECT_EQ(JpgQuality, 85);
  EXPECT_EQ(JpgProgressive, kTrue);
  EXPECT_EQ(JpgGrayscale, kFalse);

  // Closed by its window button: the options stay.
  {
    // `reject` discards the slider change, so `JpgQuality` keeps 85, and the flag is cleared all
    // the same.
    DialogJpg d;
    d.Slider1->setValue(10);
    d.reject();
  }
  EXPECT_EQ(JpgQuality, 85);
  EXPECT_FALSE(W().ModalFormOpen);
}

}  // namespace
}  // namespace gly
