/*
 * Builds the effects window and keeps it in step with the state that Dialog2() holds. Apply copies
 * that state onto the widgets, and the applying_ flag makes the slider signals that Apply itself
 * provokes do nothing. Each user gesture runs its handler through Step, then Refresh applies the
 * state again, so handlers change only the state and never the widgets. ConnectEffectsWindow fills
 * the EffectsDialogHooks calls: Show creates the window on first use and Unload hides it and
 * defers its deletion. ReleaseEffectsWindow deletes the window at once and resets the hooks.
 */
#include "effects/forms/Dialog2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "document/ResumeNext.h"
#include "effects/EffectsDialog.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"

namespace gly {

namespace {

// A QPointer turns null when the window is destroyed, so Refresh and the hooks test it before
// every use.
QPointer<Dialog2Window> g_window;

// The title bar and borders that the dialog's height includes.
constexpr int kCaptionHeight = 25;

// A design width or height of 0 or below becomes 1 pixel.
void Place(QWidget* w, const EffectControl& c) {
  w->setGeometry(c.Left, c.Top, std::max(c.Width, 1), std::max(c.Height, 1));
  w->setVisible(c.Visible);
  w->setEnabled(c.Enabled);
}

// A negative colour is treated as 0. Only the low 24 bits are shown, as six hex digits padded with
// zeros: 255 gives "#0000ff".
QString Swatch(Rgb colour) {
  return QStringLiteral("background-color: #%1; border: 1px solid black;")
      .arg(QString::number(ToQRgb(std::max(colour, 0)) & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0')));
}

// Does nothing while no window exists.
void Refresh() {
  if (g_window) g_window->Apply();
}

}  // namespace

// The window is modeless and is not deleted on close, so its closing and deletion go through the
// hooks and Dialog2_Unload.
Dialog2Window::Dialog2Window(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Dialog2"));
  setModal(false);
  if (owner) setWindowIcon(owner->windowIcon());
  setAttribute(Qt::WA_DeleteOnClose, false);
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  for (int i = 0; i < 3; ++i) {
    auto* s = new QSlider(Qt::Horizontal, this);
    s->setObjectName(QStringLiteral("Slider1_%1").arg(i));
    // With tracking off, a drag sends only sliderMoved, and valueChanged comes once on release.
    // Key and page steps send valueChanged at once.
    s->setTracking(false);
    s->setTickPosition(QSlider::TicksBelow);
    Slider1[i] = s;
    connect(s, &QSlider::sliderMoved, this, [this, i](int position) {
      // Ignores the signals raised by Apply's own setValue.
      if (applying_) return;
      // While the thumb is dragged the slider's value is its place.
      Dialog2().Slider1Value[i] = position;
      Step([i] { Slider1_Scroll(i); });
      Refresh();
    });
    // A value that differs from the stored one goes through SetSlider1Value. The same value,
    // already reported by Scroll during the drag, fires only Change.
    connect(s, &QSlider::valueChanged, this, [this, i](int value) {
      if (applying_) return;
      // A drag's end reports the value the Scroll events already showed:
      // the Change event comes all the same.
      if (Dialog2().Slider1Value[i] != value) Step([i, value] { SetSlider1Value(i, value); });
      else Step([i] { Slider1_Change(i); });
      Refresh();
    });
    // The zero-delay timer lets the release's valueChanged, and so its Change, run before MouseUp.
    connect(s, &QSlider::sliderReleased, this, [i] {
      // The mouse-up follows the Change of the release.
      QTimer::singleShot(0, [i] {
        Step([i] { Slider1_MouseUp(i); });
        Refresh();
      });
    });
    auto* t = new QLineEdit(this);
    t->setObjectName(QStringLiteral("Text1_%1").arg(i));
    Text1[i] = t;
    // The filter passes this box's key releases to Text1_KeyUp.
    t->installEventFilter(this);
    // textEdited fires only for user edits, not for Apply's setText, so no applying_ test is
    // needed here.
    connect(t, &QLineEdit::textEdited, this, [i, t](const QString& text) {
      Step([i, text] { SetText1(i, text); });
      Refresh();
      // A box emptied (or given no number) shows "0", selected, so that the
      // next key typed replaces it.
      if (text != t->text() && t->text() == QLatin1String("0")) t->selectAll();
    });
  }
  for (int i = 0; i < 10; ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
  }
  for (int i = 0; i < 3; ++i) {
    Label2[i] = new QLabel(this);
    Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    // The swatches are filtered for clicks; the third label is centred text.
    Label2[i]->installEventFilter(this);
  }
  Label2[2]->setAlignment(Qt::AlignCenter);
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  connect(Check1, &QCheckBox::clicked, this, [](bool on) {
    Step([on] { SetCheck1(on); });
    Refresh();
  });
  Check2 = new QCheckBox(this);
  Check2->setObjectName(QStringLiteral("Check2"));
  connect(Check2, &QCheckBox::clicked, this, [](bool on) {
    Step([on] { SetCheck2(on); });
    Refresh();
  });
  // The buttons are built in the order 0, 2, 1 but stored by index. autoDefault is off, so Enter
  // reaches keyPressEvent instead of a default button.
  for (int i : {0, 2, 1}) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("OKButton_%1").arg(i));
    b->setAutoDefault(false);
    OKButton[i] = b;
    connect(b, &QPushButton::clicked, this, [i] {
      Step([i] { OKButton_Click(static_cast<int16_t>(i)); });
      Refresh();
    });
  }
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->installEventFilter(this);
  SetHelpImage(this);
  // Tab order: the buttons, the sliders, the value boxes, the check boxes.
  QWidget* order[] = {OKButton[0], OKButton[2], OKButton[1], Slider1[0], Slider1[1], Slider1[2],
                      Text1[0],    Text1[1],    Text1[2],    Check1,     Check2};
  // Chains each widget to the next in the list.
  for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
}

// Twips are converted to pixels with ScreenMetrics, whose factors are held to at least 1. For
// example, a height of 4500 twips at 15 twips per pixel gives 300 − 25 = 275 inner pixels.
void Dialog2Window::Apply() {
  const EffectsDialogState& d = Dialog2();
  applying_ = true;
  const int tx = std::max(ScreenMetrics::Current().twipsPerPixelX, 1);
  const int ty = std::max(ScreenMetrics::Current().twipsPerPixelY, 1);
  setWindowTitle(d.Caption);
  setFixedSize(std::max(Dialog2InnerWidth(), 1), std::max(d.Height / ty - kCaptionHeight, 1));
  move(d.Left / tx, d.Top / ty);
  for (int i = 0; i < 3; ++i) {
    const EffectSlider& s = d.Slider1[i];
    QSlider* w = Slider1[i];
    // A Max below Min becomes Min, which leaves a single-value range.
    w->setRange(s.Min, std::max(s.Min, s.Max));
    w->setSingleStep(s.SmallChange);
    w->setPageStep(s.LargeChange);
    w->setTickInterval(s.TickFrequency);
    // While the thumb is held, the stored value is not pushed, so an ongoing drag is not pulled
    // back.
    if (!w->isSliderDown()) w->setValue(d.Slider1Value[i]);
    w->setGeometry(s.Left, s.Top, s.Width, s.Height);
    w->setVisible(s.Visible);
    Place(Text1[i], d.Text1[i]);
    // Text is set only when it differs, so the box being typed in keeps its cursor.
    if (Text1[i]->text() != d.Text1[i].Caption) Text1[i]->setText(d.Text1[i].Caption);
  }
  for (int i = 0; i < 10; ++i) {
    Label1[i]->setText(d.Label1[i].Caption);
    Place(Label1[i], d.Label1[i]);
    // A caption longer than its design width shows whole.
    Label1[i]->resize(std::max(d.Label1[i].Width, Label1[i]->sizeHint().width()), Label1[i]->height());
  }
  for (int i = 0; i < 3; ++i) {
    // Only the third label shows a caption; the first two are colour swatches.
    Label2[i]->setText(i == 2 ? d.Label2[i].Caption : QString());
    Place(Label2[i], d.Label2[i]);
  }
  Label2[0]->setStyleSheet(Swatch(d.Label2BackColor[0]));
  Label2[1]->setStyleSheet(Swatch(d.Label2BackColor[1]));
  Place(Check1, d.Check1Box);
  Check1->setChecked(d.Check1);
  Place(Check2, d.Check2Box);
  Check2->setChecked(d.Check2);
  for (int i = 0; i < 3; ++i) {
    OKButton[i]->setText(d.OKButton[i].Caption);
    Place(OKButton[i], d.OKButton[i]);
  }
  // The help picture always takes 16×16 pixels at its design place.
  ImageHelp->setGeometry(d.ImageHelp.Left, d.ImageHelp.Top, 16, 16);
  applying_ = false;
}

// The close box is accepted, and the dialog's unload runs in place of a plain hide.
void Dialog2Window::closeEvent(QCloseEvent* event) {
  event->accept();
  Step(Dialog2_Unload);
}

// Esc and every other reject run button 1's handler instead of QDialog hiding the window.
void Dialog2Window::reject() {
  // Esc: the button that drops the preview and closes the dialog.
  Step([] { OKButton_Click(1); });
  Refresh();
}

void Dialog2Window::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Only Enter without modifiers (the keypad modifier is allowed) is handled here. Other keys go
  // to QDialog, which sends Esc to reject.
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
    QDialog::keyPressEvent(event);
    return;
  }
  QWidget* focus = focusWidget();
  // Enter on a button presses that button.
  for (int i = 0; i < 3; ++i)
    if (focus == OKButton[i]) {
      if (OKButton[i]->isEnabled()) OKButton[i]->click();
      return;
    }
  // In the first two value boxes Enter moves on to the next box (on its
  // key-up) when there is one to go to.
  for (int i = 0; i < 2; ++i)
    if (focus == Text1[i] && Text1[i + 1]->isVisible() && Text1[i + 1]->isEnabled()) return;
  // Enter runs button 0's handler, except when focus is in the first or second box and the next
  // box is shown and enabled. Then nothing runs here, and the key-up in Text1_KeyUp does the move.
  Step([] { OKButton_Click(0); });
  Refresh();
}

