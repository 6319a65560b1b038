// The scripted run of the crash and error sweeps (scripts/crash-sweep.sh,
// scripts/error-sweep.sh): the real main window (offscreen) driven through
// its own menus, keys, canvas and builder buttons, in the program folder
// $GLYPHORA_HOME, on the user's files in another folder.
//
//   window_sweep prepare USERDIR
//       writes a32.ico (32 x 32, 32 bits), b4.ico (16 x 16, 4 bits) and
//       walk3.ani (three frames) into USERDIR.
//   window_sweep run USERDIR LOG [tail]
//       starts with the three files on the command line and runs the
//       script.  LOG gets one line per action start ("start K NAME CALLS")
//       and end ("end K NAME CALLS" followed by the state: every slot's
//       name, kind, size, frames, Changed flag and picture hash, what an
//       animation slot shows in the main window and a 32-bit slot's alpha,
//       a block floating over the canvas and what lies around it, the
//       user's files' hashes and the frames of their animations, the
//       recent list as its file holds it and as the window lists it, and
//       the messages the action showed).  CALLS
//       is the preload counter (fsfault.so) at that point.  tail: after the
//       script, the checks of the error sweep: a dot and File > Save in
//       slot 1 must work, and every Undo the counter promises in every slot
//       must reach an earlier picture without a message.
//       exit: after the script, a stroke and File > Save in slot 1, a
//       pencil click there left unsaved and File > Exit with its question
//       (if any) answered Yes; "quit asked 0|1" tells whether it was asked.
//       Messages are real modal boxes, and the mouse comes through the
//       window system: a box that comes during a drag takes its release.
//   window_sweep restore USERDIR LOG
//       a start on the same folders after a kill: the user's files as the
//       kill left them, the restore question answered Yes, then every slot
//       (its state, a 32-bit slot's alpha and the Undo counter, then one
//       Undo and its state and alpha).
//   window_sweep again USERDIR LOG
//       a start after a run that ended with "exit": the restore question
//       (if any) answered Yes, every slot's state, then File > Save in each
//       slot that can be saved (an animation through its builder), the
//       user's files, and File > Exit as above; the recent list's file
//       before the start and after the Exit.
//
// Lines are written with write(2) straight away, so that a kill loses none.
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <map>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

#include "animation/AniFormat.h"
#include "animation/FrameOps.h"
#include "animation/FrameStore.h"
#include "animation/forms/FormAni.h"
#include "app/ConnectAreas.h"
#include "app/Exit.h"
#include "app/Settings.h"
#include "app/SlotSwitch.h"
#include "app/Startup.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasView.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "commands/RecentFiles.h"
#include "colour/Palettes.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/forms/QtAdapters.h"
#include "platform/ScreenMetrics.h"

using namespace gly;

namespace {

QString g_user;
int g_log = -1;

// The preload counter's calls and write-type calls so far: "CALLS WRITES".
QString Calls() {
  using Fn = long (*)();
  static auto calls = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "fsfault_calls"));
  static auto writes = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "fsfault_writes"));
  return QStringLiteral("%1 %2").arg(calls ? calls() : -1).arg(writes ? writes() : -1);
}

// Counting stops while the tool looks at the files.
void Pause(bool on) {
  using Fn = void (*)(int);
  static auto pause = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "fsfault_pause"));
  if (pause) pause(on ? 1 : 0);
}

void Line(const QString& text) {
  const QByteArray b = (text + '\n').toUtf8();
  if (g_log >= 0) (void)!::write(g_log, b.constData(), static_cast<size_t>(b.size()));
}

QString Hash(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12));
}

// The pixels of a picture within the icon's size.
QByteArray Pixels(const Picture& p, int width, int height) {
  const QImage img = p.Image().convertToFormat(QImage::Format_RGB32);
  QByteArray out;
  for (int y = 0; y < height && y < img.height(); ++y)
    out.append(reinterpret_cast<const char*>(img.constScanLine(y)), 4 * std::min(width, img.width()));
  return out;
}

// Whether the builder is open: its frame files, not the slot's pictures,
// hold the current frame then.
bool g_inBuilder = false;

