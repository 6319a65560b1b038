// Used by the tests: a run of the real main window (offscreen) in the
// program folder $GLYPHORA_HOME that ends with SIGKILL, as a crash or
// `kill -9` ends it.  The folder holds a9.ico, b.ico, b.cur and walk.ani.
//
//   window_crash roads   slot 1: a9.ico with two pencil dots, not saved;
//                        slot 2: b.ico with a dot, then File > Save;
//                        slot 3: walk.ani opened; slot 5: b.cur with a dot,
//                        not saved; slot 4 is not touched.  Then killed.
//   window_crash frames  slot 1: walk3.ani (three frames) opened, frame 2
//                        edited in the builder, dots at (3, 3) and (6, 6).
//   window_crash builder OP
//                        slot 1: walk3.ani opened, frame 2 edited, a dot at
//                        (3, 3), File > Save opens the builder, which does
//                        OP: "left" (move the frame left), "delete" (frame
//                        1 chosen and deleted), "duplicate",
//                        "saved-duplicate" (the builder saves walk3.ani,
//                        then duplicates), "delay" (25 typed into the
//                        delay box, then Tab), "spin" (the delay's scroll
//                        bar: three clicks on its up arrow, one on its down
//                        arrow) or "wheel" (one wheel notch up over that
//                        scroll bar); killed while the builder is open.
//   window_crash builder OP N
//                        as above, with "save" as one more OP (File > Save
//                        writes the canvas into frame 2 and the builder
//                        opens), but the kill comes just before the N-th
//                        file-system step under the program folder (an
//                        open for writing, a rename, an unlink, a mkdir or
//                        rmdir) from the start of OP until the slots'
//                        records after it are written.  A run whose OP and
//                        records take fewer steps ends with "not reached"
//                        and code 7.
//   window_crash over    slot 1: d.ico, untouched; slot 2: a.ico, untouched;
//                        slot 3: a.ico with a dot, File > Save.
//   window_crash cut     slot 1: a9.ico with a dot at (3, 3); a dot at
//                        (6, 6), and the kill comes while what the slot
//                        shows is written: its pictures are in place, its
//                        record is whole beside its old one, not yet in
//                        its place.
//   window_crash stroke  slot 1: a32.ico (32 bits, opaque) and a pencil
//                        stroke that leaves a half alpha, from (3, 3) to
//                        (6, 3), its press, move and release each an event
//                        of its own with the events done between them, as
//                        the window system gives them; the kill comes as
//                        the slot's record follows the release, as in "cut".
//   window_crash undo N  slot 1: a9.ico with dots at (3, 3) and (6, 6), then
//                        N times Edit > Undo; the kill comes at the last
//                        Undo's write of what the slot shows, as in "cut".
//   window_crash save FILE
//                        FILE (a path under $GLYPHORA_HOME) opened in slot
//                        1, a dot at (4, 4), File > Save; the kill comes
//                        as the save's new file is to take FILE's place.
//   window_crash saved FILE
//                        as "save", but the kill comes at the first
//                        file-system step under $GLYPHORA_HOME once the
//                        save's new file has taken FILE's place: the file
//                        holds what the slot shows, the slot's record does
//                        not know it yet.
//   window_crash kept FILE [edit]
//                        FILE (under $GLYPHORA_HOME) opened in slot 1, a
//                        dot at (4, 4) and File > Save; with "edit" a dot
//                        at (6, 6) too, left unsaved.  The kill comes once
//                        those events are done.
//   window_crash reopen FILE OTHER
//                        as "kept" without "edit", then OTHER (under
//                        $GLYPHORA_HOME) opened into slot 1 through File >
//                        Open; the kill comes once the open's events are
//                        done.
//   window_crash import FILE MULTI
//                        as "reopen", but MULTI holds more than one icon:
//                        File > Open hands it to the import window, where
//                        its first icon is chosen and "Import Current
//                        Icon" pressed (the slot is Untitled then).
//   window_crash resaved FILE
//                        FILE (under $GLYPHORA_HOME) opened in slot 1, a
//                        dot at (4, 4) and File > Save, whose bytes are
//                        copied to FILE.first; a dot at (6, 6) and File >
//                        Save again; a dot at (8, 8) left unsaved.  The
//                        kill comes once those events are done.
//   window_crash open FILE
//                        FILE (under $GLYPHORA_HOME) opened in slot 1
//                        through File > Open, nothing else; the kill comes
//                        once the open's events are done.
//   window_crash hotspot FILE
//                        FILE (a 32 x 32 cursor under $GLYPHORA_HOME) opened
//                        in slot 1 through File > Open, Options > Hot Spot
//                        with 1 and 2 applied, Quit; the kill comes once
//                        those events are done.
//   window_crash rotating FILE
//                        FILE (a 32 x 32 cursor under $GLYPHORA_HOME) opened
//                        in slot 1 through File > Open, Effects > Arbitrary
//                        Rotation with 90 typed and Tab: the preview shows
//                        the turned cursor; the kill comes with the dialog
//                        still open.
//   window_crash seen FILE
//                        FILE (under $GLYPHORA_HOME) opened in slot 1; the
//                        kill comes as the slot's seen store notes it: the
//                        store's new file is whole beside its place
//                        (UndoTemp/0-Seen.dat and ".partial").
//   window_crash palette FILE
//                        FILE (an 8-bit icon under $GLYPHORA_HOME whose
//                        pixel (0, 0) has a used colour other than black)
//                        opened in slot 1, that colour's cell of the colour
//                        panel double-clicked and the colour dialog
//                        answered (200, 100, 50); the kill comes once those
//                        events are done.
//   window_crash picture ROAD [FILE [FIRST]]
//                        slot 1 as the start leaves it (with FIRST: FIRST
//                        opened, then File > New, 32 x 32 true colours), a
//                        pencil stroke along row 4, then ROAD: "new" (File >
//                        New, Yes to the
//                        discard question, 32 x 32 true colours, OK),
//                        "open" (FILE, under $GLYPHORA_HOME, through File >
//                        Open, Yes to the discard question), "import"
//                        (FILE holds more than one icon: File > Open hands
//                        it to the import window, where its first icon is
//                        imported) or "picture" (FILE is a plain picture:
//                        File > Open hands it to the import window, which
//                        imports it at its own size), then a stroke along
//                        row 20.  The kill
//                        comes once those events are done.
//   window_crash started ROAD [FILE]
//                        as "picture", but the kill comes once ROAD's events
//                        are done, before any stroke after it.
//   window_crash saveas FILE
//                        the start answers Yes to the restore; slot 1 is
//                        saved as FILE (under $GLYPHORA_HOME) through File >
//                        Save as.  The kill comes once the save's events are
//                        done.
//   window_crash restored KEYS...
//                        the start answers Yes to the restore; slot 1 is
//                        chosen, then for each KEYS, a row of "z" (Edit >
//                        Undo) and "y" (Edit > Redo), those steps in turn,
//                        then File > Save and File > Save all, each name
//                        they ask for answered Cancel.  The kill comes once
//                        those events are done; a save that wrote without
//                        asking ends the run with code 3.
//   window_crash start FILE...
//                        the files named on the command line (an .ani's
//                        builder opens and closes); the kill comes right
//                        after the start's opens, as the splash window
//                        goes, before any event of the run is done.
//
// It prints "written" just before it kills itself; any other ending exits
// with a code above 0.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

