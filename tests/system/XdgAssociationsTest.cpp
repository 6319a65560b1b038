// The file associations on a private XDG desktop, read back by the desktop's
// own tools: xdg-mime, desktop-file-validate and GLib's MIME lookup.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

#include "Outside.h"
#include "TestSupport.h"
#include "platform/Associations.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "WindowRun.h"
#include "system/Associate.h"
#include "system/forms/Dialog6.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace gly {
namespace {

using namespace gly::test;

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Every file below a folder with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& dir) {
  std::map<QString, QByteArray> files;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    files[p] = Read(p);
  }
  return files;
}

class XdgAssociationsTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OUTSIDE(Outside::XdgMime, Outside::DesktopFileValidate, Outside::UpdateMimeDatabase);
    ASSERT_TRUE(root.isValid());
    const QString r = root.path();
    auto set = [this](const char* name, const QString& value) {
      values.push_back(std::make_unique<QByteArray>(QFile::encodeName(value)));
      env.push_back(std::make_unique<EnvScope>(name, values.back().get()));
    };
    set("HOME", r + "/home");
    set("XDG_DATA_HOME", r + "/data");
    set("XDG_CONFIG_HOME", r + "/config");
    // The system's MIME database stays readable; the former default lives
    // in the private system folders.
    set("XDG_DATA_DIRS", r + "/sysdata:/usr/share");
    set("XDG_CONFIG_DIRS", r + "/sysconfig");
    env.push_back(std::make_unique<EnvScope>("XDG_CURRENT_DESKTOP", nullptr));
    for (const char* d : {"/home", "/data", "/config"}) QDir().mkpath(r + d);
    Write(r + "/sysdata/applications/former.desktop",
          "[Desktop Entry]\nType=Application\nName=Former Viewer\nExec=/bin/true %f\n"
          "MimeType=image/vnd.microsoft.icon;image/x-icon;\n");
    Write(r + "/sysconfig/mimeapps.list",
          "[Default Applications]\nimage/vnd.microsoft.icon=former.desktop;\nimage/x-icon=former.desktop;\n");
    // The user's own list holds lines of other types.
    Write(r + "/config/mimeapps.list",
          "[Added Associations]\ntext/plain=former.desktop;\n\n[Default Applications]\ntext/x-c=former.desktop;\n");
    systemBefore = FilesBelow(r + "/sysdata");
    Associations::Install(&xdg);
    installed = true;
  }
  void TearDown() override {
    if (installed) Associations::Install(nullptr);
  }
  QString Query(const QString& mimeType) {
    QString out;
    EXPECT_EQ(RunProgram(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType}, &out), 0);
    return out.trimmed();
  }
  void Update(AssociationDialog& d) {
    prompter.answers = {MsgResult::Yes, MsgResult::Ok};
    prompter.shown.clear();
    d.OKButton_Click(0);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("The associations updated successfully"));
  }

  QTemporaryDir root;
  std::vector<std::unique_ptr<QByteArray>> values;
  std::vector<std::unique_ptr<EnvScope>> env;
  std::map<QString, QByteArray> systemBefore;
  XdgAssociations xdg;
  bool installed = false;
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
};

