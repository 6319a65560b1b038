// A slot's name follows what was written, and the slots are numbered one
// way, through the real main window: Save all of an untitled cursor names
// the slot after the cursor written; Load All says which listed file it did
// not find; Save as and Save all propose the last Save-as name, and a file
// is never replaced without a question (in the real Save dialog too); the
// File menu's check mark is on the current slot's entry, and the tenth slot
// is 0 in the menu and in the print window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "BrokenFolderKit.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/Exit.h"
#include "app/OpenIcon.h"
#include "app/SlotSwitch.h"
#include "app/forms/Panels.h"
#include "document/SettingsRecords.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/forms/QtAdapters.h"
#include "system/PrintWindow.h"
#include "system/forms/FormTemp.h"

namespace gly {
namespace {

using namespace gly::test;

class SlotNames : public MainWindowRuns {
 protected:
  void SetUp() override {
    a_ = WriteOneColourIcon("a.ico", RGB(200, 30, 30));
    Start();
  }
  void ClickSlot(int slot) {
    ClickMiddle(editor_->ImageIcon[static_cast<size_t>(slot)]);
    QApplication::processEvents();
  }
  QAction* Entry(int slot) const {
    return editor_->Action(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase + slot);
  }

  QString a_;
};

// Save all of an untitled cursor (slot 3) writes slot3.cur: the slot is
// named after it, is no longer changed (the exit lists nothing), and Load
// All reopens it as a cursor.
TEST_F(SlotNames, SaveAllOfAnUntitledCursorNamesTheSlotAfterTheCursor) {
  ClickSlot(2);
  W().Icon().Kind = 1;  // an untitled cursor, as an import of one leaves it
  W().Icon().HotSpotX = 5;
  PencilStroke(*editor_, 4);
  const QString cur = Home() + "/slot3.cur";
  dialogs_.files.push_back(FileDialogResult{cur, 2});
  File(4);
  ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.fileRequests[0].title, "Save All : Untitled ( #3 )");
  const QByteArray bytes = WholeFile(cur);
  ASSERT_GE(bytes.size(), 22);
  EXPECT_EQ(bytes[2], 2) << "a cursor file";
  EXPECT_EQ(bytes[10], 5) << "with its hot spot";
  EXPECT_EQ(W().OpenFiles[2].FileName, "slot3.cur");
  EXPECT_EQ(W().OpenFiles[2].FilePath, Home() + "/");
  EXPECT_EQ(W().OpenFiles[2].Changed, 0);
  EXPECT_EQ(SlotListPath[2], cur);
  EXPECT_EQ(Entry(2)->text(), EntryCaptionFor(3, cur));
  bool icons = false, cursors = false;
  EXPECT_TRUE(UnsavedList(icons, cursors).isEmpty());

  W().IconInfo[3].Kind = 0;
  File(23);  // Load All
  EXPECT_EQ(W().IconInfo[3].Kind, 1);
  EXPECT_EQ(W().OpenFiles[2].FileName, "slot3.cur");
  EXPECT_TRUE(prompter_.shown.empty());
}

// A listed file that is gone: Load All says which, in this run and in the
// next (the settings file still lists it).
TEST_F(SlotNames, LoadAllNamesTheListedFileItDidNotFind) {
  ClickSlot(1);
  Open(a_);
  ASSERT_EQ(SlotListPath[1], a_);
  ASSERT_TRUE(QFile::remove(a_));
  File(23);
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, "Icon No.2: " + a_ + "\r\rThe file listed was not found.");
  EXPECT_EQ(prompter_.shown[0].icon, MsgIcon::Exclamation);

  prompter_.answers = {MsgResult::Yes};
  File(29);
  EndMainWindow(editor_);
  ForgetEndOfProgram();
  Start();
  EXPECT_NE(Entry(1)->text(), EntryCaptionFor(2, a_)) << "a missing file is not shown in the menu";
  File(23);
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, "Icon No.2: " + a_ + "\r\rThe file listed was not found.");
}