#include "app/ConnectAreas.h"
#include "app/Startup.h"
#include "app/Settings.h"
#include "app/SlotSwitch.h"
#include "animation/forms/FormAni.h"
#include "animation/forms/FormHotspot.h"
#include "app/forms/Editor.h"
#include "colour/NewIcon.h"
#include "effects/forms/Dialog2.h"
#include "colour/forms/FormNewIcon.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
#include "platform/forms/MainWindow.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "document/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/SafeFile.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

using namespace gly;

namespace {

QString Home() { return qEnvironmentVariable("GLYPHORA_HOME"); }

// The file-system steps counted while `g_armed`; the kill comes before
// step `g_killAt`.
bool g_armed = false;
long g_killAt = 0;
long g_steps = 0;
QByteArray g_home;
// The kill comes at a rename onto this path.
QByteArray g_killAtRenameTo;
// The kill comes at the first step after a rename onto this path.
QByteArray g_killAfterRenameTo;

void Step(const char* path) {
  if (!g_armed || g_killAt <= 0 || !path || g_home.isEmpty() || std::strncmp(path, g_home.constData(), g_home.size()) != 0) return;
  if (++g_steps < g_killAt) return;
  std::printf("written\n");
  std::fflush(stdout);
  std::raise(SIGKILL);
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

}  // namespace

// The program's own calls and Qt's go through these while the program runs.
extern "C" {
int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  if (Writes(flags)) Step(path);
  static const auto next = Next<int (*)(const char*, int, ...)>("open");
  return next(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  if (Writes(flags)) Step(path);
  static const auto next = Next<int (*)(const char*, int, ...)>("open64");
  return next(path, flags, mode);
}
int openat(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  if (Writes(flags)) Step(path);
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  return next(dir, path, flags, mode);
}
int mkstemp(char* templ) {
  Step(templ);
  static const auto next = Next<int (*)(char*)>("mkstemp");
  return next(templ);
}
int rename(const char* from, const char* to) {
  Step(to);
  if (!g_killAtRenameTo.isEmpty() && to && g_killAtRenameTo == to) {
    std::printf("written\n");
    std::fflush(stdout);
    std::raise(SIGKILL);
  }
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  const int done = next(from, to);
  if (done == 0 && !g_killAfterRenameTo.isEmpty() && to && g_killAfterRenameTo == to) {
    g_armed = true;
    g_killAt = 1;
    g_steps = 0;
  }
  return done;
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  Step(to);
  static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return next(fromDir, from, toDir, to, flags);
}
int unlink(const char* path) {
  Step(path);
  static const auto next = Next<int (*)(const char*)>("unlink");
  return next(path);
}
int mkdir(const char* path, mode_t mode) {
  Step(path);
  static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
  return next(path, mode);
}
int rmdir(const char* path) {
  Step(path);
  static const auto next = Next<int (*)(const char*)>("rmdir");
  return next(path);
}
}

namespace {

struct Run {
  ScriptedPrompter prompter;
  ScriptedDialogs dialogs;
  Editor* editor = nullptr;