// An animation's frames as their frame files hold them: their pictures'
// hashes joined by ",".
QString FrameFiles(int s) {
  Workspace& w = W();
  const IconRecord& ic = w.IconInfo[s + 1];
  if (ic.Kind != 2) return QStringLiteral("-");
  const int current = w.CurIndex;
  w.CurIndex = s;
  QStringList hashes;
  for (int16_t f = 1; f <= ic.AniFrames; ++f) {
    QString folder, file;
    GetAniFramePath(folder, file, f);
    const QImage picture = IconFilePicture(file, qRgb(255, 255, 255));
    QByteArray bytes;
    if (!picture.isNull()) {
      const QImage p = picture.convertToFormat(QImage::Format_RGB32);
      for (int y = 0; y < p.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(p.constScanLine(y)), 4 * p.width());
    }
    hashes << (picture.isNull() ? QStringLiteral("missing") : Hash(bytes));
  }
  w.CurIndex = current;
  return hashes.join(',');
}

// One slot as the sweep compares it: "S name kind WxHxD frame/frames
// changed picture frames where", where "b" while the builder is open
// (then the current frame's file counts, not the slot's picture) and "m"
// otherwise (the slot's picture counts, not the current frame's file).
QString SlotState(int s) {
  Workspace& w = W();
  const IconRecord& ic = w.IconInfo[s + 1];
  const bool current = s == w.CurIndex;
  const Picture& image = current ? w.Pic_Image : w.ImageImageTemp[s];
  const Picture& mask = current ? w.Pic_Mask : w.ImageMaskTemp[s];
  // The user's folder is another one at every point of a sweep.
  QString name = w.OpenFiles[s].FilePath + w.OpenFiles[s].FileName;
  if (name.startsWith(g_user + '/')) name = "USER" + name.mid(g_user.size());
  return QStringLiteral("slot %1 %2 %3 %4x%5x%6 %7/%8 %9 %10 %11 %12 %13,%14")
      .arg(s)
      .arg(QString(name).replace(' ', '_'))
      .arg(ic.Kind)
      .arg(ic.Width)
      .arg(ic.Height)
      .arg(ic.BitCount)
      .arg(ic.AniFrame)
      .arg(ic.AniFrames)
      .arg(w.OpenFiles[s].Changed ? 1 : 0)
      .arg(Hash(Pixels(image, ic.Width, ic.Height) + Pixels(mask, ic.Width, ic.Height)))
      .arg(FrameFiles(s))
      .arg(g_inBuilder ? 'b' : 'm')
      .arg(ic.HotSpotX)
      .arg(ic.HotSpotY);
}

// The user's folder: "file NAME HASH" for every file in it.
void UserFiles(const QString& word = QStringLiteral("file")) {
  const QDir d(g_user);
  for (const QString& name : d.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    QFile f(d.filePath(name));
    Line(QStringLiteral("%1 %2 %3").arg(word, name, f.open(QIODevice::ReadOnly) ? Hash(f.readAll()) : "unreadable"));
  }
}


// What an icon picture shows, pixel by pixel, taken the same way from the
// window's pictures and from a file's image, so that the two compare: the
// colour where the pixel is opaque, and the colour marked 0x01000000 where
// the mask is set (clear, or inverted when the colour is not black).
QString LookHash(const std::function<uint32_t(int, int)>& pixel, int width, int height) {
  QByteArray out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t v = pixel(x, y);
      out.append(reinterpret_cast<const char*>(&v), 4);
    }
  return Hash(out);
}

QString Look(const Picture& image, const Picture& mask, int width, int height) {
  const QImage c = image.Image().convertToFormat(QImage::Format_RGB32);
  const QImage m = mask.Image().convertToFormat(QImage::Format_RGB32);
  width = std::min({width, c.width(), m.width()});
  height = std::min({height, c.height(), m.height()});
  return LookHash([&](int x, int y) {
    const bool clear = (reinterpret_cast<const QRgb*>(m.constScanLine(y))[x] & 0xFFFFFFu) != 0;
    return (reinterpret_cast<const QRgb*>(c.constScanLine(y))[x] & 0xFFFFFFu) | (clear ? 0x01000000u : 0u);
  }, width, height);
}

QString Look(const ParsedIcon& icon) {
  const QImage c = icon.colour.convertToFormat(QImage::Format_RGB32);
  if (icon.transparent.size() < static_cast<size_t>(c.width()) * c.height()) return QStringLiteral("unreadable");
  return LookHash([&](int x, int y) {
    const bool clear = icon.transparent[static_cast<size_t>(y) * c.width() + x] != 0;
    return (reinterpret_cast<const QRgb*>(c.constScanLine(y))[x] & 0xFFFFFFu) | (clear ? 0x01000000u : 0u);
  }, c.width(), c.height());
}

