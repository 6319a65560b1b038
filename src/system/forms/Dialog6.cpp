/*
 * Builds the File Associations dialog as a view over the AssociationDialog held in Logic. Each
 * user action (a click, an edit of the custom text, a pointer move, a timer tick) goes to Logic
 * first. Follow then copies Logic's check states, tool tips, info labels, frame visibility and
 * timer interval back onto the widgets. The check boxes are laid out in columns of eight, with the
 * custom extension's edit box placed right after the custom slot. ShowFileAssociations freezes the
 * canvas, loads the dialog, hands it to the installed runner, and unloads it before unfreezing.
 */
#include "system/forms/Dialog6.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "document/CanvasFreeze.h"
#include "platform/ScreenMetrics.h"
#include "platform/ShownText.h"
#include "platform/forms/MainWindow.h"
#include "system/forms/LinkWindows.h"

namespace gly {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 400;
constexpr int kImageLeft = 10, kImageWidth = 64;

// The picture is drawn at run time: a filled 64x200 pixmap with one centred letter.
QPixmap AssociationPicture() {
  QPixmap pm(kImageWidth, 200);
  pm.fill(QColor(20, 60, 120));
  QPainter p(&pm);
  p.setPen(QColor(250, 220, 60));
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
  p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("G"));
  return pm;
}

Qt::CheckState Shown(CheckState s) {
  // Greyed maps to partially checked, which only the tristate custom box can display.
  return s == CheckState::Checked ? Qt::Checked : s == CheckState::Greyed ? Qt::PartiallyChecked : Qt::Unchecked;
}

}  // namespace

