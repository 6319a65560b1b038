// The real file dialog on a real X server (run under xvfb-run with the xcb
// platform): the main window's commands with the window build's dialogs,
// each type of a "Files of type" list chosen with the keyboard and a name
// typed into the name box, as the user does; the files written are read back
// by the program's own readers and by outside ones.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <set>
#include <unistd.h>

#include "Outside.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/forms/FormAni.h"
#include "app/forms/Editor.h"
#include "colour/Palettes.h"
#include "document/Workspace.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconExtract.h"
#include "iconfile/IconReader.h"
#include "iconfile/IconWriter.h"
#include "iconfile/SaveAs.h"
#include "iconfile/forms/DialogJpg.h"
#include "import/OpenDialog.h"
#include "platform/FileNames.h"
#include "platform/ModulePrinter.h"
#include "platform/PictureControl.h"
#include "platform/forms/QtAdapters.h"
#include "system/forms/FormTemp.h"

namespace gly {
namespace {

using namespace test;

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns the event loop until `done`; false when the guard ran out first.
template <typename F>
bool TurnUntil(F done, int guardMs = 15000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > guardMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// The names a file dialog lists in its current folder.
QStringList Listed(QFileDialog& d) {
  auto* view = d.findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  if (!view || !view->model()) return names;
  const QModelIndex root = view->rootIndex();
  for (int r = 0; r < view->model()->rowCount(root); ++r) names << view->model()->index(r, 0, root).data().toString();
  names.sort();
  return names;
}

// The names of `all` that a filter entry's patterns ("*.ico;*.cur") take.
QStringList Matching(const QStringList& all, const QString& patterns) {
  QStringList out;
  for (const QString& name : all)
    for (const QString& p : patterns.split(';'))
      if (QDir::match(p, name)) {
        out << name;
        break;
      }
  out.sort();
  return out;
}

// What the user does in a file dialog: goes to `folder`, chooses type
// `type` (0-based) of "Files of type" with the keyboard, types `name` over
// the name box and presses Enter.
struct FileDialogAnswer {
  QString folder;
  int type = 0;
  QString name;
  // Runs while the dialog is up, before the type is chosen.
  std::function<void(QFileDialog&)> look;
};

// Answers each modal window once it shows: the file dialog as scripted, the
// JPEG options with OK; any other is recorded and closed.
class ModalAnswers : public QObject {
 public:
  ModalAnswers() { qApp->installEventFilter(this); }
  ~ModalAnswers() override { qApp->removeEventFilter(this); }

  std::deque<FileDialogAnswer> files;
  int jpgOptions = 0;
  QStringList others;
  // Message boxes: each answered with the next button; No also leaves the
  // file dialog under it with Cancel.  What each showed is kept.
  struct BoxSeen {
    QString text, title;
    Qt::TextFormat format = Qt::AutoText;
    bool noPreselected = false;
    bool dialogKeptUp = false;  // after No
  };
  std::deque<QMessageBox::StandardButton> boxAnswers;
  std::vector<BoxSeen> boxes;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w->isWindow() && w->isModal() && answered_.insert(w).second)
        QMetaObject::invokeMethod(this, [this, p = QPointer<QWidget>(w)] { Answer(p); }, Qt::QueuedConnection);
    }
    if (e->type() == QEvent::Hide && o->isWidgetType()) answered_.erase(static_cast<QWidget*>(o));
    return false;
  }

