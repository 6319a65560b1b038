#include "system/forms/GlyphoraSplash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "platform/ScreenMetrics.h"
#include "system/Splash.h"

namespace gly {

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 250;

// The splash picture: the program's name over a small magnified icon grid.
QPixmap SplashPicture() {
  QPixmap pm(kWidth, kHeight);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 0, kHeight);
  g.setColorAt(0, QColor(20, 60, 120));
  g.setColorAt(1, QColor(8, 24, 56));
  p.fillRect(pm.rect(), g);
  // A 12 x 12 icon drawn cell by cell, as the editor shows one.
  static const char* const kRows[12] = {"....####....", "..##oooo##..", ".#oooooooo#.", ".#ooyyyyoo#.",
                                        "#ooyyyyyyoo#", "#ooyyggyyoo#", "#ooyyggyyoo#", "#ooyyyyyyoo#",
                                        ".#ooyyyyoo#.", ".#oooooooo#.", "..##oooo##..", "....####...."};
  const int cell = 11, left = 28, top = 44;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      QColor c;
      switch (kRows[y][x]) {
        case '#': c = QColor(10, 10, 10); break;
        case 'o': c = QColor(240, 150, 30); break;
        case 'y': c = QColor(250, 220, 60); break;
        case 'g': c = QColor(255, 255, 255); break;
        default: c = (x + y) % 2 ? QColor(200, 200, 200) : QColor(240, 240, 240); break;
      }
      p.fillRect(left + x * cell, top + y * cell, cell - 1, cell - 1, c);
    }
  p.setPen(QColor(255, 255, 255));
  QFont title(QStringLiteral("DejaVu Sans"), 24, QFont::Bold);
  p.setFont(title);
  p.drawText(QRect(180, 60, 230, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Glyphora"));
  QFont sub(QStringLiteral("DejaVu Sans"), 15);
  p.setFont(sub);
  p.drawText(QRect(180, 100, 230, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Editor"));
  p.setPen(QColor(150, 180, 220));
  p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
  return pm;
}

}  // namespace

GlyphoraSplash::GlyphoraSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("GlyphoraSplash"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);
  Picture = new QLabel(this);
  Picture->setObjectName(QStringLiteral("Picture1"));
  Picture->setPixmap(SplashPicture());
  Picture->setGeometry(0, 0, kWidth, kHeight);
  auto label = [this](const char* name, QRect r) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    QPalette text = l->palette();
    text.setColor(QPalette::WindowText, QColor(220, 230, 245));
    l->setPalette(text);
    return l;
  };
  LabelVer = label("LabelVer", QRect(180, 140, 220, 20));
  LabelBuild = label("LabelBuild", QRect(180, 162, 220, 20));
  SetSplashHook([this] { Follow(); });
  // It stays on top of the program's windows, but never over a question.
  qApp->installEventFilter(this);
}

GlyphoraSplash::~GlyphoraSplash() {
  SetSplashHook(nullptr);
  SplashFormUnload();
}

void GlyphoraSplash::Follow() {
  const SplashState& s = GlyphoraSplashState();
  LabelVer->setText(s.LabelVer);
  LabelBuild->setText(s.LabelBuild);
}

void GlyphoraSplash::Form_Load() {
  SplashFormLoad();
  Follow();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
  show();
}

void GlyphoraSplash::PlaceBesideCentre() {
  const ScreenMetrics screen = ScreenMetrics::Current();
  const int tpp = std::max(screen.twipsPerPixelX, 1);
  const int leftTwips = (screen.WidthTwips() - width() * tpp) / 2 - 400;
  move(leftTwips / tpp, y());
  raise();
}

void GlyphoraSplash::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  SplashFormUnload();
  close();
}

bool GlyphoraSplash::eventFilter(QObject* watched, QEvent* event) {
  // A window that waits for an answer (a message box, a modal dialog) is
  // about to show: the splash goes first, so that nothing of ours covers
  // it.  The show event comes before the window is put on the screen.  It
  // goes for good: a window manager that has not mapped it yet (a slow one)
  // would map it late, over the question, so its native window goes too and
  // a late map finds nothing to show.
  if (event->type() == QEvent::Show && watched != this && isVisible()) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->isWindow() && w->windowModality() != Qt::NonModal) {
      hide();
      destroy();
    }
  }
  return false;
}

void GlyphoraSplash::keyPressEvent(QKeyEvent* event) {
  event->accept();
  Unload();
}

void GlyphoraSplash::mousePressEvent(QMouseEvent* event) {
  event->accept();
  Unload();
}

}  // namespace gly
