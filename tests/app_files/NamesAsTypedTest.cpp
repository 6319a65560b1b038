// File names read as typed wherever the real main window shows them, also
// names that hold "<", ">", "&" or "[*]": the real message boxes (the exit
// question, Load All's missing files, the animation note) show their text
// as plain text, and the File menu's slot entries, their tool tips, the
// recent list and the window title show the name, not formatting, an access
// key or a "modified" mark made of it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QTextDocument>
#include <QWindow>

#include "BrokenFolderKit.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "document/SettingsRecords.h"
#include "document/Workspace.h"

namespace gly {
namespace {

using namespace gly::test;

// Names as a user may give them on Linux.
const QStringList kNames = {
    QStringLiteral("<i>two.ico"),  QStringLiteral("x <b>bold.ico"), QStringLiteral("a&amp;b.ico"),
    QStringLiteral("a&b.ico"),     QStringLiteral("<qt>starts.ico"), QStringLiteral("x[*]y.ico"),
};

// What a label shows of `text` in `format`: rich text (or text that an
// automatic format takes for it) reads as its markup's plain text.
QString Seen(Qt::TextFormat format, const QString& text) {
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  QTextDocument doc;
  doc.setHtml(text);
  return doc.toPlainText();
}

// What a tool tip shows of `tip` (it guesses the format).
QString TipSeen(const QString& tip) { return Seen(Qt::AutoText, tip); }

// What a menu shows of an action's text: "&&" reads "&"; a single "&"
// is not shown and makes the next character the entry's access key.
struct MenuSeen {
  QString text, keys;
};
MenuSeen ShownInMenu(const QString& t) {
  MenuSeen s;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('&') && i + 1 < t.size()) {
      if (t[i + 1] == QLatin1Char('&')) s.text += t[++i];
      else s.keys += t[i + 1];  // shown underlined, as the next character
      continue;
    }
    s.text += t[i];
  }
  return s;
}

// Longer than a slot entry lists whole: shortened around its middle, where
// an "&" falls at each side of the cut.
const QString kLongName = QStringLiteral("abcdefghijklmnopqr&stuvwxyz0123456789&ABCDEFGHIJKLM.ico");

class NamesAsTyped : public MainWindowRuns {
 protected:
  // Each name a one-colour icon in Home() (the writer uses the slots: it
  // writes before the run starts).
  void SetUp() override {
    for (int k = 0; k < kNames.size(); ++k) paths_ << WriteOneColourIcon(kNames[k], RGB(20 * k, 100, 200));
    longPath_ = WriteOneColourIcon(kLongName, RGB(0, 0, 0));
    Start();
  }
  QAction* Entry(int slot) const {
    return editor_->Action(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase + slot);
  }
  void ClickSlot(int slot) {
    ClickMiddle(editor_->ImageIcon[static_cast<size_t>(slot)]);
    QApplication::processEvents();
  }
  // The files opened into slots 0, 1 ...
  void OpenEach(const QStringList& paths) {
    for (int k = 0; k < paths.size(); ++k) {
      ClickSlot(k);
      Open(paths[k]);
      EXPECT_EQ(W().OpenFiles[k].FilePath + W().OpenFiles[k].FileName, paths[k]);
    }
  }
  // The next messages show as the real boxes.
  void RealMessageBoxes() { Prompter::Install(&boxes_); }
  // Every real box whose text holds `part` showed that text as plain text,
  // reading as the program wrote it; how many boxes did.
  int ShownAsWritten(const QString& part) {
    int n = 0;
    for (size_t i = 0; i < boxes_.texts.size(); ++i) {
      const QString written = boxes_.shown.value(static_cast<qsizetype>(i));
      if (!written.contains(part)) continue;
      ++n;
      const QString lines = QString(written).replace(QLatin1Char('\r'), QLatin1Char('\n'));
      EXPECT_EQ(boxes_.formats[i], Qt::PlainText) << written.toStdString();
      EXPECT_EQ(Seen(boxes_.formats[i], boxes_.texts[i]).toStdString(), lines.toStdString());
    }
    return n;
  }

  RealBoxes boxes_;
  QStringList paths_;
  QString longPath_;
};