 private:
  void Answer(QPointer<QWidget> w) {
    if (!w || !w->isVisible()) return;
    if (auto* d = qobject_cast<QFileDialog*>(w.data())) {
      if (files.empty()) return d->reject();
      const FileDialogAnswer a = files.front();
      files.pop_front();
      if (!a.folder.isEmpty()) d->setDirectory(a.folder);
      auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!types || !box) return d->reject();
      // The user types into the name box of the active dialog.
      d->activateWindow();
      if (!QTest::qWaitForWindowActive(d)) others << QStringLiteral("the file dialog never became active");
      box->setFocus();
      if (a.look) a.look(*d);
      QTest::keyClick(types, Qt::Key_Home);
      for (int k = 0; k < a.type; ++k) QTest::keyClick(types, Qt::Key_Down);
      box->selectAll();
      QTest::keyClicks(box, a.name);
      QTest::keyClick(box, Qt::Key_Return);
      return;
    }
    if (qobject_cast<FormAni*>(w.data())) return;  // the builder's runner drives it
    if (auto* m = qobject_cast<QMessageBox*>(w.data()); m && !boxAnswers.empty()) {
      const QMessageBox::StandardButton answer = boxAnswers.front();
      boxAnswers.pop_front();
      // What the user reads: the box's own label.
      const auto* label = m->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      boxes.push_back({label ? label->text() : QString(), m->windowTitle(),
                       label ? label->textFormat() : Qt::AutoText, m->defaultButton() == m->button(QMessageBox::No)});
      m->button(answer)->click();
      // Once the dialog took the answer:
      if (answer == QMessageBox::No)
        QTimer::singleShot(0, this, [this, seen = boxes.size() - 1] {
          auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
          boxes[seen].dialogKeptUp = d && d->isVisible();
          if (d) d->reject();
        });
      return;
    }
    if (auto* jpg = qobject_cast<DialogJpg*>(w.data())) {
      ++jpgOptions;
      return jpg->OKButton->click();
    }
    others << QString::fromLatin1(w->metaObject()->className()) + ": " + w->windowTitle();
    if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
    else w->close();
  }

  std::set<QWidget*> answered_;
};

constexpr Rgb kQuarter[4] = {RGB(200, 30, 40), RGB(20, 160, 60), RGB(40, 50, 210), RGB(250, 220, 30)};
constexpr QPoint kHotSpot{5, 7};

// The colour the 32 x 32 fixture has at (x, y): four quarters.
Rgb FixtureColour(int x, int y) { return kQuarter[(x >= 16 ? 1 : 0) + (y >= 16 ? 2 : 0)]; }

class RealFileDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    in_ = Home() + "/in/";
    QDir().mkpath(in_);
    WriteCursorFixture();
    Prompter::Install(&prompter_);
    Dialogs::Install(&real_);
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
    OpenFixture();
  }
  void TearDown() override {
    if (editor_) EndMainWindow(editor_);
    Dialogs::Install(nullptr);
    Prompter::Install(nullptr);
  }

  // in/arrow.cur: a 32 x 32 true-colour cursor of four quarters with its
  // hot spot at (5, 7), written by the program's own writer.
  void WriteCursorFixture() {
    StartRun();
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 32;
    w.Icon().BitCount = 24;
    w.Icon().Kind = 1;
    w.Icon().HotSpotX = static_cast<uint8_t>(kHotSpot.x());
    w.Icon().HotSpotY = static_cast<uint8_t>(kHotSpot.y());
    w.Pic_Image = Picture(32, 32, 0);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) w.Pic_Image.SetPixel(x, y, FixtureColour(x, y));
    w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
    ASSERT_TRUE(WriteCursor(in_, QStringLiteral("arrow.cur")));
    w.Icon().Kind = 0;
    ASSERT_TRUE(SaveIconFile(in_ + "icon.ico"));
  }
  // The fixture in the current slot, through the program's open path.
  void OpenFixture() {
    uint8_t kind = 1;
    ASSERT_TRUE(NowOpenIconFile(in_, QStringLiteral("arrow.cur"), kind));
    QApplication::processEvents();
    ASSERT_EQ(W().Icon().Kind, 1);
  }
  // Runs a menu command.  A modal window still up a minute later is
  // recorded and closed (a failure guard: nothing waits for it).
  void Menu(const char* array, int item) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        modal_.others << QStringLiteral("still open: ") + w->metaObject()->className();
        w->close();
        guard.start(1000);
      }
    });
    guard.start(60000);
    editor_->Action(QString::fromLatin1(array), item)->trigger();
    QApplication::processEvents();
  }
  // A folder of its own for one case (an empty folder: the name box's
  // completion has nothing to offer).
  QString Folder(const QString& name) {
    const QString f = Home() + "/" + name;
    QDir().mkpath(f);
    return f;
  }
  static QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

  ScriptedPrompter prompter_;
  QtDialogs real_;
  ModalAnswers modal_;
  std::unique_ptr<Editor> editor_;
  QString in_;
};

struct SaveCase {
  int type;            // the Save dialog's type, 1-based
  const char* typed;   // the name typed
  const char* file;    // the file that must be written
  const char* kind;    // "ico", "cur", "icl" or a picture format
  const char* reader;  // the outside reader ("": none reads an icon library; a metafile: see below)
  bool pixels;         // the pixels read are the canvas's (not for lossy or one-bit types)
  const char* format = nullptr;  // the format ImageMagick finds in the file, where checked
};