Dialog6::Dialog6(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dialog6"));
  setWindowTitle(QStringLiteral("File Associations"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(AssociationPicture());
  Image1->setGeometry(kImageLeft, 10, kImageWidth, 200);
  Label1 = new QLabel(QStringLiteral("Please select file types you would like to associate with Glyphora Editor"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->adjustSize();
  // Two horizontal rules: index 0 goes under Label1 and index 1 above the buttons.
  for (int i = 0; i < 2; ++i) {
    auto* f = new QFrame(this);
    f->setObjectName(QStringLiteral("Frame1%1").arg(i));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    Frame1.push_back(f);
  }
  // Label1 and its rule centred in the space right of the picture.
  const int room = kWidth - kImageWidth - kImageLeft;
  // room = 560 - 64 - 10 = 486 pixels; a label 300 wide gets left = 74 + 93 = 167.
  Label1->move(kImageLeft + kImageWidth + (room - Label1->width()) / 2, 10);
  // The rule is 50 pixels wider than the label and is centred in the same room.
  const int ruleWidth = Label1->width() + 50;
  Frame1[0]->setGeometry(kImageLeft + kImageWidth + (room - ruleWidth) / 2, 32, ruleWidth, 4);
  for (int s = 0; s < kAssocSlots; ++s) {
    const QString caption = s == kAssocCustom ? CustomAssocType(QString()).caption : FixedAssocType(s).caption;
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QStringLiteral("Check1%1").arg(s));
    // Only the custom slot is tristate, so only it can show the Greyed state.
    c->setTristate(s == kAssocCustom);
    c->setMouseTracking(true);
    // The filter lets the dialog see pointer moves over each box and report them to Logic.
    c->installEventFilter(this);
    // Slot s goes to column s / 8 and row s % 8: slot 9 sits at x 320, y 68.
    c->setGeometry(90 + (s / 8) * 230, 44 + (s % 8) * 24, 225, 22);
    c->adjustSize();
    connect(c, &QCheckBox::clicked, this, [this, s] { CheckClicked(s); });
    Check1.push_back(c);
  }
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // Placed from the custom box's geometry after adjustSize, so the edit box starts 2 pixels past
  // the box's own text.
  Text1->setGeometry(Check1[kAssocCustom]->geometry().right() + 2, Check1[kAssocCustom]->y(), 50, 22);
  Label2 = new QLabel(QStringLiteral(")"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->move(Text1->geometry().right() + 3, Text1->y() + 3);
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QString kept = Logic.Text1_Change(text);
    // The box is rewritten only when Logic changed the text. The textChanged this raises runs
    // again with the kept text.
    if (kept != text) Text1->setText(kept);
    Follow();
  });
  Label3 = new QLabel(
      QStringLiteral("Notes: The selected file types will open in Glyphora Editor when you double-click or right-click "
                     "on them in the file manager.  Simply unselect the file types to cancel the associations, and the "
                     "previous associations will be restored."),
      this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setWordWrap(true);
  Label3->setGeometry(90, 250, kWidth - 100, 60);
  Frame1[1]->setGeometry(10, 320, kWidth - 20, 4);
  OKButton = new QPushButton(QStringLiteral("Update"), this);
  OKButton->setObjectName(QStringLiteral("OKButton0"));
  OKButton->setGeometry(kWidth - 220, 340, 100, 30);
  CancelButton = new QPushButton(QStringLiteral("Quit"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(kWidth - 110, 340, 100, 30);
  connect(OKButton, &QPushButton::clicked, this, [this] {
    Logic.OKButton_Click(0);
    Follow();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] { Unload(); });
  FrameDisp = new QFrame(this);
  FrameDisp->setObjectName(QStringLiteral("FrameDisp"));
  FrameDisp->setFrameShape(QFrame::Box);
  FrameDisp->setStyleSheet(QStringLiteral("QFrame#FrameDisp { background: rgb(255, 255, 225); }"));
  // Hidden until Logic sets FrameDispVisible; it covers part of the notes while it is shown.
  FrameDisp->setGeometry(90, 240, kWidth - 100, 46);  // over the notes, below the boxes
  FrameDisp->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    LabelDisp[i] = new QLabel(FrameDisp);
    LabelDisp[i]->setObjectName(QStringLiteral("LabelDisp%1").arg(i));
    LabelDisp[i]->setTextFormat(Qt::PlainText);  // a program's command, as written
    // 6 pixels narrower than the frame.
    LabelDisp[i]->setGeometry(3, 3 + 20 * i, FrameDisp->width() - 6, 18);
    LabelDisp[i]->installEventFilter(this);
  }
  FrameDisp->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Ticks go only to Logic; Follow is what starts the timer, changes its interval or stops it.
  connect(Timer1, &QTimer::timeout, this, [this] { Logic.Timer1_Timer(); });
}

// Logic is also told on destruction, even when the dialog ends without Unload or done.
Dialog6::~Dialog6() { Logic.Form_Unload(); }

void Dialog6::Form_Load() {
  if (QWidget* main = MainWindow()) setWindowIcon(main->windowIcon());
  // Centred on the current screen with a -400 horizontal offset, as CentredPosition applies it.
  move(CentredPosition(ScreenMetrics::Current(), size(), -400, 0));
  Logic.Form_Load();
  Follow();
  OKButton->setFocus();
}

void Dialog6::Unload() {
  Logic.Form_Unload();
  Timer1->stop();
  // ShowFileAssociations calls Unload after the runner, when the dialog may already be closed.
  // Logic is still unloaded and the timer stopped, but done is called only on a visible dialog.
  if (isVisible()) QDialog::done(QDialog::Rejected);
}

// Every close that goes through done (exec's accept, reject or Escape) also unloads Logic and
// stops the timer.
void Dialog6::done(int r) {
  Logic.Form_Unload();
  Timer1->stop();
  QDialog::done(r);
}

void Dialog6::Follow() {
  following_ = true;
  for (int s = 0; s < kAssocSlots; ++s) {
    // setCheckState does not emit clicked, so Follow never re-enters CheckClicked.
    Check1[s]->setCheckState(Shown(Logic.Check1[s]));
    Check1[s]->setToolTip(ToolTipText(Logic.ToolTip[s]));
  }
  for (int i = 0; i < 2; ++i) LabelDisp[i]->setText(Logic.LabelDisp[i]);
  FrameDisp->setVisible(Logic.FrameDispVisible);
  if (Logic.TimerInterval > 0) {
    // The timer restarts only when it is idle or its interval changed, so repeated Follow calls do
    // not reset a running countdown.
    if (!Timer1->isActive() || Timer1->interval() != Logic.TimerInterval) Timer1->start(Logic.TimerInterval);
  } else {
    Timer1->stop();
  }
  following_ = false;
}

void Dialog6::CheckClicked(int slot) {
  // The user's click: a fixed type and a typed custom one toggle; a greyed
  // custom slot stays greyed until its text makes it a type.
  CheckState& s = Logic.Check1[slot];
  // A Greyed state matches neither branch and is left as it was.
  if (s == CheckState::Checked) s = CheckState::Unchecked;
  else if (s == CheckState::Unchecked) s = CheckState::Checked;
  Follow();
}

bool Dialog6::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (int s = 0; s < kAssocSlots; ++s)
      if (watched == Check1[s]) {
        // Each move over a box tells Logic which slot the pointer is on.
        Logic.Check1_MouseMove(s);
        Follow();
      }
  } else if (event->type() == QEvent::MouseButtonPress &&
             (watched == FrameDisp || watched == LabelDisp[0] || watched == LabelDisp[1])) {
    Logic.FrameDisp_Click();
    Follow();
    // Returning true consumes the press, so it does not reach the frame or its labels.
    return true;
  }
  // Pointer moves are not consumed, so each box also gets its own mouse move.
  return QDialog::eventFilter(watched, event);
}

void Dialog6::mouseMoveEvent(QMouseEvent* event) {
  // Only the dialog itself: a move over a check box that the box passes on
  // must not hide the frame it has just shown.
  if (!childAt(event->position().toPoint())) {
    // A null childAt means the pointer is over the dialog's bare area, not over a child widget.
    Logic.Form_MouseMove();
    Follow();
  }
  QDialog::mouseMoveEvent(event);
}

std::function<void(Dialog6&)>& Dialog6Runner() {
  // Empty by default, which makes ShowFileAssociations load and unload the dialog without showing
  // it.
  static std::function<void(Dialog6&)> runner;
  return runner;
}

void ShowFileAssociations() {
  // The freeze is lifted only after the inner block has destroyed the dialog.
  SetPic_EditP(false, true);
  {
    Dialog6 d(MainWindow());
    d.Form_Load();
    if (Dialog6Runner()) Dialog6Runner()(d);
    // Unload runs after the runner, so Logic is unloaded even when the runner leaves the dialog
    // open.
    d.Unload();
  }
  SetPic_EditP(false, false);
}

}  // namespace gly