// Save as and Save all propose, for an untitled slot, the last Save-as name
// (here another slot's file); a name that takes its extension after the
// dialog is asked about before it replaces that file (No preselected), and
// No shows the dialog again.
TEST_F(SlotNames, TheLastSaveAsNameIsProposedAndNeverReplacedUnasked) {
  PencilStroke(*editor_, 4);
  const QString first = Home() + "/first.ico";
  dialogs_.files.push_back(FileDialogResult{first, 1});
  File(3);
  ASSERT_EQ(W().File().FileName, "first.ico");
  const QByteArray firstBytes = WholeFile(first);

  ClickSlot(1);
  PencilStroke(*editor_, 6);
  File(3);  // Save as, cancelled
  ASSERT_EQ(dialogs_.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs_.fileRequests[1].fileName, Home() + "/first");

  // Save all: slot 1 is written to its own file without a dialog; slot 2
  // is offered the same name, taken without its extension.
  dialogs_.files.push_back(FileDialogResult{Home() + "/first", 1});
  dialogs_.files.push_back(std::nullopt);
  prompter_.answers = {MsgResult::No};
  File(4);
  ASSERT_EQ(dialogs_.fileRequests.size(), 4u);
  EXPECT_EQ(dialogs_.fileRequests[2].fileName, Home() + "/first");
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, "first.ico already exists.\rDo you want to replace it?");
  EXPECT_EQ(prompter_.shown[0].defaultButton, 1) << "No preselected";
  EXPECT_EQ(WholeFile(first), firstBytes);
  EXPECT_EQ(W().File().FileName, "Untitled");
  EXPECT_NE(W().File().Changed, 0);
}

// The real Save dialog: a name of an existing file is asked about, in the
// program's own message box, with No preselected; No leaves the file as it
// was and keeps the dialog up.
TEST_F(SlotNames, TheRealSaveDialogAsksBeforeReplacingWithNoPreselected) {
  ForgetEndOfProgram();  // an earlier test's File > Exit must not end the dialog's loop
  PencilStroke(*editor_, 4);
  const QByteArray before = WholeFile(a_);
  QString question;
  bool noPreselected = false, keptUp = false;
  RealBoxes boxes;  // the question as the real box, answered No
  boxes.whileUp = [&] {
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    question = m->text();
    noPreselected = m->defaultButton() == m->button(QMessageBox::No);
  };
  // Waits for the Save dialog, then types the name of a file that exists.
  QTimer poll;  // stops with the test, whatever it found
  poll.setSingleShot(true);
  std::function<void()> typeName = [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d) return poll.start(20);
    auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(box);
    box->setText(a_);
    QMetaObject::invokeMethod(d, "accept");
    keptUp = d->isVisible();
    // It is left with Cancel.
    QMetaObject::invokeMethod(d, "reject");
  };
  QObject::connect(&poll, &QTimer::timeout, typeName);
  poll.start(0);
  {
    QtDialogs real;
    DialogsScope scope(real);
    Prompter::Install(&boxes);
    File(3);
    Prompter::Install(&prompter_);
  }
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(question.startsWith("a.ico already exists.")) << question.toStdString();
  EXPECT_TRUE(noPreselected);
  EXPECT_TRUE(keptUp) << "No keeps the Save dialog up";
  EXPECT_EQ(WholeFile(a_), before);
  EXPECT_EQ(W().File().FileName, "Untitled");
}

// The check mark is on the entry of the slot being edited, whichever way
// it became current.
TEST_F(SlotNames, TheCheckMarkFollowsTheCurrentSlot) {
  auto checked = [&] {
    std::vector<int> on;
    for (int s = 0; s < kSlots; ++s)
      if (Entry(s)->isChecked()) on.push_back(s);
    return on;
  };
  EXPECT_EQ(checked(), std::vector<int>{0});
  ClickSlot(4);
  EXPECT_EQ(checked(), std::vector<int>{4});
  Open(a_);
  ClickSlot(9);
  EXPECT_EQ(checked(), std::vector<int>{9});
  Entry(4)->trigger();  // the listed entry switches to its slot
  QApplication::processEvents();
  EXPECT_EQ(W().CurIndex, 4);
  EXPECT_EQ(checked(), std::vector<int>{4});
}

// The tenth slot is 0 in the File menu after an open, after a new icon and
// after an import's naming, and the print window numbers the slots as the
// menu does.
TEST_F(SlotNames, TheSlotsAreNumberedAsTheFileMenuNumbersThem) {
  ClickSlot(9);
  Open(a_);
  EXPECT_EQ(Entry(9)->text(), EntryCaptionFor(10, a_));
  Prepare_For_New_Icon();
  QApplication::processEvents();
  EXPECT_EQ(Entry(9)->text(), "&0 - Untitled");
  EXPECT_TRUE(editor_->windowTitle().endsWith(" : 10 - Untitled"));

  QStringList boxes, labels;
  InstallPrintWindow();
  FormTempShowModal() = [&](FormTemp& f) {
    for (QCheckBox* c : f.CheckIcon) boxes << c->text();
    for (QLabel* l : f.LabelIconN) labels << l->text();
    f.CommandSetup[2]->click();
  };
  File(26);
  FormTempShowModal() = nullptr;
  PrintWindowHooksRef() = {};
  const QStringList numbers = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  EXPECT_EQ(boxes, numbers);
  EXPECT_EQ(labels, numbers);
}