TEST_F(XdgAssociationsTest, IconTypeTakenAndGivenBackToItsFormerOpener) {
  const QString r = root.path();
  ASSERT_EQ(Query("image/x-icon"), QStringLiteral("former.desktop"));
  AssociationDialog d;
  d.Form_Load();
  EXPECT_EQ(d.getstring(".ico"), QStringLiteral("former.desktop"));
  d.Check1[0] = CheckState::Checked;
  Update(d);
  // Both names of the type: xdg-mime compares them literally.
  EXPECT_EQ(Query("image/x-icon"), QStringLiteral("glyphora.desktop"));
  EXPECT_EQ(Query("image/vnd.microsoft.icon"), QStringLiteral("glyphora.desktop"));
  EXPECT_EQ(d.getstring(".ico"), QStringLiteral("VovovozuRoredo.ico"));
  EXPECT_EQ(d.SaveGetOldAss("GET", 0, ".ico"), QStringLiteral("former.desktop"));
  const QString entry = r + "/data/applications/glyphora.desktop";
  QString out;
  EXPECT_EQ(RunProgram(QStringLiteral("desktop-file-validate"), {entry}, &out), 0) << out.toStdString();
  EXPECT_TRUE(Read(entry).contains("Exec=" + QFile::encodeName(QCoreApplication::applicationFilePath()) + " %F\n"));
  // The info frame and the tool tip name the openers as the desktop does:
  // their entries' names, not their commands.
  d.DispAssociate0(0, ".ico");
  EXPECT_EQ(d.LabelDisp[0], QStringLiteral(" Currently Associated with: Glyphora Editor"));
  EXPECT_EQ(d.LabelDisp[1], QStringLiteral(" Previously Associated with: Former Viewer"));
  EXPECT_EQ(d.ToolTip[0], QStringLiteral("ICO associated with Glyphora Editor"));
  const QByteArray list = Read(r + "/config/mimeapps.list");
  EXPECT_TRUE(list.contains("[Added Associations]\ntext/plain=former.desktop;\n")) << list.toStdString();
  EXPECT_TRUE(list.contains("text/x-c=former.desktop;\n")) << list.toStdString();

  d.Check1[0] = CheckState::Unchecked;
  Update(d);
  EXPECT_EQ(Query("image/x-icon"), QStringLiteral("former.desktop"));
  EXPECT_EQ(Query("image/vnd.microsoft.icon"), QStringLiteral("former.desktop"));
  EXPECT_FALSE(QFile::exists(entry));  // it serves no type any more
  // Nothing outside the private folders, nothing in the system ones.
  EXPECT_TRUE(FilesBelow(r + "/home").empty());
  EXPECT_EQ(FilesBelow(r + "/sysdata"), systemBefore);
}

TEST_F(XdgAssociationsTest, NothingStoredRemovesTheProgramsLineSoTheSystemDefaultApplies) {
  // The type points to the program and no former opener is stored.
  Write(root.path() + "/config/mimeapps.list",
        "[Default Applications]\nimage/x-icon=glyphora.desktop;\nimage/vnd.microsoft.icon=glyphora.desktop;\n");
  Write(root.path() + "/data/applications/glyphora.desktop",
        "[Desktop Entry]\nType=Application\nName=Glyphora Editor\nExec=/bin/true %f\n");
  AssociationDialog d;
  d.Form_Load();
  ASSERT_EQ(d.getstring(".ico"), QStringLiteral("VovovozuRoredo.ico"));
  Update(d);
  EXPECT_EQ(Query("image/x-icon"), QStringLiteral("former.desktop"));
  EXPECT_FALSE(Read(root.path() + "/config/mimeapps.list").contains("glyphora.desktop"));
}

// A desktop id with a NUL byte, as another program may have written it,
// names no entry: the listed opener after it counts, and nothing is logged.
TEST_F(XdgAssociationsTest, AnIdWithANulByteNamesNoEntry) {
  Write(root.path() + "/sysdata/applications/other.desktop",
        "[Desktop Entry]\nType=Application\nName=Other Viewer\nExec=/bin/false %f\n");
  Write(root.path() + "/config/mimeapps.list",
        QByteArray("[Default Applications]\nimage/vnd.microsoft.icon=other\0x.desktop;other.desktop;\n", 79));
  static QStringList logged;
  logged.clear();
  const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    logged << text;
  });
  AssociationDialog d;
  d.Form_Load();
  const QString opener = d.getstring(".ico");
  d.DispAssociate0(0, ".ico");
  qInstallMessageHandler(before);
  EXPECT_EQ(opener, QStringLiteral("other.desktop"));
  EXPECT_EQ(d.LabelDisp[0], QStringLiteral(" Currently Associated with: Other Viewer"));
  EXPECT_TRUE(logged.isEmpty()) << qPrintable(logged.join('\n'));
}