// Every animation the user's folder holds: "ani NAME LOOKS", the look of
// each of its frames joined by ",".
void AniFiles() {
  const QDir d(g_user);
  for (const QString& name : d.entryList({QStringLiteral("*.ani")}, QDir::Files, QDir::Name)) {
    QByteArray bytes;
    QStringList looks;
    const std::optional<AniContent> ani =
        ReadWholeFile(d.filePath(name), bytes) ? ParseAniFile(bytes) : std::nullopt;
    if (ani)
      for (const QByteArray& frame : ani->frames) {
        const std::optional<ParsedIcon> icon = ParseSingleImageIcon(frame);
        looks << (icon ? Look(*icon) : QStringLiteral("unreadable"));
      }
    Line(QStringLiteral("ani %1 %2").arg(name, ani ? looks.join(',') : QStringLiteral("unreadable")));
  }
}

// The picture an animation slot shows in the main window, as LOOK:
// "over S LOOK".
void Over(int s) {
  Workspace& w = W();
  const IconRecord& ic = w.IconInfo[s + 1];
  if (ic.Kind != 2) return;
  const bool current = s == w.CurIndex;
  Line(QStringLiteral("over %1 %2").arg(s).arg(Look(current ? w.Pic_Image : w.ImageImageTemp[s],
                                                    current ? w.Pic_Mask : w.ImageMaskTemp[s], ic.Width,
                                                    ic.Height)));
}

// A 32-bit slot's alpha: the current slot's as the window holds it, another
// one's as its alpha file (or what stands in for it) keeps it: "alpha S HASH"
// ("none" when there is none).
void Alpha(int s) {
  Workspace& w = W();
  const IconRecord& ic = w.IconInfo[s + 1];
  if (ic.BitCount != 32) return;
  QString h = QStringLiteral("none");
  if (s == w.CurIndex) {
    h = Hash(Pixels(w.Pic_TempXP, ic.Width, ic.Height));
  } else if (const std::optional<QImage> a = ReadSlotAlpha(s)) {
    h = Hash(Pixels(Picture(a->convertToFormat(QImage::Format_RGB32)), ic.Width, ic.Height));
  }
  Line(QStringLiteral("alpha %1 %2").arg(s).arg(h));
}

// A path as the logs name it: a file of the user's folder by its name.
QString LogName(const QString& path) {
  return path.startsWith(g_user + '/') ? path.mid(g_user.size() + 1) : QStringLiteral("OTHER:") + path;
}

// The recent list as its file holds it, "recent BYTES NAMES", and as the
// window lists it, "listed NAMES" (NAMES joined by ",", "-" for none).
void Recent(bool listed = true) {
  QFile f(RecentFilesPath());
  QStringList names;
  qint64 size = -1;
  if (f.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = f.readAll();
    size = bytes.size();
    for (qsizetype at = 0; at < bytes.size(); at += kRecentRecordBytes) {
      const QByteArray record = bytes.mid(at, kRecentRecordBytes);
      const qsizetype end = record.indexOf("//");
      if (end > 0) names << LogName(QString::fromLocal8Bit(record.left(end)));
    }
  }
  Line(QStringLiteral("recent %1 %2").arg(size).arg(names.isEmpty() ? QStringLiteral("-") : names.join(',')));
  if (!listed) return;
  names.clear();
  for (const QString& item : ComboFileList().Items) names << LogName(item);
  Line(QStringLiteral("listed %1").arg(names.isEmpty() ? QStringLiteral("-") : names.join(',')));
}

// What the canvas shows of each icon pixel: the zoomed canvas at the
// pixel's middle (the icon composed over the background, as the user sees it).
QImage CanvasPixels() {
  Workspace& w = W();
  const int z = std::max(1, w.ZoomFactor);
  const int width = w.Icon().Width, height = w.Icon().Height;
  const QImage edit = w.Pic_Edit.Image().convertToFormat(QImage::Format_RGB32);
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (edit.valid(x * z + z / 2, y * z + z / 2)) out.setPixel(x, y, edit.pixel(x * z + z / 2, y * z + z / 2));
  return out;
}

// The pictures the current slot showed at the end of recent actions (the
// window's picture and the canvas), for the floating block's check.
struct Shown {
  int slot;
  Picture image, mask;
  QImage canvas;
};
std::map<int, Shown> g_shown;