// The exit question (File > Exit) and Load All's "not found" (F7) name
// every file as typed in the real message box.
TEST_F(NamesAsTyped, MessagesShowTheNamesAsPlainText) {
  const QStringList& paths = paths_;
  OpenEach(paths);
  RealMessageBoxes();

  // Load All with every listed file gone.
  for (const QString& p : paths) ASSERT_TRUE(QFile::remove(p));
  File(23);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  ASSERT_EQ(boxes_.texts.size(), 1u) << boxes_.shown.join("|").toStdString();
  for (const QString& p : paths) EXPECT_TRUE(boxes_.shown[0].contains(p)) << p.toStdString();
  EXPECT_EQ(ShownAsWritten(QStringLiteral("The files listed were not found.")), 1);

  // Every slot changed, then File > Exit, answered No.
  for (int k = 0; k < paths.size(); ++k) {
    ClickSlot(k);
    PencilStroke(*editor_, 4);
  }
  boxes_.answers = {MsgResult::No};
  File(29);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  QString list;
  for (int k = 0; k < kNames.size(); ++k) list += QStringLiteral("Icon No.%1 ").arg(k + 1) + kNames[k] + QChar(13);
  EXPECT_EQ(boxes_.shown[1], list + "\rThe icons listed have not been saved.  Quit anyway?");
  EXPECT_EQ(ShownAsWritten(QStringLiteral("Icon No.1 ")), 1);
  EXPECT_FALSE(Exiting) << "No keeps the program";
}

// The animation whose frames hold several images says so, naming its file
// as typed.
TEST_F(NamesAsTyped, TheAnimationNoteShowsTheNameAsPlainText) {
  QFile icon(QStringLiteral(GLYPHORA_TEST_DATA "/resources/small.ico"));
  ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
  const QByteArray twoImages = icon.readAll();
  RealMessageBoxes();
  for (int k = 0; k < kNames.size(); ++k) {
    const QString name = QString(kNames[k]).replace(QStringLiteral(".ico"), QStringLiteral(".ani"));
    SCOPED_TRACE(name.toStdString());
    WriteFileBytes(Home() + "/" + name, BuildAniFile({twoImages, twoImages}, {10, 10}, 0, 0));
    ClickSlot(k);
    boxes_.answers = {MsgResult::Yes};  // open another animation, where asked
    const size_t before = boxes_.texts.size();
    Open(Home() + "/" + name);
    ASSERT_EQ(W().File().FileName, name);
    ASSERT_GT(boxes_.texts.size(), before);
    EXPECT_EQ(ShownAsWritten(QStringLiteral("The frames of ") + name + QStringLiteral(" hold several images")), 1);
    boxes_.texts.clear(), boxes_.formats.clear(), boxes_.shown.clear();
  }
}

// The slot entries of the File menu show each name as typed, with the
// entry's number as its only access key; a long name is shortened as it
// reads.  Their tool tips, the recent list and the window title show the
// whole path as typed.
TEST_F(NamesAsTyped, MenuEntriesTipsRecentListAndTitleShowTheNamesAsTyped) {
  const QStringList names = kNames + QStringList{kLongName};
  const QStringList paths = paths_ + QStringList{longPath_};
  OpenEach(paths);
  const auto* recent = editor_->findChild<QComboBox*>(QStringLiteral("ComboFileList"));
  ASSERT_TRUE(recent);
  QStringList listed;
  for (int i = 0; i < recent->count(); ++i) listed << recent->itemText(i);
  for (int k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k].toStdString());
    const MenuSeen seen = ShownInMenu(Entry(k)->text());
    EXPECT_EQ(seen.keys.toStdString(), std::to_string(k + 1)) << "the number is the entry's one access key";
    EXPECT_TRUE(seen.text.startsWith(QString::number(k + 1) + " - /")) << seen.text.toStdString();
    const QString shownName = names[k] == kLongName ? kLongName.left(19) + "..." + kLongName.right(18) : names[k];
    EXPECT_TRUE(seen.text.endsWith("/" + shownName)) << seen.text.toStdString();
    EXPECT_EQ(TipSeen(Entry(k)->toolTip()).toStdString(), paths[k].toStdString());
    EXPECT_TRUE(listed.contains(paths[k])) << "the recent list";
    ClickSlot(k);
    ASSERT_TRUE(editor_->windowHandle());
    EXPECT_TRUE(editor_->windowHandle()->title().endsWith(" - " + paths[k]))
        << editor_->windowHandle()->title().toStdString();
  }
}

}  // namespace
}  // namespace gly
