/*
 * Builds the "New Icon..." dialog and keeps NewWidth, NewHeight and NewBitCount in step with its
 * controls. A size option picks a standard side, 256, or the custom boxes. A depth option picks an
 * entry of ColorDepthList. Each custom side has a text box and an inverted scroll bar that update
 * each other. OK checks the sides, closes and then calls MakeNewIcon. Every handler runs inside
 * Guarded, so a std::exception rejects the dialog. ModalFormOpen is set on construction and
 * cleared once by Form_Unload.
 */
#include "colour/forms/FormNewIcon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>

#include "colour/NewIcon.h"
#include "document/ComboSizeColor.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/OptionGroups.h"

namespace gly {

namespace {

// Index of "Custom Size" in OptionSize. kVista is the "256x256 (Vista)" entry.
constexpr int kCustom = 7;
constexpr int kVista = 8;

// A group box paints its Window colour only with autoFillBackground on. darker(170) divides the
// brightness by 1.7, so a grey of 192 gives greyed captions of about 113.
void SetBackground(QWidget* w, Rgb colour) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(ToQRgb(colour)));
  // Greyed captions stay readable on the frame's grey.
  const QColor greyed = QColor(ToQRgb(colour)).darker(170);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// The decoration beside the frames: a small blank icon on a grid.
QPixmap Decoration() {
  // Grey lines every 6 pixels make an 8-by-8 grid. The dark frame is drawn last so it covers the
  // outermost grid lines.
  QPixmap pm(48, 48);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(QColor(200, 200, 200));
  for (int k = 0; k <= 48; k += 6) {
    p.drawLine(k, 0, k, 47);
    p.drawLine(0, k, 47, k);
  }
  p.setPen(QColor(20, 40, 110));
  p.drawRect(0, 0, 47, 47);
  return pm;
}

}  // namespace