const SaveCase kSaveCases[] = {
    {1, "a", "a.ico", "ico", "icotool", true},       {2, "b", "b.cur", "cur", "icotool", true},
    {3, "c", "c.icl", "icl", "", false},              {4, "d", "d.gif", "gif", "gdk", true},
    {5, "e", "e.jpg", "jpg", "pillow", false},        {6, "f", "f.png", "png", "gdk", true},
    {7, "g", "g.wbmp", "wbmp", "magick", false},      {8, "h", "h.bmp", "bmp", "pillow", true},
    {9, "i", "i.tif", "tif", "pillow", true},         {10, "j", "j.tga", "tga", "pillow", true},
    {11, "k", "k.wmf", "wmf", "magick", false},       {12, "l", "l.emf", "emf", "", false},
    {13, "m", "m.ico", "ico", "icotool", true},
    // Typed with the type's own extension.
    {2, "n.cur", "n.cur", "cur", "icotool", true},    {6, "o.png", "o.png", "png", "gdk", true},
    {8, "p.bmp", "p.bmp", "bmp", "pillow", true},
    // A typed extension goes before the type chosen.
    {2, "q.png", "q.png", "png", "pillow", true},     {1, "r.cur", "r.cur", "cur", "icotool", true},
    // A typed extension of four letters too.
    {1, "s.wbmp", "s.wbmp", "wbmp", "magick", false, "WBMP"},
    {6, "t.jpeg", "t.jpeg", "jpg", "pillow", false, "JPEG"},
    {8, "u.tiff", "u.tiff", "tif", "pillow", true, "TIFF"},
};

// Save as with every type of the list, a name typed with and without an
// extension: the file has the type's extension and holds that type, and the
// dialog opens next time on the type chosen.
TEST_F(RealFileDialog, SaveAsWritesTheTypeChosenInFilesOfType) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::GdkPixbuf, Outside::Icotool, Outside::Magick, Outside::MagickWmf);
  SaveAsFilterIndex = 0;
  int n = 0, lastType = 0;
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + ", typed " + c.typed);
    OpenFixture();
    const QString folder = Folder(QStringLiteral("save%1").arg(++n));
    // The dialog opens on the type chosen last.
    QString opensOn;
    modal_.files.push_back({folder, c.type - 1, QString::fromLatin1(c.typed), [&](QFileDialog& d) {
                              opensOn = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
                            }});
    Menu("Menu_FileSelection", 3);
    EXPECT_EQ(opensOn, QtFilters(SaveAsFilter()).value(std::max(lastType, 1) - 1).section(" (", 0, -2));
    lastType = c.type;
    EXPECT_TRUE(modal_.files.empty());
    EXPECT_EQ(Files(folder).join(" ").toStdString(), c.file);
    EXPECT_EQ(SaveAsFilterIndex, c.type);
    const QString path = folder + "/" + c.file;
    const QString kind = QString::fromLatin1(c.kind);
    // The program's own readers.
    if (kind == "ico" || kind == "cur") {
      const auto icon = ReadSingleImageIcon(path);
      ASSERT_TRUE(icon);
      for (QPoint p : {QPoint(3, 3), QPoint(20, 3), QPoint(3, 20), QPoint(20, 20)})
        EXPECT_EQ(icon->colour.pixel(p) & 0xFFFFFF, ToQRgb(FixtureColour(p.x(), p.y())) & 0xFFFFFF);
      const QByteArray b = FileBytes(path);
      EXPECT_EQ(b[2], kind == "cur" ? 2 : 1) << "the file's type";
      if (kind == "cur") EXPECT_EQ(QPoint(b[10], b[12]), kHotSpot) << "the cursor keeps its hot spot";
    } else if (kind == "icl") {
      EXPECT_EQ(FindIconsInFile(path, FileBytes(path)).size(), 1u);
    } else if (kind == "emf") {
      // No reader here draws a metafile; Pillow knows its header.
      QString out;
      EXPECT_EQ(RunProgram(Python3(), {"-c", "import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).format)", path},
                           &out),
                0);
      EXPECT_EQ(out.trimmed(), "WMF") << "Pillow's name for both metafile kinds";
    } else if (kind != "wmf") {
      PictureControl control;
      ASSERT_TRUE(control.Load(path));
      EXPECT_EQ(control.Image().size(), QSize(32, 32));
      if (c.pixels) EXPECT_EQ(control.Image().pixel(3, 20) & 0xFFFFFF, ToQRgb(FixtureColour(3, 20)) & 0xFFFFFF);
    }
    if (c.format) {
      QString format;
      ASSERT_EQ(RunProgram(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m"), path}, &format), 0);
      EXPECT_EQ(format.trimmed(), c.format);
    }
    // An outside reader.
    if (*c.reader) {
      QString out;
      ASSERT_EQ(RunReadImage(QString::fromLatin1(c.reader), path, &out), 0) << out.toStdString();
      EXPECT_EQ(out.section('\n', 0, 0), "32 32");
      const QStringList rows = out.split('\n');
      if (c.pixels)
        for (QPoint p : {QPoint(3, 3), QPoint(20, 3), QPoint(3, 20), QPoint(20, 20)})
          EXPECT_EQ(rows.value(p.y() + 1).split(' ').value(p.x()), Hex(FixtureColour(p.x(), p.y())));
    }
  }
  EXPECT_EQ(modal_.jpgOptions, 2);
  EXPECT_TRUE(modal_.others.isEmpty()) << modal_.others.join('\n').toStdString();
  EXPECT_TRUE(prompter_.shown.empty());
}