  void File(int item) {
    editor->Action(QStringLiteral("Menu_FileSelection"), item)->trigger();
    QApplication::processEvents();
  }
  void Open(const QString& name) {
    dialogs.files.push_back(FileDialogResult{Home() + "/" + name, 1});
    File(1);
  }
  void Edit(int item) {
    editor->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  void Slot(int s) {
    Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
    QApplication::processEvents();
  }
  // A click of the pencil on icon pixel (x, y).
  void Dot(int x, int y) {
    if (W().CurrentTool != kToolPencil) editor->ImageDrawtool.at(kToolPencil)->click();
    const int z = W().ZoomFactor;
    const QPointF p(x * z + z / 2.0, y * z + z / 2.0);
    for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                     std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
      QMouseEvent e(type, p, editor->Pic_Edit->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
      QCoreApplication::sendEvent(editor->Pic_Edit, &e);
    }
    QApplication::processEvents();
  }
  // A stroke of the pencil along icon row `row`, from column 2 to 8.
  void Stroke(int row) {
    if (W().CurrentTool != kToolPencil) editor->ImageDrawtool.at(kToolPencil)->click();
    const int z = W().ZoomFactor;
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held, int x) {
      const QPointF p(x * z + z / 2.0, row * z + z / 2.0);
      QMouseEvent e(type, p, editor->Pic_Edit->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
      QCoreApplication::sendEvent(editor->Pic_Edit, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, 2);
    for (int x = 3; x <= 8; ++x) send(QEvent::MouseMove, Qt::LeftButton, x);
    send(QEvent::MouseButtonRelease, Qt::NoButton, 8);
    QApplication::processEvents();
  }
};

[[noreturn]] void Die() {
  QApplication::processEvents();
  std::printf("written\n");
  std::fflush(stdout);
  std::raise(SIGKILL);
  std::abort();
}

// A strip cell of the builder clicked.
void ClickCell(FormAni& d, int cell) {
  QLabel* c = d.ImageAni[static_cast<size_t>(cell)];
  const QPointF at(c->width() / 2.0, c->height() / 2.0);
  for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                   std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
    QMouseEvent e(type, at, c->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(c, &e);
  }
}

// `text` typed over what a line edit holds, then Tab, as a person types.
void TypeOver(QWidget* box, const QString& text) {
  box->setFocus();
  auto key = [box](int k, Qt::KeyboardModifiers held, const QString& typed) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(type, k, held, typed);
      QApplication::sendEvent(box, &e);
    }
  };
  key(Qt::Key_A, Qt::ControlModifier, QString());
  for (QChar c : text) key(c.unicode(), Qt::NoModifier, QString(c));
  key(Qt::Key_Tab, Qt::NoModifier, QString());
}

// A scroll bar's arrow (its up arrow is SC_ScrollBarSubLine) clicked, its
// press and its release as two events.
void ClickArrow(QScrollBar* bar, QStyle::SubControl arrow) {
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.subControls = QStyle::SC_All;
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  const QPoint at = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, arrow, bar).center();
  if (bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, at, bar) != arrow) {
    std::printf("the scroll bar shows no such arrow\n");
    std::fflush(stdout);
    std::_Exit(8);
  }
  for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                   std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
    QMouseEvent e(type, QPointF(at), bar->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(bar, &e);
  }
}

