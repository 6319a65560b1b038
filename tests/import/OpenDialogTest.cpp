// The import's Open dialog: the kinds by extension, the filter, the place,
// the file dialog class, and what each selection does to the import state.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QClipboard>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>

#include "ProgramRun.h"

#include "ImportKit.h"
#include "TestSupport.h"
#include "iconfile/IconExtract.h"
#include "import/ImportState.h"
#include "import/OpenDialog.h"
#include "platform/Dialogs.h"
#include "platform/PictureLimits.h"
#include "platform/UserFolders.h"
#include "platform/WorkingFile.h"
#include "platform/Prompter.h"
#include "platform/forms/QtAdapters.h"

namespace gly {
namespace {

using namespace gly::test;

TEST(ImportKind, FollowsTheEndOfTheLowerCasedPath) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"photo.JPG", 3}, {"scan.tiff", 6}, {"lib.il", 1},   {"lib.icl", 1},  {"lib.NIL", 1}, {"driver.drv", 2},
      {"notes.txt", 2}, {"icon.ico", 2},  {"pic.png", 4},  {"pic.wbmp", 4}, {"pic.jpeg", 5}, {"pic.dib", 5},
      {"pic.tga", 6},   {"pic.pbm", 7},   {"pic.ppm", 8},  {"pic.rle", 9},  {"pic.vst", 10}, {"noextension", 2},
      // Only the end counts: a folder's name does not.
      {"/my.png/file.exe", 2}};
  for (const auto& [path, kind] : cases) EXPECT_EQ(ImportKindOf(QLatin1String(path)), kind) << path;
}

TEST(ImportOpenFilter, PictureGroupsAreTheKindsAndTheFirstEntryListsEveryType) {
  const QStringList parts = ImportOpenFilter().split(QLatin1Char('|'));
  ASSERT_EQ(parts.size(), 30);  // fifteen description and pattern pairs
  EXPECT_EQ(parts[0], "All Supported Files (*.*)");
  EXPECT_EQ(parts[28], "All Files (*.*)");
  EXPECT_EQ(parts[29], "*.*");
  const QStringList all = parts[1].split(QLatin1Char(';'));
  for (int entry = 1; entry < 14; ++entry) {
    const QStringList patterns = parts[2 * entry + 1].split(QLatin1Char(';'));
    for (const QString& pattern : patterns) {
      SCOPED_TRACE(pattern.toStdString());
      EXPECT_TRUE(all.contains(pattern));
      // Entries 7 to 14 (1-based) are the picture kinds 3 to 10.
      if (entry >= 6) EXPECT_EQ(ImportKindOf("x" + pattern.mid(1)), entry + 1 - 4);
    }
  }
  // Qt's dialog gets fifteen filters.
  EXPECT_EQ(QtFilters(ImportOpenFilter()).size(), 15);
}

TEST(PlaceOpenDialog, CentredLess26PixelsWithHalvesToEven) {
  struct Case {
    int width, top, x, y;
  };
  for (const Case& c : {Case{1024, 0, 212, 30}, Case{1280, 0, 340, 30}, Case{800, 450, 100, 60}}) {
    const QRect r = PlaceOpenDialog(ScreenMetrics{c.width, 768, 15, 15}, c.top);
    EXPECT_EQ(r, QRect(c.x, c.y, 547, 416)) << c.width;
  }
}

TEST(TrimNulls, TakesNulsAndBlanksOffBothEnds) {
  const QChar nul(0);
  const std::vector<std::pair<QString, QString>> cases = {
      {QString("a.ico") + nul + nul, "a.ico"},
      {QString(" ") + nul + "C:/x y.ico " + nul, "C:/x y.ico"},
      {QString(nul) + nul + " ", QString(nul) + nul + " "},  // only such characters: as it was
      {"", ""}};
  for (auto [in, out] : cases) {
    TrimNulls(in);
    EXPECT_EQ(in, out);
  }
}

class OpenDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    StartRun();
    ImportPath.clear();
    LastOpenPath.clear();
    ImportPicture() = QImage();
    OpenDlg() = CdlgEx{};
    QDir().mkpath(Home() + "/pics");
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(qRgb(20, 200, 90));
    ASSERT_TRUE(picture.save(Home() + "/pics/photo.JPG", "JPEG", 100));
    ASSERT_TRUE(picture.save(Home() + "/pics/small.png"));
    QFile bad(Home() + "/pics/broken.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'));
  }
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
};