TEST_F(XdgAssociationsTest, TypeTheDatabaseLacksGetsATypeOfOurs) {
  REQUIRE_OUTSIDE(Outside::GdkPixbuf);  // Python's gi, for GLib's MIME lookup
  AssociationDialog d;
  d.Form_Load();
  d.Text1_Change(QStringLiteral("glyx"));
  d.Check1[3] = CheckState::Checked;  // .icl, which the database lacks too
  Update(d);
  const QByteArray xml = Read(root.path() + "/data/mime/packages/glyphora.xml");
  EXPECT_TRUE(xml.contains("<comment>glyx Files</comment>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<comment>Icon Library</comment>")) << xml.toStdString();
  EXPECT_EQ(Query("application/x-glyphora-glyx"), QStringLiteral("glyphora.desktop"));
  EXPECT_EQ(Query("application/x-glyphora-icl"), QStringLiteral("glyphora.desktop"));
  QString out;
  ASSERT_EQ(RunProgram(Python3(),
                       {"-c", "from gi.repository import Gio; print(Gio.content_type_guess('a.glyx', None)[0]); "
                              "print(Gio.content_type_guess('b.icl', None)[0])"},
                       &out),
            0)
      << out.toStdString();
  EXPECT_EQ(out.trimmed(), QStringLiteral("application/x-glyphora-glyx\napplication/x-glyphora-icl"));
  // A second Update finds the types of ours again.
  Update(d);
  EXPECT_EQ(Read(root.path() + "/data/mime/packages/glyphora.xml"), xml);
}

TEST_F(XdgAssociationsTest, ThroughTheOptionsMenu) {
  std::unique_ptr<Editor> editor = LoadMainWindow();
  ASSERT_TRUE(editor);
  QAction* item = editor->Action(QStringLiteral("mOptions"), 5);
  ASSERT_TRUE(item && item->isEnabled());
  bool shown = false;
  Dialog6Runner() = [&](Dialog6& d) {
    shown = d.windowTitle() == QLatin1String("File Associations") && W().ModalFormOpen;
    EXPECT_EQ(d.Check1[15]->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(d.FrameDisp->isHidden());
    EXPECT_EQ(d.Label3->text(),
              "Notes: The selected file types will open in Glyphora Editor when you double-click or right-click on "
              "them in the file manager.  Simply unselect the file types to cancel the associations, and the "
              "previous associations will be restored.");
    d.Check1[0]->click();
    prompter.answers = {MsgResult::Yes, MsgResult::Ok};
    d.OKButton->click();
    // The pointer rests on the .ico box: the info frame and the tool tip
    // name the openers by their entries' names.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.Check1[0], &move);
    EXPECT_FALSE(d.FrameDisp->isHidden());
    EXPECT_EQ(d.LabelDisp[0]->text(), QStringLiteral(" Currently Associated with: Glyphora Editor"));
    EXPECT_EQ(d.LabelDisp[1]->text(), QStringLiteral(" Previously Associated with: Former Viewer"));
    EXPECT_EQ(d.Check1[0]->toolTip(), QStringLiteral("ICO associated with Glyphora Editor"));
    d.CancelButton->click();
  };
  item->trigger();
  QApplication::processEvents();
  Dialog6Runner() = nullptr;
  EXPECT_TRUE(shown);
  EXPECT_FALSE(W().ModalFormOpen);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].text, QStringLiteral("The associations updated successfully"));
  EXPECT_EQ(Query("image/x-icon"), QStringLiteral("glyphora.desktop"));
  // The entry names the program's icon, installed in the user's icon theme
  // at each size, where another reader finds the picture of that size.
  const QString r = root.path();
  const QByteArray entry = Read(r + "/data/applications/glyphora.desktop");
  EXPECT_TRUE(entry.contains("\nIcon=glyphora\n")) << entry.toStdString();
  for (int size : {16, 32, 48, 256}) {
    const QString png = r + QStringLiteral("/data/icons/hicolor/%1x%1/apps/glyphora.png").arg(size);
    QString out;
    ASSERT_EQ(RunReadImage("gdk", png, &out), 0) << png.toStdString() << out.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("%1 %1\n").arg(size))) << size;
  }
  QString out;
  EXPECT_EQ(RunProgram(QStringLiteral("desktop-file-validate"), {r + "/data/applications/glyphora.desktop"}, &out), 0)
      << out.toStdString();
  EndMainWindow(editor);
}