// One notch of the mouse wheel, away from the user, over `w`.
void WheelUp(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

// walk3.ani into slot 1 with frame 2 chosen in the builder and edited.
void OpenFrameTwo(Run& r) {
  FormAniRunner() = [](FormAni& d) {
    ClickCell(d, 1);
    d.Command1.at(5)->click();
  };
  r.Open("walk3.ani");
  FormAniRunner() = nullptr;
}

int Frames(Run& r) {
  OpenFrameTwo(r);
  r.Dot(3, 3);
  r.Dot(6, 6);
  Die();
}

// The records after OP written; then the kill, or, when it was to come
// at a later step, the end of the run.
[[noreturn]] void EndOfOp() {
  QApplication::processEvents();
  if (g_killAt > 0) {
    g_armed = false;
    std::printf("not reached\n");
    std::fflush(stdout);
    std::_Exit(7);
  }
  Die();
}

int Builder(Run& r, const QString& op) {
  OpenFrameTwo(r);
  r.Dot(3, 3);
  FormAniRunner() = [&r, op](FormAni& d) {
    if (op == QLatin1String("save")) EndOfOp();
    if (op == QLatin1String("delete")) ClickCell(d, 0);
    if (op == QLatin1String("saved-duplicate")) {
      r.dialogs.files.push_back(FileDialogResult{Home() + "/walk3.ani", 1});
      d.Command1.at(6)->click();
      QApplication::processEvents();
    }
    g_armed = true;
    if (op == QLatin1String("left")) {
      d.ImageCur_Click(0);
    } else if (op == QLatin1String("delete")) {
      r.prompter.answers = {MsgResult::Yes};
      d.Command1.at(4)->click();
    } else if (op == QLatin1String("delay")) {
      TypeOver(d.TextDelay, QStringLiteral("25"));
    } else if (op == QLatin1String("spin")) {
      for (int k = 0; k < 3; ++k) ClickArrow(d.VScrollDelay, QStyle::SC_ScrollBarSubLine);
      ClickArrow(d.VScrollDelay, QStyle::SC_ScrollBarAddLine);
    } else if (op == QLatin1String("wheel")) {
      WheelUp(d.VScrollDelay);
    } else {
      d.Command1.at(3)->click();
    }
    EndOfOp();
  };
  if (op == QLatin1String("save")) g_armed = true;
  r.File(2);
  return 5;
}

int Over(Run& r) {
  r.Open("d.ico");
  r.Slot(1);
  r.Open("a.ico");
  r.Slot(2);
  r.Open("a.ico");
  r.Dot(5, 5);
  r.File(2);
  Die();
}

// The kill comes as the next working file whose path ends in `end` takes
// its new bytes' place.
void KillAtTheWriteOf(const char* end) {
  SetScratchWriteHook([end](const QString& path) {
    if (!path.endsWith(QLatin1String(end))) return;
    std::printf("written\n");
    std::fflush(stdout);
    std::raise(SIGKILL);
  });
}

// ... of slot 1's record.
void KillAtTheNextRecord() { KillAtTheWriteOf("/LastShown/0.dat"); }

int Cut(Run& r) {
  r.Open("a9.ico");
  r.Dot(3, 3);
  KillAtTheNextRecord();
  r.Dot(6, 6);
  return 6;
}

// The pencil's press, move and release as three events of the canvas.
void Mouse(Run& r, QEvent::Type type, int x, int y) {
  const int z = W().ZoomFactor;
  const QPointF p(x * z + z / 2.0, y * z + z / 2.0);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, p, r.editor->Pic_Edit->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(r.editor->Pic_Edit, &e);
  QApplication::processEvents();
}

int Stroke32(Run& r) {
  r.Open("a32.ico");
  W().AlphaDrawColor = RGB(96, 96, 96);
  if (W().CurrentTool != kToolPencil) r.editor->ImageDrawtool.at(kToolPencil)->click();
  Mouse(r, QEvent::MouseButtonPress, 3, 3);
  Mouse(r, QEvent::MouseMove, 6, 3);
  KillAtTheNextRecord();
  Mouse(r, QEvent::MouseButtonRelease, 6, 3);
  return 6;
}

int Undos(Run& r, int undos) {
  r.Open("a9.ico");
  r.Dot(3, 3);
  r.Dot(6, 6);
  for (int k = 1; k <= undos; ++k) {
    if (k == undos) KillAtTheNextRecord();
    r.Edit(0);
  }
  return 8;
}

// Kills the run as the start's splash window closes: the start's opens
// are done then, and no event of the run yet.
class KillAtSplashClose : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && watched->inherits("gly::GlyphoraSplash")) {
      std::printf("written\n");
      std::fflush(stdout);
      std::raise(SIGKILL);
    }
    return false;
  }
};