// A mouse release on the help picture runs ImageHelp_Click without a Refresh; a release on either
// swatch runs Label2_Click. Key releases in a value box go to Text1_KeyUp. Every event is then
// passed on.
bool Dialog2Window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == ImageHelp) Step(ImageHelp_Click);
    for (int i = 0; i < 2; ++i)
      if (watched == Label2[i]) {
        Step([i] { Label2_Click(i); });
        Refresh();
      }
  }
  if (event->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Return and Enter both become 13; every other key passes its Qt key code.
    const int code = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13 : k->key();
    for (int i = 0; i < 3; ++i)
      if (watched == Text1[i]) Step([i, code] { Text1_KeyUp(i, code); });
  }
  return QDialog::eventFilter(watched, event);
}

Dialog2Window* EffectsWindow() { return g_window; }

void ConnectEffectsWindow() {
  EffectsDialogCalls& c = EffectsDialogHooks();
  c.Show = [] {
    // The window is created once, owned by the main window; later Shows reuse it.
    if (!g_window) g_window = new Dialog2Window(MainWindow());
    g_window->Apply();
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
  };
  c.Changed = [] { Refresh(); };
  // g_window is cleared before the hide, so calls made during teardown find no window. deleteLater
  // lets pending events finish first.
  c.Unload = [] {
    if (!g_window) return;
    Dialog2Window* w = g_window;
    g_window = nullptr;
    w->hide();
    w->deleteLater();
  };
  c.FocusOk = [] {
    if (g_window) g_window->OKButton[0]->setFocus();
  };
  c.FocusText = [](int i) {
    if (g_window && i >= 0 && i < 3 && g_window->Text1[i]->isVisible()) g_window->Text1[i]->setFocus();
  };
  c.FocusDialog = [] {
    if (g_window && g_window->isVisible()) g_window->activateWindow();
  };
  // Gives the main window's frame in twips, or an empty rectangle when there is no main window.
  // For example, x = 100 pixels at 15 twips per pixel gives 1500.
  c.EditorRect = [] {
    const int tx = std::max(ScreenMetrics::Current().twipsPerPixelX, 1);
    const int ty = std::max(ScreenMetrics::Current().twipsPerPixelY, 1);
    QWidget* m = MainWindow();
    if (!m) return QRect();
    const QRect g = m->frameGeometry();
    return QRect(g.x() * tx, g.y() * ty, g.width() * tx, g.height() * ty);
  };
}

// Deletes the window at once instead of deferring it, then clears every hook.
void ReleaseEffectsWindow() {
  if (g_window) {
    Dialog2Window* w = g_window;
    g_window = nullptr;
    delete w;
  }
  ResetEffectsDialogHooks();
}

}  // namespace gly