// Selecting .ico and .ani and then unselecting both in the window leaves the
// desktop as it was before the first Update: the user's mimeapps.list byte
// for byte (or still missing), no entry of ours, and every type's opener as
// xdg-mime found it, also where the desktop keeps a cache of the entries'
// types (update-desktop-database, run after each Update as a desktop does).
TEST_F(XdgAssociationsTest, UnselectingEveryTypeLeavesTheDesktopAsBefore) {
  REQUIRE_OUTSIDE(Outside::UpdateDesktopDatabase);
  const QString r = root.path();
  const QString list = r + "/config/mimeapps.list", entry = r + "/data/applications/glyphora.desktop";
  const QStringList types = {"image/vnd.microsoft.icon", "image/x-icon", "application/x-navi-animation"};
  auto cache = [&] {
    QString out;
    EXPECT_EQ(RunProgram(QStringLiteral("update-desktop-database"), {r + "/data/applications"}, &out), 0)
        << out.toStdString();
  };
  auto answers = [&] {
    QStringList a;
    for (const QString& t : types) a << t + "=" + Query(t);
    return a.join(' ').toStdString();
  };
  QDir().mkpath(r + "/data/applications");
  std::unique_ptr<Editor> editor = LoadMainWindow();
  ASSERT_TRUE(editor);
  // Checks or unchecks .ico and .ani in the dialog and presses Update.
  auto update = [&](bool on) {
    Dialog6Runner() = [&](Dialog6& d) {
      for (int slot : {0, 2})
        if (d.Check1[slot]->isChecked() != on) d.Check1[slot]->click();
      prompter.answers = {MsgResult::Yes, MsgResult::Ok};
      prompter.shown.clear();
      d.OKButton->click();
      d.CancelButton->click();
    };
    editor->Action(QStringLiteral("mOptions"), 5)->trigger();
    QApplication::processEvents();
    Dialog6Runner() = nullptr;
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("The associations updated successfully"));
    cache();
  };
  struct Case {
    const char* what;
    std::optional<QByteArray> list;
  };
  const Case cases[] = {
      {"a new user without a list", std::nullopt},
      {"a list without the section", QByteArray("[Added Associations]\ntext/plain=former.desktop;\n")},
      {"openers of the user's own, no final line break",
       QByteArray("[Default Applications]\nimage/x-icon= former.desktop;gone.desktop;\n\n[Added Associations]\n"
                  "text/plain=former.desktop;\n[Default Applications]\ntext/x-c=former.desktop;")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(list);
    if (c.list) Write(list, *c.list);
    cache();
    const std::string before = answers();
    const auto entryBefore = FilesBelow(r + "/data/applications");
    const auto iconsBefore = FilesBelow(r + "/data/icons");

    update(true);
    EXPECT_EQ(answers(), "image/vnd.microsoft.icon=glyphora.desktop image/x-icon=glyphora.desktop "
                         "application/x-navi-animation=glyphora.desktop");
    update(false);

    EXPECT_EQ(answers(), before);
    EXPECT_EQ(QFile::exists(list), c.list.has_value());
    if (c.list) EXPECT_EQ(Read(list).toStdString(), c.list->toStdString());
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_EQ(FilesBelow(r + "/data/applications"), entryBefore);  // the cache too
    EXPECT_EQ(FilesBelow(r + "/data/icons"), iconsBefore);  // the program's icon goes with its entry
    EXPECT_FALSE(QFileInfo::exists(r + "/data/icons"));
  }
  EndMainWindow(editor);
}