TEST_F(OpenDialogTest, TheClassReturnsTheChoiceAndACancelFollowsCancelError) {
  CdlgEx& d = OpenDlg();
  const QString longPath = Home() + "/" + QString(300, QLatin1Char('n')) + ".ico";
  d.FileName = "start.ico";
  d.Left = 5;
  d.OKText = "Take";
  dialogs.previewScripts.push_back({{}, longPath, {}});
  ASSERT_TRUE(d.ShowOpen());
  EXPECT_EQ(d.FileName, longPath) << "a path of any length is taken whole";
  EXPECT_EQ(d.FileTitle, QString(300, QLatin1Char('n')) + ".ico");
  EXPECT_EQ(d.OKText, "Take");
  const FileDialogRequest& r = dialogs.previewRequests.at(0);
  EXPECT_EQ(r.initDir, UserStartFolder()) << "an empty InitDir opens the user's own start folder";
  EXPECT_EQ(r.geometry.size(), QSize(547, 416)) << "Left not 0: the dialog is placed";
  EXPECT_EQ(r.flags, 0x80024);

  for (bool cancelError : {false, true}) {
    ImportPath = "/kept.png";
    d.CancelError = cancelError;
    EXPECT_FALSE(d.ShowOpen());  // no script: Cancel
    EXPECT_EQ(d.FileName, longPath);
    EXPECT_EQ(ImportPath.isEmpty(), cancelError);
    EXPECT_EQ(d.ShowSave(), !cancelError) << "a cancelled save is a failure only with CancelError";
  }
}

TEST_F(OpenDialogTest, EachSelectionIsExaminedAndTheLastIsImported) {
  const QString photo = Home() + "/pics/photo.JPG", broken = Home() + "/pics/broken.png";
  QGuiApplication::clipboard()->setText("the user's text");
  dialogs.previewScripts.push_back({{photo, broken, Home() + "/pics", photo}, photo, {}});
  ShowEditorOpenDialog();
  ASSERT_EQ(dialogs.panes.size(), 4u);
  EXPECT_EQ(dialogs.panes[0].picture.size(), QSize(6, 4));
  EXPECT_EQ(dialogs.panes[1].text, "This format is not supported");
  EXPECT_TRUE(dialogs.panes[2].keep) << "a folder is not previewed";
  EXPECT_EQ(ImportPath, photo);
  EXPECT_EQ(ImportKind, 3);
  EXPECT_EQ(ImportPicture().size(), QSize(6, 4)) << "the picture is handed over in memory";
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's text") << "the previews leave the clipboard alone";
  EXPECT_EQ(dialogs.previewRequests.at(0).filter, ImportOpenFilter());
  EXPECT_TRUE(prompter.shown.empty());
}

// A library whose groups name its three images 1.5 million times
// (tests/data/resources/fanout.icl) previewed in the dialog: its first
// icons are listed, each written, with a few MB at most (the peak measured
// in a child process), and nothing is said.
TEST_F(OpenDialogTest, ALibraryNamingItsImagesOverAndOverPreviewsItsFirstIcons) {
  const QString library = Home() + "/pics/fanout.icl";
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/resources/fanout.icl"), library));
  const std::string out = RunInChild([&] {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    PreviewSelectedFile(library);
    getrusage(RUSAGE_SELF, &after);
    return std::to_string(ImportFoundCount) + " " + std::to_string(ImportList().size()) + " " +
           std::to_string(prompter.shown.size()) + " " + std::to_string(after.ru_maxrss - before.ru_maxrss);
  });
  const QStringList words = QString::fromStdString(out).split(' ');
  ASSERT_EQ(words.size(), 4) << out;
  EXPECT_EQ(words[0].toInt(), kMaxFoundIcons);
  EXPECT_EQ(words[1].toInt(), kMaxFoundIcons);
  EXPECT_EQ(words[2].toInt(), 0) << "nothing said";
  EXPECT_LT(words[3].toLong(), 32 * 1024) << "kB";
  EXPECT_TRUE(QFile::exists(Home() + "/IconTempPriv/" + QString::number(kMaxFoundIcons) + ".ico"));
}

TEST_F(OpenDialogTest, AnUnreadablePictureImportsNothingAndTheNextDialogOpensInItsFolder) {
  const QString broken = Home() + "/pics/broken.png";
  dialogs.previewScripts.push_back({{broken}, broken, {}});
  ShowEditorOpenDialog();
  EXPECT_TRUE(ImportPath.isEmpty());
  EXPECT_EQ(LastOpenPath, broken);
  // Cancelled after a good preview: nothing to import, the last path kept.
  dialogs.previewScripts.push_back({{Home() + "/pics/small.png"}, std::nullopt, {}});
  ShowEditorOpenDialog();
  EXPECT_TRUE(ImportPath.isEmpty());
  EXPECT_EQ(LastOpenPath, Home() + "/pics/small.png");
  EXPECT_EQ(dialogs.previewRequests.at(1).initDir, Home() + "/pics/");
  EXPECT_TRUE(dialogs.previewRequests.at(1).fileName.isEmpty());
}

TEST_F(OpenDialogTest, ANameTypedInTheBoxIsExaminedOnOpen) {
  // The file returned is not the one previewed last.
  dialogs.previewScripts.push_back({{Home() + "/pics/photo.JPG"}, Home() + "/pics/small.png", {}});
  ShowEditorOpenDialog();
  EXPECT_EQ(ImportPath, Home() + "/pics/small.png");
  EXPECT_EQ(ImportKind, 4);
  EXPECT_EQ(ImportPicture().size(), QSize(6, 4));
  // A typed name that cannot be read says so and imports nothing.
  dialogs.previewScripts.push_back({{}, Home() + "/pics/broken.png", {}});
  ShowEditorOpenDialog();
  EXPECT_TRUE(ImportPath.isEmpty());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "This format is not supported");
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
}