int SeenStore(Run& r, const QString& name) {
  KillAtTheWriteOf("/UndoTemp/0-Seen.dat");
  r.Open(name);
  return 10;
}

int OpenOnly(Run& r, const QString& name) {
  r.Open(name);
  Die();
}

int Save(Run& r, const QString& name, bool renamed) {
  r.Open(name);
  r.Dot(4, 4);
  (renamed ? g_killAfterRenameTo : g_killAtRenameTo) = QFile::encodeName(Home() + "/" + name);
  r.File(2);
  std::printf("not killed\n");
  return 9;
}

// The kill, where the run asked nothing; else the end with code 3, the
// questions printed.
int DieUnasked(Run& r) {
  for (const MsgRequest& m : r.prompter.shown) std::printf("asked: %s\n", qPrintable(m.text));
  if (!r.prompter.shown.empty()) return 3;
  Die();
}

int PaletteEdit(Run& r, const QString& name) {
  r.Open(name);
  r.editor->OptionPalSel[0]->click();
  Workspace& w = W();
  int cell = -1;
  for (int k = 1; k < w.Icon().ColorsUsed && cell < 0; ++k)
    if (w.Palette()[kPaletteBase + k] == w.Pic_Image.Point(0, 0)) cell = k;
  if (cell < 0) return 3;
  r.dialogs.colours.push_back(RGB(200, 100, 50));
  QWidget* panel = r.editor->Pic256TrueColor;
  const QPointF at(10 * (cell / 8) + 5, 10 * (cell % 8) + 5);
  for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                   std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
                                   std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                   std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
    QMouseEvent e(type, at, panel->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(panel, &e);
  }
  if (!r.dialogs.colours.empty()) return 3;  // no colour dialog came
  return DieUnasked(r);
}

int HotSpotApplied(Run& r, const QString& name) {
  r.Open(name);
  bool applied = false;
  FormHotspotRunner() = [&applied](FormHotspot& d) {
    d.TextSize[0]->setText(QStringLiteral("1"));
    d.TextSize[1]->setText(QStringLiteral("2"));
    d.CommandHS->click();
    applied = true;
    d.CommandOK[0]->click();
  };
  r.editor->Action(QStringLiteral("mOptions"), 0)->trigger();
  QApplication::processEvents();
  FormHotspotRunner() = nullptr;
  if (!applied) return 4;
  return DieUnasked(r);
}