// The answers of GLib's gio beside xdg-mime's, each a whole output.
std::string Gio(const QStringList& args) {
  QString out;
  EXPECT_EQ(RunProgram(QStringLiteral("gio"), args, &out), 0) << out.toStdString();
  return out.toStdString();
}

// Sets the dialog's boxes through its own controls, presses Update and
// Quit; the dialog is the one the Options menu of the real window opens.
void UpdateInWindow(Editor& editor, ScriptedPrompter& prompter, const std::function<void(Dialog6&)>& choose) {
  Dialog6Runner() = [&](Dialog6& d) {
    choose(d);
    prompter.answers = {MsgResult::Yes, MsgResult::Ok};
    prompter.shown.clear();
    d.OKButton->click();
    d.CancelButton->click();
  };
  editor.Action(QStringLiteral("mOptions"), 5)->trigger();
  QApplication::processEvents();
  Dialog6Runner() = nullptr;
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].text, QStringLiteral("The associations updated successfully"));
}

// A type of ours (the custom "xyz") taken and unselected again: the package
// of our types goes and with it the database it needed, so GLib and
// xdg-mime name the file's type as before.
TEST_F(XdgAssociationsTest, UnselectingATypeOfOursTakesItOutOfTheDatabase) {
  REQUIRE_OUTSIDE(Outside::Gio, Outside::UpdateDesktopDatabase);
  const QString r = root.path(), sample = r + "/sample.xyz";
  Write(sample, QByteArray("\x00\x01\x02xyz\xff", 7));
  QDir().mkpath(r + "/data/applications");
  auto cache = [&] { EXPECT_EQ(RunProgram(QStringLiteral("update-desktop-database"), {r + "/data/applications"}), 0); };
  auto answers = [&] {
    QString filetype;
    EXPECT_EQ(RunProgram(QStringLiteral("xdg-mime"), {"query", "filetype", sample}, &filetype), 0);
    return Gio({"info", "-a", "standard::content-type", sample}) + filetype.toStdString();
  };
  cache();
  const std::string before = answers();
  const QByteArray list = Read(r + "/config/mimeapps.list");
  const auto entries = FilesBelow(r + "/data/applications");
  ASSERT_FALSE(QFileInfo::exists(r + "/data/mime"));
  std::unique_ptr<Editor> editor = LoadMainWindow();
  ASSERT_TRUE(editor);

  UpdateInWindow(*editor, prompter, [](Dialog6& d) { d.Text1->setText(QStringLiteral("xyz")); });
  cache();
  EXPECT_NE(answers().find("application/x-glyphora-xyz"), std::string::npos) << answers();
  EXPECT_EQ(Query("application/x-glyphora-xyz"), QStringLiteral("glyphora.desktop"));

  UpdateInWindow(*editor, prompter, [](Dialog6& d) {
    d.Text1->setText(QStringLiteral("xyz"));
    ASSERT_EQ(d.Check1[15]->checkState(), Qt::Checked);
    d.Check1[15]->click();
    EXPECT_EQ(d.Check1[15]->checkState(), Qt::Unchecked);
  });
  cache();
  EXPECT_EQ(answers(), before);
  EXPECT_FALSE(QFileInfo::exists(r + "/data/mime")) << "no empty database of ours is left behind";
  EXPECT_EQ(Read(r + "/config/mimeapps.list").toStdString(), list.toStdString());
  EXPECT_EQ(FilesBelow(r + "/data/applications"), entries);
  EndMainWindow(editor);
}