FormNewIcon::FormNewIcon(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormNewIcon"));
  setWindowTitle(QStringLiteral("New Icon..."));
  setModal(true);

  FrameSize = new QGroupBox(QStringLiteral("Size"), this);
  FrameSize->setObjectName(QStringLiteral("FrameSize"));
  const char* const sizeCaptions[9] = {"16x16 pixels", "32x32 pixels", "40x40 pixels",
                                       "48x48 pixels", "64x64 pixels", "72x72 pixels",
                                       "80x80 pixels", "Custom Size",  "256x256 (Vista)"};
  auto* sizeLayout = new QVBoxLayout(FrameSize);
  OptionSize.assign(9, nullptr);
  for (int i = 0; i < 9; ++i) {
    // Custom Size is parented to the dialog, not FrameSize, so Qt's auto-exclusivity among sibling
    // radio buttons does not link it to the other sizes. OptionSize_Click keeps the two sets apart
    // by hand.
    auto* option = new QRadioButton(QLatin1String(sizeCaptions[i]), i == kCustom ? static_cast<QWidget*>(this) : FrameSize);
    option->setObjectName(QStringLiteral("OptionSize_%1").arg(i));
    if (i != kCustom) sizeLayout->addWidget(option);
    OptionSize[static_cast<size_t>(i)] = option;
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      // Only the button turning on reports. Guarded turns a handler exception into a rejected
      // dialog.
      if (on) Guarded([&] { OptionSize_Click(i); });
    });
  }

  FrameCustom = new QGroupBox(this);
  FrameCustom->setObjectName(QStringLiteral("FrameCustom"));
  auto* custom = new QGridLayout(FrameCustom);
  const char* const labels[3] = {"Width", "Height", "Square"};
  for (int k = 0; k < 3; ++k) {
    auto* l = new QLabel(QLatin1String(labels[k]), FrameCustom);
    l->setObjectName(QStringLiteral("Label1_%1").arg(k));
    Label1.push_back(l);
  }
  for (int k = 0; k < 2; ++k) {
    // The starting text 32 matches the scroll value 255 - 32 = 223 set below.
    auto* t = new QLineEdit(QStringLiteral("32"), FrameCustom);
    t->setObjectName(QStringLiteral("TextSize%1").arg(k));
    t->setMaximumWidth(44);
    t->installEventFilter(this);
    TextSize.push_back(t);
    auto* s = new QScrollBar(Qt::Vertical, FrameCustom);
    s->setObjectName(QStringLiteral("VScrollSize%1").arg(k));
    // Scroll value v stands for the side 255 - v, so a side can range from 0 to 255 and a lower
    // value means a larger side.
    s->setRange(0, 255);
    s->setValue(255 - 32);
    s->setFixedSize(14, 24);
    VScrollSize.push_back(s);
    custom->addWidget(Label1[static_cast<size_t>(k)], 0, 2 * k, 1, 2);
    custom->addWidget(t, 1, 2 * k);
    custom->addWidget(s, 1, 2 * k + 1);
    // The box and its bar set each other through these signals. LoadingBoxes stops both handlers
    // while LoadFormNewIcon fills them.
    connect(t, &QLineEdit::textChanged, this, [this, k] { Guarded([&] { TextSize_Change(k); }); });
    connect(s, &QScrollBar::valueChanged, this, [this, k] { Guarded([&] { VScrollSize_Change(k); }); });
  }
  // The check box carries its label "Square" itself, so that the word stands
  // beside the box and a click on it ticks the box; Label1(2) stays unseen.
  Check1 = new QCheckBox(Label1[2]->text(), FrameCustom);
  Check1->setObjectName(QStringLiteral("Check1"));
  custom->addWidget(Check1, 2, 0, 1, 4);
  Label1[2]->hide();
  connect(Check1, &QCheckBox::toggled, this, [this] { Guarded([&] { Check1_Click(); }); });

  FrameColor = new QGroupBox(QStringLiteral("Colors"), this);
  FrameColor->setObjectName(QStringLiteral("FrameColor"));
  auto* colourLayout = new QVBoxLayout(FrameColor);
  const char* const colourCaptions[5] = {"Monochrome (1 bit)", "16 Colors (4 bits)", "256 Colors (8 bits)",
                                         "True Colors (24 bits)", "True Colors + Alpha (XP)"};
  for (int i = 0; i < 5; ++i) {
    auto* option = new QRadioButton(QLatin1String(colourCaptions[i]), FrameColor);
    option->setObjectName(QStringLiteral("OptionColor_%1").arg(i));
    colourLayout->addWidget(option);
    OptionColor.push_back(option);
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Guarded([&] { OptionColor_Click(i); });
    });
  }

  const char* const buttons[3] = {"OK", "Cancel", "Set to Default"};
  auto* buttonRow = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QLatin1String(buttons[i]), this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    b->setAutoDefault(false);
    buttonRow->addWidget(b);
    Command1.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, i] { Guarded([&] { Command1_Click(i); }); });
  }
  // All three buttons were made non-auto-default, so Enter outside the size boxes goes only to OK.
  Command1[0]->setDefault(true);
  buttonRow->addStretch();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(Decoration());
  buttonRow->addWidget(Image1, 0, Qt::AlignHCenter);

  auto* left = new QVBoxLayout;
  left->addWidget(FrameSize);
  left->addWidget(OptionSize[kCustom]);
  left->addWidget(FrameCustom);
  auto* middle = new QVBoxLayout;
  middle->addWidget(FrameColor);
  middle->addStretch();
  auto* all = new QHBoxLayout(this);
  all->addLayout(left);
  all->addLayout(middle);
  all->addLayout(buttonRow);
  // Tab goes the way the controls stand: the sizes, "Custom Size" below
  // them, then the custom size's boxes.
  setTabOrder(OptionSize[kVista], OptionSize[kCustom]);
  setTabOrder(OptionSize[kCustom], TextSize[0]);
  // A fixed window, as large as its controls need.
  all->setSizeConstraint(QLayout::SetFixedSize);

  // Form_Load.
  W().ModalFormOpen = true;
  // If loading throws, Guarded calls done(Rejected) from inside the constructor.
  Guarded([&] { LoadFormNewIcon(); });
}

FormNewIcon::~FormNewIcon() { Form_Unload(); }

template <typename F>
void FormNewIcon::Guarded(F&& f) {
  // Only exceptions derived from std::exception are caught. Any other exception leaves the handler
  // unguarded.
  try {
    f();
  } catch (const std::exception&) {
    // This is the overridden done, so Form_Unload clears ModalFormOpen before the dialog closes.
    done(QDialog::Rejected);
  }
}

void FormNewIcon::SelectSize(int index) {
  QRadioButton* option = OptionSize.at(static_cast<size_t>(index));
  // setChecked(true) on a button that is already checked emits no toggled, so the handler is
  // called directly to bring the New values in line.
  if (option->isChecked()) OptionSize_Click(index);
  else option->setChecked(true);
}