// The other Save dialogs: a name typed without an extension takes the
// chosen type's; "All Files" leaves it as typed.
struct OtherSave {
  // "palette": Colors > Save Color Palette; "pdf": File > Print to the PDF
  // output; "ani": the animation builder's Save.
  const char* road;
  int type;           // 0-based
  const char* typed;
  const char* file;
};

const OtherSave kOtherSaves[] = {
    {"palette", 0, "p", "p.pal"}, {"palette", 0, "q.pal", "q.pal"}, {"palette", 1, "r", "r"},
    {"pdf", 0, "sheet", "sheet.pdf"}, {"pdf", 0, "s.pdf", "s.pdf"},
    {"ani", 0, "walk", "walk.ani"},   {"ani", 1, "run", "run"},
};

TEST_F(RealFileDialog, PalettePrintToFileAndAnimationGiveTheChosenTypesExtension) {
  REQUIRE_OUTSIDE(Outside::Pdftoppm, Outside::GdkPixbuf);
  ModulePrinter printer;  // as the program makes it; the tests see no print queue
  PrinterScope printerScope(printer);
  ASSERT_TRUE(printer.WritesPdf());
  InstallPrintWindow();
  FormTempShowModal() = [](FormTemp& f) { f.CommandSetup[0]->click(); };  // the window's Print
  int n = 0;
  for (const OtherSave& c : kOtherSaves) {
    SCOPED_TRACE(std::string(c.road) + ", typed " + c.typed);
    OpenFixture();
    const QString folder = Folder(QStringLiteral("other%1").arg(++n));
    modal_.files.push_back({folder, c.type, QString::fromLatin1(c.typed), nullptr});
    const QString road = QString::fromLatin1(c.road);
    if (road == "pdf") {
      Menu("Menu_FileSelection", 26);
    } else if (road == "ani") {
      prompter_.answers = {MsgResult::Yes};  // make an animation of the cursor
      FormAniRunner() = [](FormAni& d) {
        d.Command1.at(6)->click();  // Save
        d.Command1.at(8)->click();  // Quit
      };
      Menu("Menu_ToolsSelection", 18);
      FormAniRunner() = nullptr;
    } else {
      Menu("Menu_ColorSelection", 5);
    }
    EXPECT_TRUE(modal_.files.empty());
    ASSERT_EQ(Files(folder).join(" ").toStdString(), c.file);
    const QString path = folder + "/" + c.file;
    if (road == "ani") {
      const auto ani = ParseAniFile(FileBytes(path));
      ASSERT_TRUE(ani);
      EXPECT_EQ(ani->frames.size(), 1u);
      QString out;
      ASSERT_EQ(RunReadImage(QStringLiteral("gdk"), path, &out), 0) << out.toStdString();
      EXPECT_EQ(out.section('\n', 0, 0), "32 32");
      EXPECT_EQ(out.section('\n', 21, 21).split(' ').value(3), Hex(FixtureColour(3, 20)));
    } else if (road == "pdf") {
      EXPECT_TRUE(FileBytes(path).startsWith("%PDF"));
      QString out;
      EXPECT_EQ(RunProgram(QStringLiteral("pdftoppm"), {"-png", "-r", "10", "-singlefile", path, folder + "/page"}, &out), 0)
          << out.toStdString();
      EXPECT_TRUE(QFile::exists(folder + "/page.png"));
    } else {
      // The program's own reader (the format is the program's; no outside
      // reader knows it).
      const auto palette = DecodePaletteFile(FileBytes(path));
      ASSERT_TRUE(palette);
      EXPECT_EQ(palette->count, 255) << "a true-colour icon saves the default palette";
    }
  }
  FormTempShowModal() = nullptr;
  EXPECT_TRUE(modal_.others.isEmpty()) << modal_.others.join('\n').toStdString();
}