// Every name the file system takes can be written: names up to its limit
// of 255 bytes save as the slot's file, open again with the same pixels,
// and an outside reader reads them; no temporary file stays beside them.
TEST_F(SlotNames, ANameAsLongAsTheFileSystemTakesIsSaved) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString folder = Home() + "/long";
  ASSERT_TRUE(QDir().mkpath(folder));
  int slot = 0;
  for (int bytes : {239, 250, 255}) {
    SCOPED_TRACE(bytes);
    // Two bytes a character, as a name in another script takes them.
    const QString name = QString((bytes - 5) / 2, QChar(0x00e9)) + QString((bytes - 5) % 2 + 1, 'n') + ".ico";
    ASSERT_EQ(QFile::encodeName(name).size(), bytes);
    ClickSlot(slot);
    PencilStroke(*editor_, 3 + slot);
    const Picture painted = W().Pic_Image;
    prompter_.shown.clear();
    dialogs_.files.push_back(FileDialogResult{folder + "/" + name, 1});
    File(3);  // Save as
    EXPECT_TRUE(prompter_.shown.empty()) << prompter_.shown.front().text.toStdString();
    EXPECT_EQ(W().File().FileName.toStdString(), name.toStdString());
    EXPECT_EQ(W().File().Changed, 0);
    QString out;
    EXPECT_EQ(RunReadImage(QStringLiteral("pillow"), folder + "/" + name, &out), 0) << out.toStdString();
    EXPECT_TRUE(out.startsWith("32 32\n")) << out.toStdString();

    ClickSlot(slot + 5);
    Open(folder + "/" + name);
    EXPECT_EQ(W().CurIndex, slot + 5);
    EXPECT_EQ(W().File().FileName.toStdString(), name.toStdString());
    EXPECT_TRUE(W().Pic_Image == painted);
    ++slot;
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3) << "nothing else beside them";
}

// A long file name leaves the File menu narrow: its entry shows the listed
// folder and the name's beginning and end around "...", and the whole path
// is the entry's tooltip.  A name that fits is shown whole.
TEST_F(SlotNames, ALongFileNameIsShortenedInTheFileMenuWithThePathInItsTooltip) {
  const QString name = QString(246, 'n') + ".ico";
  const QString path = Home() + "/" + name;
  ASSERT_TRUE(QFile::copy(a_, path));
  Open(path);
  ASSERT_EQ(W().File().FileName.toStdString(), name.toStdString());
  auto* menu = editor_->findChild<QMenu*>(QStringLiteral("Menu_File"));
  ASSERT_TRUE(menu);
  QAction* entry = Entry(W().CurIndex);
  const QString shown = entry->text();
  // The folder as the program lists it: its start and "..." (the path is
  // longer than 40 characters whatever the machine's temporary folder).
  const QString listed = ListedPathText(path);
  ASSERT_TRUE(listed.endsWith("/.../" + name) && path.startsWith(listed.chopped(name.size() + 4)))
      << listed.toStdString();
  const QString listedFolder = "&1 - " + listed.chopped(name.size());
  ASSERT_TRUE(shown.startsWith(listedFolder + "nnnnnnnnnn")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("nnnnnnnnnn.ico")) << shown.toStdString();
  EXPECT_TRUE(shown.mid(listedFolder.size()).contains("...")) << shown.toStdString();
  EXPECT_LE(shown.size() - listedFolder.size(), 40) << shown.toStdString();
  EXPECT_EQ(entry->toolTip().toStdString(), path.toStdString());
  EXPECT_TRUE(menu->toolTipsVisible());
  EXPECT_LT(menu->sizeHint().width(), 1280 / 2) << "the screen is 1280 pixels wide";
  EXPECT_EQ(SlotListPath[W().CurIndex], path) << "what the entry lists is the whole path";

  ClickSlot(1);
  Open(a_);
  EXPECT_EQ(Entry(1)->text(), EntryCaptionFor(2, a_));
  EXPECT_EQ(Entry(1)->toolTip().toStdString(), a_.toStdString());
}

}  // namespace
}  // namespace gly