void FormNewIcon::SelectColor(int index) {
  QRadioButton* option = OptionColor.at(static_cast<size_t>(index));
  if (option->isChecked()) OptionColor_Click(index);
  else option->setChecked(true);
}

void FormNewIcon::LoadFormNewIcon() {
  if (QWidget* main = MainWindow()) setWindowIcon(main->windowIcon());
  adjustSize();
  // Centred on the screen, then 400 twips to the left.
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tpp = std::max(s.twipsPerPixelX, 1);
  // The 400 twips are converted to pixels before subtracting. At 15 twips per pixel that is 26
  // pixels left of centre.
  move((s.widthPx - width()) / 2 - 400 / tpp, (s.heightPx - height()) / 2);

  // Combo indices 0..6 map to the same size option, 7 maps to the 256x256 option at index 8, and
  // anything else, including -1, maps to Custom Size.
  const int sizeItem = Combos().ComboSizeIndex;
  if (sizeItem >= 0 && sizeItem <= 6) SelectSize(sizeItem);
  else if (sizeItem == 7) SelectSize(kVista);
  else SelectSize(kCustom);
  const int depthItem = Combos().ComboColorIndex;
  // A depth index outside the option list leaves every depth option as it was.
  if (depthItem >= 0 && depthItem < static_cast<int>(OptionColor.size())) SelectColor(depthItem);

  // The current icon's width, height and bit count then replace whatever the option handlers just
  // set.
  const IconRecord& ic = W().Icon();
  NewWidth = ic.Width;
  NewHeight = ic.Height;
  NewBitCount = ic.BitCount;
  // Example: an icon 48 wide sets bar 0 to 207. A width above 255, such as 300, asks for -45,
  // which the range clamps to 0, and 0 stands for 255.
  LoadingBoxes = true;
  TextSize[0]->setText(QString::number(NewWidth));
  TextSize[1]->setText(QString::number(NewHeight));
  for (int k = 0; k < 2; ++k) {
    VScrollSize[static_cast<size_t>(k)]->setRange(0, 255);
    VScrollSize[static_cast<size_t>(k)]->setValue(255 - (k == 0 ? NewWidth : NewHeight));
  }
  LoadingBoxes = false;
  // The three frames take the editor controls' BackColor. The greyed text colour is derived from
  // it.
  for (QGroupBox* frame : {FrameSize, FrameCustom, FrameColor}) SetBackground(frame, Ctl().BackColor);
}

void FormNewIcon::OptionSize_Click(int index) {
  if (index == kCustom) {
    // Custom Size is checked here if the call did not come from a click. Every other size button
    // goes through ClearOption because it shares no parent with Custom Size.
    if (!OptionSize[kCustom]->isChecked()) OptionSize[kCustom]->setChecked(true);
    for (int i = 0; i < 9; ++i)
      if (i != kCustom) ClearOption(OptionSize[static_cast<size_t>(i)]);
  } else {
    ClearOption(OptionSize[kCustom]);
  }
  const bool custom = index == kCustom;
  // The custom frame and each control in it follow the choice, so the boxes can be edited only
  // under Custom Size.
  FrameCustom->setEnabled(custom);
  for (QWidget* c : {static_cast<QWidget*>(TextSize[0]), static_cast<QWidget*>(TextSize[1]),
                     static_cast<QWidget*>(VScrollSize[0]), static_cast<QWidget*>(VScrollSize[1]),
                     static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                     static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(Check1)})
    c->setEnabled(custom);
  if (custom) {
    // Switching to Custom Size takes whatever the two boxes hold at that moment.
    NewWidth = CInt(Val(TextSize[0]->text()));
    NewHeight = CInt(Val(TextSize[1]->text()));
  } else if (index == kVista) {
    NewWidth = NewHeight = 256;
  } else if (index >= 0 && index < 7) {
    // Indices 0..6 read IconSizeList, so that list needs at least seven entries.
    NewWidth = NewHeight = IconSizeList[static_cast<size_t>(index)];
  }
}

void FormNewIcon::OptionColor_Click(int index) {
  // An index outside ColorDepthList leaves NewBitCount unchanged.
  if (index >= 0 && index < static_cast<int>(ColorDepthList.size()))
    NewBitCount = ColorDepthList[static_cast<size_t>(index)];
}