// The Open dialogs: each type of the list shows the files of its patterns
// ("*.*" every file, as the types were written for), and the name typed is
// the file opened.
struct OpenRoad {
  const char* road;  // "open", "import", "palette", "external"
  int type;          // the type chosen before typing
  const char* typed;
};

const OpenRoad kOpenRoads[] = {
    {"open", 2, "arrow.cur"}, {"open", 1, "icon.ico"},  {"open", 14, "arrow.cur"},
    {"import", 2, "arrow.cur"}, {"palette", 0, "pick.pal"}, {"palette", 1, "pick"},
    {"external", 0, "icon.ico"},
};

// The filter entries' patterns ("Icons (*.ico)|*.ico|All|*.*").
QStringList Patterns(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split('|');
  for (int i = 1; i < parts.size(); i += 2) out << parts[i];
  return out;
}

TEST_F(RealFileDialog, OpenDialogsListEachTypesFilesAndOpenTheNameTyped) {
  const QString mixed = Folder(QStringLiteral("mixed"));
  ASSERT_TRUE(QFile::copy(in_ + "arrow.cur", mixed + "/arrow.cur"));
  ASSERT_TRUE(QFile::copy(in_ + "icon.ico", mixed + "/icon.ico"));
  for (const char* ext : {"ani", "icl", "nil", "dll", "exe", "src", "bmp", "gif", "jpg", "wmf", "png", "wbmp", "jpeg",
                          "pcx", "tga", "tif", "tiff", "emf", "pbm", "ppm", "psd", "sgi", "vst", "txt"}) {
    QFile f(mixed + "/x." + ext);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("junk");
  }
  {
    QFile f(mixed + "/noextension");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("junk");
  }
  // Two palettes, one named without an extension.
  for (auto [name, colour] : {std::pair{"pick.pal", RGB(1, 2, 3)}, std::pair{"pick", RGB(4, 5, 6)}}) {
    PaletteRow row = W().PaletteTable[0];
    row[kPaletteBase] = colour;
    QFile f(mixed + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodePaletteFile(row, 16));
  }
  const QStringList all = Files(mixed);

  for (const OpenRoad& c : kOpenRoads) {
    const QString road = QString::fromLatin1(c.road);
    SCOPED_TRACE((road + ", type " + QString::number(c.type) + ", typed " + c.typed).toStdString());
    OpenFixture();
    QString filter = road == "open" ? OpenFilter(false)
                     : road == "import" ? ImportOpenFilter()
                     : road == "palette" ? QStringLiteral("Color Palette(*.pal)|*.pal|All Files(*.*)|*.*")
                                         : QStringLiteral("Icon(*.ico)|*.ico|");
    const QStringList patterns = Patterns(filter);
    QStringList wrong;
    auto look = [&](QFileDialog& d) {
      auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      EXPECT_EQ(types->count(), patterns.size());
      // The name proposed (the file chosen last) is listed whatever the type.
      const QString proposed = QFileInfo(d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text()).fileName();
      QTest::keyClick(types, Qt::Key_Home);
      for (int i = 0; i < types->count(); ++i) {
        if (i > 0) QTest::keyClick(types, Qt::Key_Down);
        QStringList expected = patterns[i] == "*.*" ? all : Matching(all, patterns[i]);
        expected.removeAll(proposed);
        auto shown = [&] {
          QStringList names = Listed(d);
          names.removeAll(proposed);
          return names;
        };
        if (!TurnUntil([&] { return shown() == expected; }, 5000))
          wrong << types->currentText() + ": " + shown().join(' ') + " / expected " + expected.join(' ');
      }
    };
    modal_.files.push_back({mixed, c.type, QString::fromLatin1(c.typed), look});
    const QString path = mixed + "/" + c.typed;
    if (road == "open") {
      Menu("Menu_FileSelection", 1);
      EXPECT_EQ(W().File().FilePath + W().File().FileName, path);
      const bool cursor = QString::fromLatin1(c.typed).endsWith(".cur");
      EXPECT_EQ(W().Icon().Kind, cursor ? 1 : 0);
      if (cursor) EXPECT_EQ(QPoint(W().Icon().HotSpotX, W().Icon().HotSpotY), kHotSpot);
    } else if (road == "import") {
      Menu("Menu_FileSelection", 7);
      EXPECT_EQ(LastOpenPath, path) << "the file examined for the import";
    } else if (road == "palette") {
      Menu("Menu_ColorSelection", 3);
      EXPECT_EQ(W().Palette()[kPaletteBase], QString::fromLatin1(c.typed).endsWith(".pal") ? RGB(1, 2, 3) : RGB(4, 5, 6));
    } else {
      // The animation builder's "Insert an external icon", then OK.
      prompter_.answers = {MsgResult::Yes};  // make an animation of the icon
      int frames = 0;
      QString shownPath;
      FormAniRunner() = [&](FormAni& d) {
        d.Command1.at(1)->click();  // Insert: the chooser
        // A click on "Browse...".
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, d.Image2->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(d.Image2, &press);
        shownPath = d.TextExtIcon->text();
        d.Command1.at(9)->click();  // OK
        frames = W().Icon().AniFrames;
        d.Command1.at(8)->click();  // Quit
      };
      Menu("Menu_ToolsSelection", 18);
      FormAniRunner() = nullptr;
      EXPECT_EQ(shownPath.toStdString(), path.toStdString());
      EXPECT_EQ(frames, 2) << "the external icon inserted";
    }
    EXPECT_TRUE(modal_.files.empty());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
  }
  EXPECT_TRUE(modal_.others.isEmpty()) << modal_.others.join('\n').toStdString();
}