int RotationPreviewed(Run& r, const QString& name) {
  r.Open(name);
  r.editor->Action(QStringLiteral("Menu_EffectsSelection"), 7)->trigger();
  QApplication::processEvents();
  Dialog2Window* d = EffectsWindow();
  if (!d || !d->isVisible()) return 4;
  d->Text1[1]->setFocus();
  d->Text1[1]->selectAll();
  for (const auto& [key, text] : {std::pair{Qt::Key_9, "9"}, std::pair{Qt::Key_0, "0"}, std::pair{Qt::Key_Tab, ""}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(d->Text1[1], &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(d->Text1[1], &release);
  }
  QApplication::processEvents();
  if (d->Slider1[1]->value() != 90) return 5;
  return DieUnasked(r);
}

int Kept(Run& r, const QString& name, bool edit) {
  r.Open(name);
  r.Dot(4, 4);
  r.File(2);
  if (edit) r.Dot(6, 6);
  return DieUnasked(r);
}

int Reopen(Run& r, const QString& name, const QString& other) {
  r.Open(name);
  r.Dot(4, 4);
  r.File(2);
  r.Open(other);
  return DieUnasked(r);
}

// The import window that File > Open of `file` brings up, answered by
// `answer` (which says whether it took something); false when nothing was.
bool ImportThrough(Run& r, const QString& file, const std::function<bool(DialogImp&)>& answer) {
  bool imported = false;
  DialogImpRunner() = [&imported, &answer] {
    DialogImp d(MainWindow());
    d.show();
    QApplication::processEvents();
    imported = answer(d);
  };
  r.Open(file);
  DialogImpRunner() = nullptr;
  return imported;
}

// The first icon of `multi` imported through the import window.
bool ImportFirstIcon(Run& r, const QString& multi) {
  return ImportThrough(r, multi, [](DialogImp& d) {
    if (d.LEADImgListImp->count() < 2) return false;
    d.LEADImgListImp->clearSelection();
    d.LEADImgListImp->setCurrentRow(0);
    d.LEADImgListImp->item(0)->setSelected(true);
    d.OKButton[0]->click();
    return true;
  });
}

// The plain picture `file` imported at its own size through the import
// window.
bool ImportPicture(Run& r, const QString& file) {
  return ImportThrough(r, file, [](DialogImp& d) {
    d.OptionSize[1]->click();
    d.OKButton[0]->click();
    return !d.isVisible();
  });
}

int Import(Run& r, const QString& name, const QString& multi) {
  r.Open(name);
  r.Dot(4, 4);
  r.File(2);
  if (!ImportFirstIcon(r, multi)) return 4;
  return DieUnasked(r);
}

// File > New answered on its dialog: 32 x 32, true colours, OK; false
// when no dialog came.
bool NewIcon(Run& r) {
  bool asked = false;
  FormNewIconRunner() = [&r, &asked] {
    asked = true;
    FormNewIcon d(r.editor);
    d.OptionSize[1]->click();
    d.OptionColor[3]->click();
    d.Command1[0]->click();
  };
  r.File(0);
  FormNewIconRunner() = nullptr;
  return asked;
}

int PictureRoad(Run& r, const QString& road, const QString& file, const QString& first, bool edited) {
  if (!first.isEmpty()) {
    r.Open(first);
    if (!NewIcon(r)) return 4;
  }
  r.Stroke(4);
  if (road == QLatin1String("new")) {
    if (!NewIcon(r)) return 4;
  } else if (road == QLatin1String("open")) {
    r.Open(file);
  } else if (road == QLatin1String("import")) {
    if (!ImportFirstIcon(r, file)) return 4;
  } else if (road == QLatin1String("picture")) {
    if (!ImportPicture(r, file)) return 4;
  } else {
    return 2;
  }
  if (edited) r.Stroke(20);
  Die();
}

// Whether the start asked the restore question (its prompter answers Yes).
bool AskedToRestore(const Run& r) {
  if (!r.prompter.shown.empty() && r.prompter.shown.front().text == kRestoreQuestion) return true;
  std::printf("the start asked no restore\n");
  return false;
}

int SaveAsRestored(Run& r, const QString& name) {
  if (!AskedToRestore(r)) return 4;
  r.dialogs.files.push_back(FileDialogResult{Home() + "/" + name, 1});
  r.File(3);
  if (!r.dialogs.files.empty() || W().File().FileName != name) return 3;
  Die();
}

// File > Save and File > Save all, each name they ask for answered Cancel;
// false, the save named, when one wrote without asking.
bool SavesAsk(Run& r) {
  for (const int item : {2, 4}) {
    r.dialogs.fileRequests.clear();
    r.dialogs.files = {std::nullopt};
    r.File(item);
    if (r.dialogs.fileRequests.empty()) {
      std::printf("File item %d wrote without asking\n", item);
      return false;
    }
  }
  return true;
}

int UndoneRedone(Run& r, const QStringList& rows) {
  if (!AskedToRestore(r)) return 4;
  r.Slot(0);
  for (const QString& keys : rows) {
    for (const QChar key : keys) {
      if (key != u'z' && key != u'y') return 2;
      r.Edit(key == u'z' ? 0 : 1);
    }
    if (!SavesAsk(r)) return 3;
  }
  Die();
}

int Resaved(Run& r, const QString& name) {
  r.Open(name);
  r.Dot(4, 4);
  r.File(2);
  const QString path = Home() + "/" + name;
  if (!QFile::copy(path, path + ".first")) return 3;
  r.Dot(6, 6);
  r.File(2);
  r.Dot(8, 8);
  return DieUnasked(r);
}

int Roads(Run& r) {
  r.Open("a9.ico");
  r.Dot(3, 3);
  r.Dot(6, 6);
  r.Slot(1);
  r.Open("b.ico");
  r.Dot(5, 5);
  r.File(2);
  r.Slot(2);
  r.Open("walk.ani");
  r.Slot(4);
  r.Open("b.cur");
  r.Dot(2, 2);
  return DieUnasked(r);
}

}  // namespace

int main(int argc, char** argv) {
  ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const QString op = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  g_killAt = argc > 3 && mode == "builder" ? std::atol(argv[3]) : 0;
  g_home = qgetenv("GLYPHORA_HOME");
  const QStringList modes{"roads", "frames", "builder", "over", "cut", "stroke", "undo", "save",
                          "saved", "kept", "reopen", "import", "resaved", "open", "hotspot", "rotating", "seen",
                          "palette", "start", "picture", "started", "saveas", "restored"};
  if (!modes.contains(mode)) {
    std::fprintf(stderr,
                 "usage: window_crash roads|frames|builder OP [N]|over|cut|stroke|undo N|save FILE|saved FILE|"
                 "kept FILE [edit]|reopen FILE OTHER|import FILE MULTI|resaved FILE|open FILE|hotspot FILE|"
                 "rotating FILE|seen FILE|palette FILE|start FILE...|picture new|picture|started new|"
                 "open FILE [FIRST]|import MULTI|picture PICTURE|saveas FILE|restored KEYS...\n");
    return 2;
  }
  Run r;
  PrompterScope prompterScope(r.prompter);
  Dialogs::Install(&r.dialogs);
  ScreenMetrics::Inject(ScreenMetrics{1280, 1024, 15, 15});
  KillAtSplashClose killAtSplashClose;
  if (mode == QLatin1String("start")) {
    for (int k = 2; k < argc; ++k) CommandLine << Home() + "/" + QString::fromLocal8Bit(argv[k]);
    app.installEventFilter(&killAtSplashClose);
  }
  Editor editor;
  r.editor = &editor;
  if (!editor.Form_Load()) return 4;
  if (mode == QLatin1String("start")) return 7;  // the splash never closed
  QApplication::processEvents();
  if (mode == QLatin1String("frames")) return Frames(r);
  if (mode == QLatin1String("builder")) return Builder(r, op);
  if (mode == QLatin1String("over")) return Over(r);
  if (mode == QLatin1String("cut")) return Cut(r);
  if (mode == QLatin1String("stroke")) return Stroke32(r);
  if (mode == QLatin1String("undo")) return Undos(r, std::max(op.toInt(), 1));
  if (mode == QLatin1String("save") || mode == QLatin1String("saved"))
    return Save(r, op, mode == QLatin1String("saved"));
  if (mode == QLatin1String("kept")) return Kept(r, op, argc > 3 && std::strcmp(argv[3], "edit") == 0);
  if (mode == QLatin1String("reopen")) return argc > 3 ? Reopen(r, op, QString::fromLocal8Bit(argv[3])) : 2;
  if (mode == QLatin1String("import")) return argc > 3 ? Import(r, op, QString::fromLocal8Bit(argv[3])) : 2;
  if (mode == QLatin1String("resaved")) return Resaved(r, op);
  if (mode == QLatin1String("open")) return OpenOnly(r, op);
  if (mode == QLatin1String("hotspot")) return HotSpotApplied(r, op);
  if (mode == QLatin1String("rotating")) return RotationPreviewed(r, op);
  if (mode == QLatin1String("seen")) return SeenStore(r, op);
  if (mode == QLatin1String("palette")) return PaletteEdit(r, op);
  if (mode == QLatin1String("picture") || mode == QLatin1String("started"))
    return PictureRoad(r, op, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(),
                       argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString(), mode == QLatin1String("picture"));
  if (mode == QLatin1String("saveas")) return SaveAsRestored(r, op);
  if (mode == QLatin1String("restored")) return UndoneRedone(r, QCoreApplication::arguments().mid(2));
  return Roads(r);
}