// A program folder that cannot take the icons found in a file (each write
// into IconTempPriv fails, as on a full disk): the pick says nothing, with
// no preview; Open of that file says the folder's refusal once; Cancel, or
// Open of another file picked since, says nothing.
TEST_F(OpenDialogTest, IconsTheFolderCannotTakeAreRefusedOnceAtOpen) {
  const QString ico = Home() + "/pics/a.ico", photo = Home() + "/pics/photo.JPG";
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(qRgba(200, 0, 0, 255));
  ASSERT_TRUE(icon.save(ico, "ICO"));
  const QString refusal = "The icons found in this file were not listed: their files cannot be written in " + Home() +
                          "/IconTempPriv: the disk is full.";
  SetScratchFault([](const QString& path) { return path.contains("/IconTempPriv") ? ENOSPC : 0; });
  struct Case {
    const char* name;
    std::vector<QString> picks;
    std::optional<QString> open;
    QStringList said;
    QString importPath;
  };
  const Case cases[] = {
      {"picked and opened", {ico}, ico, {refusal}, ""},
      {"picked, a picture, picked again and opened", {ico, photo, ico}, ico, {refusal}, ""},
      {"picked, then Cancel", {ico}, std::nullopt, {}, ""},
      {"picked, then a picture picked and opened", {ico, photo}, photo, {}, photo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.shown.clear();
    dialogs.panes.clear();
    size_t whilePicking = 99;
    dialogs.previewScripts.push_back({c.picks, c.open, [&] { whilePicking = prompter.shown.size(); }});
    ShowEditorOpenDialog();
    EXPECT_EQ(whilePicking, 0u);
    QStringList said;
    for (const MsgRequest& r : prompter.shown) said << r.text;
    EXPECT_EQ(said.join("\n").toStdString(), c.said.join("\n").toStdString());
    EXPECT_EQ(ImportPath, c.importPath);
    EXPECT_EQ(dialogs.panes.size(), c.picks.size());
    if (!dialogs.panes.empty())
      EXPECT_TRUE(dialogs.panes[0].picture.isNull() && dialogs.panes[0].text.isEmpty() && !dialogs.panes[0].keep)
          << "no preview of icons";
  }
  SetScratchFault(nullptr);
}

TEST_F(OpenDialogTest, APipeOrADeviceIsNeverOpened) {
  const QString pipe = Home() + "/pics/pipe.png";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  ImportPath = Home() + "/pics/small.png";
  for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
    const PreviewPane pane = PreviewSelectedFile(path);  // would block for ever if opened
    EXPECT_TRUE(pane.keep);
    EXPECT_EQ(ImportPath, Home() + "/pics/small.png");
  }
}

}  // namespace
}  // namespace gly

namespace gly {
namespace {

// The window build's dialog: a selection in the real file dialog runs the
// preview and the pane shows its picture or its text.
TEST(QtOpenWithPreview, ASelectionFillsThePaneAndOpenReturnsIt) {
  QDir().mkpath(Home() + "/real");
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(qRgb(200, 10, 10));
  ASSERT_TRUE(picture.save(Home() + "/real/a.png"));
  WriteFileBytes(Home() + "/real/b.pcx", QByteArray("junk"));
  QtDialogs qt;
  FileDialogRequest r;
  r.filter = ImportOpenFilter();
  r.initDir = Home() + "/real";
  std::vector<QString> previewed;
  QSize paneSize;
  QString paneText;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    auto* pane = d->findChild<QScrollArea*>(QStringLiteral("OpenPreview"));
    ASSERT_TRUE(pane);
    auto* shown = qobject_cast<QLabel*>(pane->widget());
    // The folder is read in the background: each selection waits for it.
    auto selectAndWait = [&](const QString& name, size_t count) {
      // Typed into the name box, which selects the file in the list once
      // the list has it.
      auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(box);
      EXPECT_TRUE(TurnUntil([&] {
        if (previewed.size() >= count) return true;
        box->setText(name);
        return false;
      })) << name.toStdString() << " was never previewed";
    };
    selectAndWait("b.pcx", 1);
    paneText = shown->text();
    selectAndWait("a.png", 2);
    paneSize = shown->pixmap().size();
    QMetaObject::invokeMethod(d, "accept");
  });
  const auto chosen = qt.OpenWithPreview(r, [&](const QString& path) {
    previewed.push_back(path);
    return PreviewSelectedFile(path);
  });
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, Home() + "/real/a.png");
  EXPECT_EQ(paneText, "This format is not supported");
  EXPECT_EQ(paneSize, QSize(30, 20));
  EXPECT_EQ(previewed, (std::vector<QString>{Home() + "/real/b.pcx", Home() + "/real/a.png"}));
}

}  // namespace
}  // namespace gly