// A file whose name is not text (bytes \xff\xfe) cannot be listed: the Open
// dialog names it under the list, its stray bytes written out, in the
// folder it is in, and opens what the user types as before.
TEST_F(RealFileDialog, TheOpenDialogNamesAFileWhoseNameIsNotText) {
  const QString odd = Folder(QStringLiteral("odd"));
  const QString plain = Folder(QStringLiteral("plain"));
  ASSERT_TRUE(QFile::copy(in_ + "icon.ico", odd + "/good.ico"));
  ASSERT_TRUE(QFile::copy(in_ + "icon.ico", odd + "/tmp.ico"));
  ASSERT_EQ(::rename(QFile::encodeName(odd + "/tmp.ico").constData(),
                     (QFile::encodeName(odd) + "/bad\xff\xfe.ico").constData()),
            0);
  ASSERT_TRUE(QFile::copy(in_ + "icon.ico", plain + "/plain.ico"));
  struct Case {
    QString folder, typed, note;
  };
  const Case cases[] = {
      {odd, "good.ico", kNamesNotListedNote + " bad\\xff\\xfe.ico"},
      {plain, "plain.ico", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    QString note;
    bool shown = false;
    auto look = [&](QFileDialog& d) {
      auto* label = d.findChild<QLabel*>(QStringLiteral("NamesNotText"));
      ASSERT_TRUE(label);
      TurnUntil([&] { return label->isVisible() == !c.note.isEmpty(); }, 5000);
      note = label->text();
      shown = label->isVisible();
    };
    modal_.files.push_back({c.folder, 0, c.typed, look});
    Menu("Menu_FileSelection", 1);
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(shown, !c.note.isEmpty());
    EXPECT_EQ(W().File().FilePath + W().File().FileName, c.folder + "/" + c.typed);
  }
  EXPECT_TRUE(modal_.others.isEmpty()) << modal_.others.join('\n').toStdString();
  ::unlink((QFile::encodeName(odd) + "/bad\xff\xfe.ico").constData());  // Qt cannot remove it
}

// The builder's "Insert an external icon": the path box only shows the file
// Browse chose (tested above), and looks so: on the screen its inside is
// not the white of the delay box, which takes typing.  What is typed at it
// goes nowhere (not into the delay box either), and OK with nothing chosen
// inserts nothing.
TEST_F(RealFileDialog, TheExternalIconsPathBoxShowsItTakesNoTyping) {
  prompter_.answers = {MsgResult::Yes};  // make an animation of the cursor
  QRgb pathBox = 0, delayBox = 0;
  QString shown, delay;
  int frames = 0;
  FormAniRunner() = [&](FormAni& d) {
    d.show();
    if (!QTest::qWaitForWindowActive(&d)) return;
    d.Command1.at(1)->click();  // Insert: the chooser
    QTest::mouseClick(d.TextExtIcon, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), in_ + "icon.ico");
    shown = d.TextExtIcon->text();
    delay = d.TextDelay->text();
    // Inside each box, clear of its frame and text.
    pathBox = OnScreen(d.TextExtIcon).pixel(d.TextExtIcon->width() - 6, d.TextExtIcon->height() / 2);
    delayBox = OnScreen(d.TextDelay).pixel(d.TextDelay->width() - 4, d.TextDelay->height() / 2);
    d.Command1.at(9)->click();  // OK
    frames = W().Icon().AniFrames;
    d.Command1.at(8)->click();  // Quit
  };
  Menu("Menu_ToolsSelection", 18);
  FormAniRunner() = nullptr;
  EXPECT_NE(pathBox, delayBox) << "the path box looks as one that takes typing";
  EXPECT_EQ(shown, "");
  EXPECT_EQ(delay, "10");
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(modal_.others.isEmpty()) << modal_.others.join('\n').toStdString();
}