void FormNewIcon::TextSize_Change(int index) {
  if (LoadingBoxes) return;
  // LastSizeBox records the side the user touched last. Check1_Click copies from that side.
  LastSizeBox = static_cast<uint8_t>(index);
  QLineEdit* box = TextSize.at(static_cast<size_t>(index));
  // The box is rewritten only when ReadSizeBox's text differs, which avoids a needless
  // textChanged. Setting the bar then runs VScrollSize_Change, which sets NewWidth and NewHeight.
  const SizeBoxReading r = ReadSizeBox(box->text());
  if (r.text != box->text()) box->setText(r.text);
  VScrollSize.at(static_cast<size_t>(index))->setValue(r.scroll);
}

void FormNewIcon::TextSize_KeyUp(int index, int keyCode) {
  // keyCode 13 is Enter, mapped by eventFilter. Enter in the width box moves focus to the height
  // box, and in the height box it does nothing.
  if (keyCode == 13 && index == 0) TextSize[1]->setFocus();
}

void FormNewIcon::VScrollSize_Change(int index) {
  if (LoadingBoxes) return;
  LastSizeBox = static_cast<uint8_t>(index);
  // Example: bar value 223 gives the text "32".
  const QString text = QString::number(255 - VScrollSize.at(static_cast<size_t>(index))->value());
  // With Square ticked, both boxes get the same text, and through TextSize_Change both bars
  // follow.
  if (Check1->isChecked()) {
    TextSize[0]->setText(text);
    TextSize[1]->setText(text);
  } else {
    TextSize[static_cast<size_t>(index)]->setText(text);
  }
  // Both sides are read from the bars, not the boxes. Bars at 207 and 223 give 48 by 32.
  NewWidth = static_cast<int16_t>(255 - VScrollSize[0]->value());
  NewHeight = static_cast<int16_t>(255 - VScrollSize[1]->value());
}

void FormNewIcon::Check1_Click() {
  // Unticking changes nothing. Ticking copies the last-touched side's bar to the other side.
  // Example: width bar 207 (48) sets the height bar to 207, and that bar's handler makes the
  // height 48.
  if (!Check1->isChecked()) return;
  const int last = LastSizeBox, other = 1 - last;
  VScrollSize[static_cast<size_t>(other)]->setValue(VScrollSize[static_cast<size_t>(last)]->value());
}

void FormNewIcon::Command1_Click(int index) {
  switch (index) {
    case 0: {
      // A side below 2 makes no icon: the dialog says so and stays.
      if (NewWidth < kMinIconSide || NewHeight < kMinIconSide) {
        MsgBox(QString::fromLatin1(kIconTooSmall), MsgButtons::Ok, MsgIcon::Information);
        return;
      }
      // The values are copied before done, which hides the dialog and clears ModalFormOpen.
      // MakeNewIcon therefore runs with no modal form marked open.
      const int width = NewWidth, height = NewHeight, bits = NewBitCount;
      done(QDialog::Accepted);
      MakeNewIcon(width, height, bits);
      break;
    }
    case 1:
      done(QDialog::Rejected);
      break;
    case 2:
      // The second size option and third depth option, captioned 32x32 and 256 colours, are set
      // through SelectSize and SelectColor. The New values update even if those options were
      // already checked.
      SelectSize(1);
      SelectColor(2);
      break;
    default:
      break;
  }
}

void FormNewIcon::Form_Unload() {
  // done and the destructor both reach this. ModalFormOpen is cleared only on the first call.
  if (unloaded_) return;
  unloaded_ = true;
  W().ModalFormOpen = false;
}

void FormNewIcon::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

bool FormNewIcon::eventFilter(QObject* watched, QEvent* event) {
  const bool box = watched == TextSize[0] || watched == TextSize[1];
  if (box && event->type() == QEvent::KeyPress) {
    // Enter in a size box is the box's own key, never the default button.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Swallowing the press keeps Enter from pressing the default OK. The release still arrives
    // below and reaches TextSize_KeyUp.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  if (event->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Return and Enter both become 13. Every other key passes its Qt key code.
    const int code = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13 : k->key();
    for (int i = 0; i < 2; ++i)
      if (watched == TextSize[static_cast<size_t>(i)]) Guarded([&] { TextSize_KeyUp(i, code); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace gly