// Pixels of pictures outside the rectangle x1..x2, y1..y2 (inclusive).
QString Around(const std::vector<QImage>& pictures, int width, int height, QRect block) {
  QByteArray out;
  for (const QImage& p : pictures) {
    const QImage img = p.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height && y < img.height(); ++y)
      for (int x = 0; x < width && x < img.width(); ++x)
        if (!block.contains(x, y)) out.append(reinterpret_cast<const char*>(img.constScanLine(y)) + 4 * x, 4);
  }
  return Hash(out);
}

// A block that floats over the current slot: "float X1 Y1 X2 Y2 PICTURE
// CANVAS", what lies around it in the window's picture and on the canvas,
// then "under K PICTURE CANVAS" for what the slot showed after each earlier
// action K, taken around the same place.
void Floating(int step) {
  Workspace& w = W();
  if (!w.SelActive || !(w.PasteOn || w.MoveOn || w.SelMoving)) return;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  SelectionCoords(true, x1, y1, x2, y2, true);
  const QRect block(QPoint(x1, y1), QPoint(x2, y2));
  const int width = w.Icon().Width, height = w.Icon().Height;
  Line(QStringLiteral("float %1 %2 %3 %4 %5 %6").arg(x1).arg(y1).arg(x2).arg(y2)
           .arg(Around({w.Pic_Image.Image(), w.Pic_Mask.Image()}, width, height, block),
                Around({CanvasPixels()}, width, height, block)));
  for (const auto& [k, shown] : g_shown)
    if (shown.slot == w.CurIndex && k < step)
      Line(QStringLiteral("under %1 %2 %3").arg(k)
               .arg(Around({shown.image.Image(), shown.mask.Image()}, width, height, block),
                    Around({shown.canvas}, width, height, block)));
}

void KeepShown(int step) {
  Workspace& w = W();
  if (g_inBuilder) return;
  g_shown[step] = Shown{w.CurIndex, w.Pic_Image, w.Pic_Mask, CanvasPixels()};
  while (g_shown.size() > 12) g_shown.erase(g_shown.begin());
}

// Every message shown as a real modal box, answered once it is up as a
// person does: first `whileUp` (the mouse let go while the box holds it),
// then the button of the next scripted answer, else the box's first one.
struct BoxPrompter : Prompter {
  MsgResult Show(const MsgRequest& request) override {
    shown.push_back(request);
    std::optional<MsgResult> answer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    auto* look = new QTimer;
    look->start(2);
    QObject::connect(look, &QTimer::timeout, look, [this, look, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      look->stop();
      look->deleteLater();
      if (whileUp) std::exchange(whileUp, nullptr)();
      QAbstractButton* b = answer ? box->button(Standard(*answer)) : nullptr;
      if (!b) b = FirstOf(*box);
      if (b) b->click();
    });
    return box.Show(request);
  }
  static QMessageBox::StandardButton Standard(MsgResult r) {
    switch (r) {
      case MsgResult::Ok: return QMessageBox::Ok;
      case MsgResult::Cancel: return QMessageBox::Cancel;
      case MsgResult::Abort: return QMessageBox::Abort;
      case MsgResult::Retry: return QMessageBox::Retry;
      case MsgResult::Ignore: return QMessageBox::Ignore;
      case MsgResult::Yes: return QMessageBox::Yes;
      case MsgResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
  }
  // The first button as the program lists them (the scripted prompter's
  // answer when none is queued).
  static QAbstractButton* FirstOf(QMessageBox& box) {
    for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Abort, QMessageBox::Yes, QMessageBox::Retry})
      if (QAbstractButton* found = box.button(b)) return found;
    return box.buttons().isEmpty() ? nullptr : box.buttons().front();
  }
  QtPrompter box;
  std::function<void()> whileUp;
  std::deque<MsgResult> answers;
  std::vector<MsgRequest> shown;
};

// The Undo counter the status strip shows for the current slot.
int UndoCounter(Editor& e) {
  const QString t = e.LabelUndo[0]->text();
  return t.mid(t.lastIndexOf(' ') + 1).toInt();
}

struct Run {
  BoxPrompter prompter;
  ScriptedDialogs dialogs;
  Editor* editor = nullptr;
  int step = 0;
  size_t shownBefore = 0;