// The custom "xyz" taken, unselected a while later and taken again at once:
// its type of ours is made again and the database has it, though Qt's
// reading of the database (renewed only every few seconds) still held the
// type that went.
TEST_F(XdgAssociationsTest, ATypeOfOursTakenAgainAtOnceIsMadeAgain) {
  REQUIRE_OUTSIDE(Outside::Gio, Outside::UpdateDesktopDatabase);
  const QString r = root.path(), sample = r + "/sample.xyz";
  Write(sample, QByteArray("\x00\x01\x02xyz\xff", 7));
  QDir().mkpath(r + "/data/applications");
  std::unique_ptr<Editor> editor = LoadMainWindow();
  ASSERT_TRUE(editor);
  auto take = [](Dialog6& d) { d.Text1->setText(QStringLiteral("xyz")); };
  UpdateInWindow(*editor, prompter, take);
  // Long enough for Qt to read the database again, with the type in it.
  QThread::msleep(5500);
  UpdateInWindow(*editor, prompter, [&](Dialog6& d) {
    take(d);
    ASSERT_EQ(d.Check1[15]->checkState(), Qt::Checked);
    d.Check1[15]->click();
  });
  ASSERT_FALSE(QFileInfo::exists(r + "/data/mime/packages/glyphora.xml"));
  UpdateInWindow(*editor, prompter, take);
  EXPECT_TRUE(Read(r + "/data/mime/packages/glyphora.xml").contains("type=\"application/x-glyphora-xyz\""));
  EXPECT_EQ(RunProgram(QStringLiteral("update-desktop-database"), {r + "/data/applications"}), 0);
  const std::string type = Gio({"info", "-a", "standard::content-type", sample});
  EXPECT_NE(type.find("application/x-glyphora-xyz"), std::string::npos) << type;
  EXPECT_EQ(Query("application/x-glyphora-xyz"), QStringLiteral("glyphora.desktop"));
  EndMainWindow(editor);
}

// Where the user has types of their own, the database built from their
// package stays as it was when a type of ours comes and goes.
TEST_F(XdgAssociationsTest, TheUsersOwnTypesStayInTheDatabaseWhenOursGo) {
  const QString mime = root.path() + "/data/mime";
  Write(mime + "/packages/user.xml",
        "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
        "<mime-type type=\"application/x-user-thing\"><comment>Things</comment><glob pattern=\"*.thing\"/>"
        "</mime-type></mime-info>\n");
  ASSERT_EQ(RunProgram(QStringLiteral("update-mime-database"), {mime}), 0);
  const auto before = FilesBelow(mime);
  ASSERT_TRUE(xdg.SetString(".xyz", QLatin1String(kOwnProgIdPrefix) + "xyz"));
  ASSERT_TRUE(QFile::exists(mime + "/packages/glyphora.xml"));
  ASSERT_TRUE(xdg.SetString(".xyz", QString()));
  EXPECT_EQ(FilesBelow(mime), before);
}