// A file that exists under a name with markup in it: the Save dialog asks
// before it replaces it, naming it as typed in plain text, under the
// dialog's title, with No preselected; No keeps the dialog up and the file
// as it was, Yes replaces it.
TEST_F(RealFileDialog, TheReplaceQuestionNamesTheFileAsTyped) {
  const QString folder = Folder(QStringLiteral("replace"));
  const QString name = QStringLiteral("<b>ani&amp;.ani");
  const QString path = folder + "/" + name;
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
  }
  QtPrompter realBoxes;
  bool keptAfterNo = false;
  prompter_.answers = {MsgResult::Yes};  // make an animation of the cursor
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes})
    modal_.files.push_back({folder, 0, name, nullptr}), modal_.boxAnswers.push_back(answer);
  FormAniRunner() = [&](FormAni& d) {
    Prompter::Install(&realBoxes);
    d.Command1.at(6)->click();  // Save: answered No, then left with Cancel
    keptAfterNo = FileBytes(path) == "kept";
    d.Command1.at(6)->click();  // Save again: answered Yes
    Prompter::Install(&prompter_);
    d.Command1.at(8)->click();  // Quit
  };
  Menu("Menu_ToolsSelection", 18);
  FormAniRunner() = nullptr;
  EXPECT_TRUE(modal_.files.empty());
  ASSERT_EQ(modal_.boxes.size(), 2u);
  const QString question = name + " already exists.\nDo you want to replace it?";
  for (const auto& box : modal_.boxes) {
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.text.toStdString(), question.toStdString());
    // As read: markup (or what an automatic format takes for it) is not.
    QTextDocument read;
    if (box.format == Qt::RichText || (box.format == Qt::AutoText && Qt::mightBeRichText(box.text))) read.setHtml(box.text);
    else read.setPlainText(box.text);
    EXPECT_EQ(read.toPlainText().toStdString(), question.toStdString());
    EXPECT_EQ(box.title, "Save Animation Cursor...");
    EXPECT_TRUE(box.noPreselected);
  }
  EXPECT_TRUE(modal_.boxes[0].dialogKeptUp) << "No keeps the Save dialog up";
  EXPECT_TRUE(keptAfterNo) << "No keeps the file as it was";
  EXPECT_EQ(Files(folder).join(" ").toStdString(), name.toStdString());
  const auto ani = ParseAniFile(FileBytes(path));
  ASSERT_TRUE(ani) << "Yes replaced the file";
  EXPECT_EQ(ani->frames.size(), 1u);
  EXPECT_TRUE(modal_.others.isEmpty()) << modal_.others.join('\n').toStdString();
}

}  // namespace
}  // namespace gly