  void Begin(const QString& name) {
    ++step;
    shownBefore = prompter.shown.size();
    Line(QStringLiteral("start %1 %2 %3").arg(step).arg(name).arg(Calls()));
  }
  void End(const QString& name) {
    QApplication::processEvents();
    Pause(true);
    Line(QStringLiteral("end %1 %2 %3 current %4").arg(step).arg(name).arg(Calls()).arg(W().CurIndex));
    for (int s = 0; s < kSlots; ++s) Line(SlotState(s));
    // What Undo promises in the current slot.
    Line(QStringLiteral("undo %1 %2").arg(W().CurIndex).arg(UndoCounter(*editor)));
    for (int s = 0; s < kSlots; ++s) Over(s), Alpha(s);
    Floating(step);
    KeepShown(step);
    UserFiles();
    AniFiles();
    Recent();
    Said(shownBefore);
    Line(QStringLiteral("done %1").arg(step));
    Pause(false);
  }
  void Act(const QString& name, const std::function<void()>& what) {
    Begin(name);
    what();
    End(name);
  }
  void Menu(const char* array, int item) {
    editor->Action(QString::fromLatin1(array), item)->trigger();
    QApplication::processEvents();
  }
  void Slot(int s) {
    Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
    QApplication::processEvents();
  }
  // The messages shown since message `from`, one "WORD text" line each.
  void Said(size_t from, const QString& word = QStringLiteral("said")) {
    for (size_t i = from; i < prompter.shown.size(); ++i)
      Line(word + ' ' + QString(prompter.shown[i].text).replace('\r', ' ').replace('\n', ' '));
  }
  // File > Exit, its question answered Yes (quit without saving).
  void Exit() {
    const size_t from = prompter.shown.size();
    prompter.answers = {MsgResult::Yes};
    Menu("Menu_FileSelection", 29);
    bool asked = false;
    for (size_t i = from; i < prompter.shown.size(); ++i) asked = asked || prompter.shown[i].title == kQuitTitle;
    Line(QStringLiteral("quit asked %1").arg(asked ? 1 : 0));
    Said(from, QStringLiteral("quitsaid"));
  }
  // The window-system position of icon pixel `p` on the canvas.
  QPoint At(QPoint p) const {
    const int z = W().ZoomFactor;
    return editor->Pic_Edit->mapTo(editor, QPoint(p.x() * z + z / 2, p.y() * z + z / 2));
  }
  // A drag as the window system gives it, through the icon pixels `path`:
  // a message box that comes at the press keeps the rest of the mouse (the
  // user lets go while it is up, then answers it).
  void Drag(const std::vector<QPoint>& path) {
    QWindow* window = editor->windowHandle();
    bool released = false;
    prompter.whileUp = [&] {
      released = true;
      QTest::mouseMove(window, At(path.back()));
      QTest::mouseRelease(window, Qt::LeftButton, {}, At(path.back()));
    };
    QTest::mousePress(window, Qt::LeftButton, {}, At(path.front()));
    for (size_t i = 1; i < path.size() && !released; ++i) QTest::mouseMove(window, At(path[i]));
    if (!released) QTest::mouseRelease(window, Qt::LeftButton, {}, At(path.back()));
    prompter.whileUp = nullptr;
    QApplication::processEvents();
  }
  // A key as the window system gives it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The main window has the keyboard, as after a click on it.
    if (QGuiApplication::focusWindow() != editor->windowHandle()) {
      editor->activateWindow();
      QApplication::processEvents();
    }
    QTest::keyClick(editor->windowHandle(), key, modifiers);
    QApplication::processEvents();
  }
  void Tool(int tool) {
    if (W().CurrentTool != tool) editor->ImageDrawtool.at(tool)->click();
    QApplication::processEvents();
  }
  // A pencil stroke along icon row `row`, columns 1 to `last` (a click
  // when `last` is 1).
  void Stroke(int row, int last = 5) {
    Tool(kToolPencil);
    std::vector<QPoint> path;
    for (int x = 1; x <= last; ++x) path.emplace_back(x, row);
    Drag(path);
  }
  // The floating block's place in icon pixels.
  QRect Block() const {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    SelectionCoords(true, x1, y1, x2, y2, true);
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
  }
};

void ClickCell(FormAni& d, int cell) {
  QLabel* c = d.ImageAni[static_cast<size_t>(cell)];
  const QPointF at(c->width() / 2.0, c->height() / 2.0);
  for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                   std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
    QMouseEvent e(type, at, c->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(c, &e);
  }
  QApplication::processEvents();
}