// The user gave the icon type to another program after we took it: on
// unselecting, that choice stands, every other name of the type we held
// goes back to its former opener and our entry goes with the last type.
TEST_F(XdgAssociationsTest, UnselectingLeavesTheUsersLaterChoiceAndGivesBackTheRest) {
  REQUIRE_OUTSIDE(Outside::Gio, Outside::UpdateDesktopDatabase);
  const QString r = root.path(), list = r + "/config/mimeapps.list";
  Write(r + "/sysdata/applications/other.desktop",
        "[Desktop Entry]\nType=Application\nName=Other Viewer\nExec=/bin/false %f\n"
        "MimeType=image/vnd.microsoft.icon;\n");
  QDir().mkpath(r + "/data/applications");
  auto cache = [&] { EXPECT_EQ(RunProgram(QStringLiteral("update-desktop-database"), {r + "/data/applications"}), 0); };
  cache();
  const std::string aliasBefore = Gio({"mime", "image/x-icon"});
  const auto entries = FilesBelow(r + "/data/applications");
  std::unique_ptr<Editor> editor = LoadMainWindow();
  ASSERT_TRUE(editor);

  UpdateInWindow(*editor, prompter, [](Dialog6& d) { d.Check1[0]->click(); });
  cache();
  ASSERT_EQ(Query("image/x-icon"), QStringLiteral("glyphora.desktop"));
  ASSERT_EQ(RunProgram(QStringLiteral("xdg-mime"), {"default", "other.desktop", "image/vnd.microsoft.icon"}), 0);

  UpdateInWindow(*editor, prompter, [](Dialog6& d) {
    ASSERT_EQ(d.Check1[0]->checkState(), Qt::Checked);
    d.Check1[0]->click();
  });
  cache();
  EXPECT_EQ(Query("image/vnd.microsoft.icon"), QStringLiteral("other.desktop"));
  EXPECT_EQ(Query("image/x-icon"), QStringLiteral("former.desktop"));
  // GLib takes the user's choice for every name of the type.
  std::string aliasNow = aliasBefore;
  aliasNow.replace(aliasNow.find("former.desktop"), 14, "other.desktop");
  EXPECT_EQ(Gio({"mime", "image/x-icon"}), aliasNow);
  EXPECT_NE(Gio({"mime", "image/vnd.microsoft.icon"}).find("other.desktop"), std::string::npos);
  EXPECT_EQ(Read(list).toStdString(),
            "[Added Associations]\ntext/plain=former.desktop;\n\n[Default Applications]\n"
            "image/vnd.microsoft.icon=other.desktop\ntext/x-c=former.desktop;\n");
  EXPECT_FALSE(QFile::exists(r + "/data/applications/glyphora.desktop"));
  EXPECT_EQ(FilesBelow(r + "/data/applications"), entries);  // mimeinfo.cache too
  // The box shows what the desktop holds.
  UpdateInWindow(*editor, prompter, [](Dialog6& d) { EXPECT_EQ(d.Check1[0]->checkState(), Qt::Unchecked); });
  EndMainWindow(editor);
}

TEST(XdgExecLine, QuotedOnlyWhereTheDesktopEntryRulesAsk) {
  struct Case {
    const char* program;
    const char* exec;
  };
  const Case cases[] = {
      {"/usr/bin/glyphora", "/usr/bin/glyphora %F"},
      {"/opt/my apps/glyphora", "\"/opt/my apps/glyphora\" %F"},
      {"/opt/a$b/g", "\"/opt/a\\\\$b/g\" %F"},
      {"/opt/it's/g", "\"/opt/it's/g\" %F"},
      {"/opt/q\"x/g", "\"/opt/q\\\\\"x/g\" %F"},
      {"/opt/100%/g", "/opt/100%%/g %F"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(XdgAssociations::ExecLine(QString::fromUtf8(c.program)), QString::fromUtf8(c.exec)) << c.program;
}

TEST_F(XdgAssociationsTest, EntryOfAProgramInAFolderWithBlanksIsValid) {
  XdgAssociations blanks(QStringLiteral("/opt/my apps/glyphora"));
  Associations::Install(&blanks);
  ASSERT_TRUE(blanks.SetString(".ico", "VovovozuRoredo.ico"));
  const QString entry = root.path() + "/data/applications/glyphora.desktop";
  QString out;
  EXPECT_EQ(RunProgram(QStringLiteral("desktop-file-validate"), {entry}, &out), 0) << out.toStdString();
  EXPECT_EQ(XdgAssociations::CommandOf("glyphora.desktop"), QStringLiteral("\"/opt/my apps/glyphora\""));
  // An extension that is no plain name is refused before anything is written.
  EXPECT_FALSE(blanks.SetString(".a/b", "VovovozuRoredo.a/b"));
  Associations::Install(&xdg);
}

}  // namespace
}  // namespace gly