// A picture that shows a flip: a colour per quarter and a diagonal.
void PaintPattern(int side, Rgb a, Rgb b) {
  Workspace& w = W();
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      w.Pic_Image.SetPixel(x, y, x == y ? RGB(0, 0, 0) : (x < side / 2 ? a : b));
      w.Pic_Mask.SetPixel(x, y, RGB(0, 0, 0));
      w.Pic_TempXP.SetPixel(x, y, RGB(0, 0, 0));
    }
  w.Imag_XpCopy[1] = w.Pic_TempXP;
}

QByteArray WriteIcon(const QString& path, int side, int depth, Rgb a, Rgb b) {
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
  w.Icon().BitCount = static_cast<int16_t>(depth);
  w.Pic_Image = Picture(side, side, a);
  w.Pic_Mask = Picture(side, side, RGB(0, 0, 0));
  w.Pic_TempXP = Picture(side, side, RGB(0, 0, 0));
  if (depth == 4) {
    for (int k = 0; k < 16; ++k) w.Palette()[kPaletteBase + k] = kStandardColours[k];
    w.Icon().ColorsUsed = 16;
  }
  PaintPattern(side, a, b);
  if (!SaveIconFile(path)) return {};
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Prepare() {
  ResetWorkspace();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
  if (WriteIcon(g_user + "/a32.ico", 32, 32, RGB(200, 30, 30), RGB(30, 30, 200)).isEmpty()) return 3;
  if (WriteIcon(g_user + "/b4.ico", 16, 4, kStandardColours[12], kStandardColours[10]).isEmpty()) return 3;
  std::vector<QByteArray> frames;
  const Rgb colours[3][2] = {{RGB(200, 30, 30), RGB(250, 200, 0)},
                             {RGB(30, 200, 30), RGB(0, 100, 100)},
                             {RGB(30, 30, 200), RGB(120, 0, 120)}};
  for (int k = 0; k < 3; ++k) {
    frames.push_back(WriteIcon(g_user + "/frame.ico", 32, 24, colours[k][0], colours[k][1]));
    if (frames.back().isEmpty()) return 3;
  }
  QFile::remove(g_user + "/frame.ico");
  QFile ani(g_user + "/walk3.ani");
  if (!ani.open(QIODevice::WriteOnly) || ani.write(BuildAniFile(frames, {10, 10, 10}, 3, 4)) < 0) return 3;
  return 0;
}

// The builder over the current animation slot, worked by `script`.
void InBuilder(Run& r, const std::function<void(FormAni&)>& script, const std::function<void()>& open) {
  bool ran = false;
  FormAniRunner() = [&ran, script](FormAni& d) {
    ran = true;
    g_inBuilder = true;
    script(d);
    g_inBuilder = false;
  };
  open();
  FormAniRunner() = nullptr;
  if (!ran) Line(QStringLiteral("error the builder did not open"));
  (void)r;
}

void Script(Run& r) {
  const QString ani = g_user + "/walk3.ani";
  // The icon, in slot 1.
  r.Act("slot1", [&] { r.Slot(0); });
  r.Act("stroke", [&] { r.Stroke(4); });
  r.Act("stroke", [&] { r.Stroke(8); });
  r.Act("undo", [&] { r.Menu("Menu_EditSelection", 0); });
  r.Act("redo", [&] { r.Menu("Menu_EditSelection", 1); });
  r.Act("flip", [&] { r.Menu("Menu_EffectsSelection", 9); });
  r.Act("save", [&] { r.Menu("Menu_FileSelection", 2); });
  // The 4-bit icon, in slot 2: a stroke, True Colors, Save As.
  r.Act("slot2", [&] { r.Slot(1); });
  r.Act("stroke", [&] { r.Stroke(3); });
  r.Act("depth", [&] { r.Menu("mnChangeColor", 3); });
  r.Act("saveas", [&] {
    r.dialogs.files.push_back(FileDialogResult{g_user + "/b4-true.ico", 1});
    r.Menu("Menu_FileSelection", 3);
  });
  // The animation, in slot 3: frame 2 edited, then the frame operations.
  r.Act("slot3", [&] { r.Slot(2); });
  r.Act("builder-edit2", [&] {
    InBuilder(r, [](FormAni& d) { ClickCell(d, 1); d.Command1.at(5)->click(); },
              [&] { r.Menu("Menu_ToolsSelection", 18); });
  });
  r.Act("stroke", [&] { r.Stroke(6); });
  r.Begin("save-builder");
  InBuilder(
      r,
        [&](FormAni& d) {
          r.End("save-builder");
          r.Act("move-left", [&] { d.ImageCur_Click(0); });
          r.Act("builder-save", [&] {
            r.dialogs.files.push_back(FileDialogResult{ani, 1});
            d.Command1.at(6)->click();
          });
          r.Act("duplicate", [&] { d.Command1.at(3)->click(); });
          r.Act("new-frame", [&] { d.Command1.at(2)->click(); });
          r.Act("insert", [&] {
            d.Command1.at(1)->click();
            d.ImageIcon_Click(0);
            d.Command1.at(9)->click();
          });
          r.Act("choose-frame1", [&] { ClickCell(d, 0); });
          r.Act("delete", [&] {
            r.prompter.answers = {MsgResult::Yes};
            d.Command1.at(4)->click();
          });
          r.Act("move-right", [&] { d.ImageCur_Click(1); });
          r.Act("builder-save", [&] {
            r.dialogs.files.push_back(FileDialogResult{ani, 1});
            d.Command1.at(6)->click();
          });
          r.Begin("quit");
          d.Command1.at(8)->click();
        },
        [&] { r.Menu("Menu_FileSelection", 2); });
  r.End("quit");
  r.Act("undo", [&] { r.Menu("Menu_EditSelection", 0); });
  r.Act("redo", [&] { r.Menu("Menu_EditSelection", 1); });
  // Back to the icon: a block copied, a stroke, the block pasted, moved
  // and left there; Save.
  r.Act("slot1", [&] { r.Slot(0); });
  r.Act("select", [&] {
    r.Tool(kToolSelection);
    r.Drag({{2, 10}, {6, 12}, {9, 14}});
  });
  r.Act("copy", [&] { r.Key(Qt::Key_C, Qt::ControlModifier); });
  r.Act("stroke", [&] { r.Stroke(12); });
  r.Act("paste", [&] { r.Key(Qt::Key_V, Qt::ControlModifier); });
  r.Act("move-block", [&] {
    const QPoint from = r.Block().center();
    r.Drag({from, from + QPoint(6, 5), from + QPoint(12, 10)});
  });
  r.Act("commit", [&] { r.Drag({{30, 1}}); });
  r.Act("save", [&] { r.Menu("Menu_FileSelection", 2); });
  r.Act("slot2", [&] { r.Slot(1); });
  r.Act("undo", [&] { r.Menu("Menu_EditSelection", 0); });
}

// The error sweep's checks after the script, once the fault is gone.
void Tail(Run& r) {
  // The fault goes away.
  const QString sticky = qEnvironmentVariable("FSFAULT_STICKY");
  if (!sticky.isEmpty()) QFile::remove(sticky);
  r.Act("tail-slot1", [&] { r.Slot(0); });
  r.Act("tail-stroke", [&] { r.Stroke(14); });
  r.Act("tail-save", [&] { r.Menu("Menu_FileSelection", 2); });
  for (int s = 0; s < 3; ++s) {
    r.Act("tail-slot", [&] { r.Slot(s); });
    const int promised = UndoCounter(*r.editor);
    Line(QStringLiteral("promised %1 %2").arg(s).arg(promised));
    // An Undo that a fault in it kept from going back (and that said so) is
    // none of the steps promised: one more takes its place.
    int presses = promised;
    for (int k = 0; k < presses; ++k) {
      const size_t said = r.prompter.shown.size();
      r.Act("tail-undo", [&] { r.Menu("Menu_EditSelection", 0); });
      if (r.prompter.shown.size() > said && presses < 2 * promised) ++presses;
    }
    Line(QStringLiteral("left %1 %2").arg(s).arg(UndoCounter(*r.editor)));
  }
}

// A start on the folders a run left: the restore question answered Yes.
bool StartAgain(Run& r, Editor& editor) {
  r.prompter.answers = {MsgResult::Yes};
  r.editor = &editor;
  if (!editor.Form_Load()) return false;
  QApplication::processEvents();
  Line(QStringLiteral("asked %1").arg(!r.prompter.shown.empty() && r.prompter.shown[0].text == kRestoreQuestion));
  r.Said(0);
  return true;
}

int Restore(Run& r) {
  Line(QStringLiteral("killed"));
  UserFiles();
  FormAniRunner() = [](FormAni& d) { d.Command1.at(8)->click(); };
  Editor editor;
  if (!StartAgain(r, editor)) return 4;
  for (int s = 0; s < kSlots; ++s) {
    r.Slot(s);
    Line(QStringLiteral("restored ") + SlotState(s));
    Alpha(s);
    // Undo is pressed whenever it is offered, whatever the counter says: the
    // judge holds both to what the run promised.
    const int promised = UndoCounter(editor);
    const bool offered = editor.Action(QStringLiteral("Menu_EditSelection"), 0)->isEnabled();
    Line(QStringLiteral("counter %1 %2 %3").arg(s).arg(promised).arg(offered ? 1 : 0));
    if (offered) {
      const size_t before = r.prompter.shown.size();
      r.Menu("Menu_EditSelection", 0);
      Line(QStringLiteral("undone ") + SlotState(s));
      Alpha(s);
      r.Said(before, QStringLiteral("undosaid"));
    } else {
      Line(QStringLiteral("noundo %1 %2").arg(s).arg(promised));
    }
  }
  Line(QStringLiteral("checked"));
  UserFiles(QStringLiteral("after"));
  return 0;
}

int Again(Run& r) {
  Line(QStringLiteral("again"));
  UserFiles();
  Recent(false);
  FormAniRunner() = [](FormAni& d) { d.Command1.at(8)->click(); };
  Editor editor;
  if (!StartAgain(r, editor)) return 4;
  for (int s = 0; s < kSlots; ++s) {
    r.Slot(s);
    Line(QStringLiteral("restored ") + SlotState(s));
  }
  // Each slot saved as the user would: Save where it is offered.
  for (int s = 0; s < kSlots; ++s) {
    r.Slot(s);
    if (!editor.Action(QStringLiteral("Menu_FileSelection"), 2)->isEnabled()) continue;
    const OpenFileRecord& file = W().OpenFiles[s];
    const QString path = file.FilePath + file.FileName;
    const size_t before = r.prompter.shown.size();
    FormAniRunner() = [&r, path](FormAni& d) {
      r.dialogs.files.push_back(FileDialogResult{path, 1});
      d.Command1.at(6)->click();
      d.Command1.at(8)->click();
    };
    r.Menu("Menu_FileSelection", 2);
    FormAniRunner() = [](FormAni& d) { d.Command1.at(8)->click(); };
    r.dialogs.files.clear();
    Line(QStringLiteral("saved ") + SlotState(s));
    r.Said(before, QStringLiteral("savesaid"));
  }
  UserFiles(QStringLiteral("after"));
  r.Exit();
  Recent();
  Line(QStringLiteral("checked"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode != QLatin1String("prepare") && mode != QLatin1String("run") && mode != QLatin1String("restore") &&
      mode != QLatin1String("again")) {
    std::fprintf(stderr,
                 "usage: window_sweep prepare USERDIR | run USERDIR LOG [tail|exit] | restore USERDIR LOG | "
                 "again USERDIR LOG\n");
    return 2;
  }
  g_user = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  if (mode == QLatin1String("prepare")) return Prepare();
  if (argc < 4) return 2;
  g_log = ::open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (g_log < 0) return 2;
  Run r;
  PrompterScope prompterScope(r.prompter);
  Dialogs::Install(&r.dialogs);
  ScreenMetrics::Inject(ScreenMetrics{1280, 1024, 15, 15});
  if (mode == QLatin1String("restore")) return Restore(r);
  if (mode == QLatin1String("again")) return Again(r);

  const QLatin1String after(argc > 4 ? argv[4] : "");
  Editor editor;
  r.editor = &editor;
  // The start's opens: the animation's builder edits its first frame.
  CommandLine = {g_user + "/a32.ico", g_user + "/b4.ico", g_user + "/walk3.ani"};
  FormAniRunner() = [](FormAni& d) { d.Command1.at(5)->click(); };
  r.Begin("start");
  if (!editor.Form_Load()) return 4;
  FormAniRunner() = nullptr;
  // The pen leaves a half alpha on 32-bit icons.
  W().AlphaDrawColor = RGB(96, 96, 96);
  r.End("start");
  Script(r);
  if (after == QLatin1String("tail")) Tail(r);
  if (after == QLatin1String("exit")) {
    // An edit left unsaved for Exit to ask about.
    r.Act("exit-slot1", [&] { r.Slot(0); });
    r.Act("exit-stroke", [&] { r.Stroke(18); });
    r.Act("exit-save", [&] { r.Menu("Menu_FileSelection", 2); });
    r.Act("exit-click", [&] { r.Stroke(16, 1); });
  }
  Line(QStringLiteral("finished"));
  if (after == QLatin1String("exit")) r.Exit();
  return 0;
}
