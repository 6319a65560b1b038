// The main window's size and depth lists, the custom-size entry that takes
// the depth list's place, and the toolbar's New button.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "app/forms/Editor.h"
#include "app/forms/EditorProcs.h"
#include "app/forms/Panels.h"
#include "colour/DepthChange.h"
#include "colour/NewIcon.h"
#include "colour/SizeChange.h"
#include "commands/ClikTool.h"
#include "document/ComboSizeColor.h"
#include "commands/ControlRefresh.h"
#include "commands/EditMenuCommands.h"
#include "document/CanvasFreeze.h"
#include "document/Workspace.h"
#include "effects/PaletteAfterEffect.h"
#include "commands/FileMenu.h"
#include "platform/Prompter.h"
#include "canvas/Zoom.h"

namespace gly {

namespace {

constexpr int kCustomItem = 8;
constexpr int kResampleEffect = 9;

// The lists of the narrow status column: a slim drop-down button, so that
// the closed list has room for its text.
class SlimListStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
      constexpr int arrow = 13;
      const QRect r = option->rect;
      const QRect box = part == SC_ComboBoxArrow ? QRect(r.right() - arrow + 1, r.top(), arrow, r.height())
                                                 : QRect(r.left() + 2, r.top() + 2, r.width() - arrow - 3, r.height() - 4);
      return visualRect(option->direction, r, box);
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
  }
};

// The largest face, 8 points at most, in which the closed list shows its
// longest entry whole beside its button (the screen's scale and fonts
// decide).
double FittingPoints(QComboBox* box) {
  QString longest;
  for (int i = 0; i < box->count(); ++i)
    if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > box->fontMetrics().horizontalAdvance(longest))
      longest = box->itemText(i);
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.rect = box->rect();
  const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  QFont face = box->font();
  double points = 8;
  for (; points > 5; points -= 0.5) {
    face.setPointSizeF(points);
    // The label keeps a pixel free on each side of the text.
    if (QFontMetrics(face).horizontalAdvance(longest) <= text.width() - 2) break;
  }
  return points;
}

// No exception leaves an event of the window.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

bool Untouched() {
  const Workspace& w = W();
  return w.OpenFiles[w.CurIndex].FileName == QLatin1String("Untitled") && !w.OpenFiles[w.CurIndex].Changed;
}

// The palette of a palette icon follows the resampled colours.
void PaletteAfterResample() {
  Workspace& w = W();
  w.EffectID = kResampleEffect;
  UpdatePaletteAfterEffect(w.EffectID);
  w.EffectID = -1;
}

}  // namespace

void Editor::ConnectSizeControls() {
  // A choice of the lists runs at its change of index; choosing the item
  // already selected runs on its activation.
  connect(ComboSize, &QComboBox::currentIndexChanged, this, [this] {
    sizeChoiceRan_ = true;
    Guarded([this] { ComboSize_Click(); });
    ApplyControls();
  });
  connect(ComboSize, &QComboBox::activated, this, [this] {
    if (!sizeChoiceRan_) Guarded([this] { ComboSize_Click(); });
    sizeChoiceRan_ = false;
    ApplyControls();
  });
  connect(ComboColor, &QComboBox::currentIndexChanged, this, [this] {
    colourChoiceRan_ = true;
    Guarded([this] { ComboColor_Click(); });
    ApplyControls();
  });
  connect(ComboColor, &QComboBox::activated, this, [this] {
    if (!colourChoiceRan_) Guarded([this] { ComboColor_Click(); });
    colourChoiceRan_ = false;
    ApplyControls();
  });
  ComboSize->installEventFilter(this);
  ComboColor->installEventFilter(this);
  for (int k = 0; k < 2; ++k)
    connect(TextSize[static_cast<size_t>(k)], &QLineEdit::textChanged, this,
            [this, k] { Guarded([this, k] { TextSize_Change(k); }); });
  connect(Check1, &QCheckBox::toggled, this, [this] { Guarded([this] { Check1_Click(); }); });
  connect(CommandSize, &QPushButton::clicked, this, [this] {
    Guarded([this] { CommandSize_Click(); });
    ApplyControls();
  });
}

bool Editor::SizeListKey(QObject* watched, QEvent* event) {
  if (watched != ComboSize && watched != ComboColor) return false;
  if (event->type() == QEvent::MouseButtonPress && watched == ComboSize) {
    Guarded([this] { ComboSize_DropDown(); });
    return false;
  }
  // A wheel notch over the closed list is no choice: it passes on to the
  // status area, and the list keeps its item.  (The open list is a window
  // of its own and scrolls as ever.)
  if (event->type() == QEvent::Wheel) {
    event->ignore();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  // The list is locked while a key is down: only the focus moves on.
  const int key = static_cast<QKeyEvent*>(event)->key();
  return key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

void Editor::ComboSize_Click() {
  Workspace& w = W();
  ClikTool(QString());
  const int item = ComboSize->currentIndex();
  Combos().ComboSizeIndex = item;
  if (item != 1 && w.Icon().Kind == 2) {
    MsgBox(QStringLiteral("Animation cursors can only be 32x32 in size, you cannot choose another size."),
           MsgButtons::Ok, MsgIcon::Information);
    const QSignalBlocker block(ComboSize);
    ComboSize->setCurrentIndex(1);
    Combos().ComboSizeIndex = 1;
    return;
  }
  if (w.SlotLoading || w.IsLoading || SizeComboLock()) return;
  const bool untouched = Untouched();
  if (item < 0 || item >= static_cast<int>(IconSizeList.size())) return;
  EditorControls& c = Ctl();
  c.CustomWidth = c.CustomHeight = IconSizeList[static_cast<size_t>(item)];
  if (c.CustomWidth == w.Icon().Width && c.CustomHeight == w.Icon().Height) return;
  if (item < kCustomItem) {
    ChangeIconSize(c.CustomWidth, c.CustomHeight, w.Icon().BitCount, untouched);
    SetFrameSize(false);
    PaletteAfterResample();
  } else {
    SetComboSize();
  }
}

void Editor::ComboSize_DropDown() { SetComboSize(); }

void Editor::SetComboSize() {
  SizeComboLock() = true;
  if (ComboSize->currentIndex() == kCustomItem) {
    const IconRecord& ic = W().Icon();
    SetFrameSize(true);
    TextSize[0]->setText(QString::number(ic.Width));
    TextSize[1]->setText(QString::number(ic.Height));
    for (int k = 0; k < 2; ++k) {
      QScrollBar* bar = VScrollSize[static_cast<size_t>(k)];
      bar->setRange(0, 255);
      bar->setValue(255 - (k == 0 ? ic.Width : ic.Height));
    }
    // A scroll bar that already stood there raised no change: the size the
    // OK button applies is taken from both bars all the same.
    Ctl().CustomWidth = static_cast<int16_t>(255 - VScrollSize[0]->value());
    Ctl().CustomHeight = static_cast<int16_t>(255 - VScrollSize[1]->value());
  } else {
    SetFrameSize(false);
  }
  SizeComboLock() = false;
}

void Editor::SetFrameSize(bool show) {
  LabelIconColor->setVisible(!show);
  ComboColor->setVisible(!show);
  for (QLabel* l : SizeLabel) l->setVisible(show);
  for (QLineEdit* t : TextSize) t->setVisible(show);
  for (QScrollBar* s : VScrollSize) s->setVisible(show);
  Check1->setVisible(show);
  CommandSize->setVisible(show);
  Shape1->setVisible(show);
}

void Editor::TextSize_Change(int index) {
  if (SizeComboLock()) return;
  Ctl().SizeBoxIndex = static_cast<uint8_t>(index);
  QLineEdit* box = TextSize.at(static_cast<size_t>(index));
  const SizeBoxReading r = ReadSizeBox(box->text());
  if (r.text != box->text()) box->setText(r.text);
  VScrollSize.at(static_cast<size_t>(index))->setValue(r.scroll);
}

void Editor::Check1_Click() {
  if (!Check1->isChecked()) return;
  const int last = Ctl().SizeBoxIndex, other = 1 - last;
  VScrollSize.at(static_cast<size_t>(other))->setValue(VScrollSize.at(static_cast<size_t>(last))->value());
}

void Editor::CommandSize_Click() {
  Workspace& w = W();
  const bool untouched = Untouched();
  const int oldWidth = w.Icon().Width, oldHeight = w.Icon().Height;
  ClikTool(QString());
  const EditorControls& c = Ctl();
  if (c.CustomWidth < kMinIconSide || c.CustomHeight < kMinIconSide) {
    SetPic_EditP(false, true);
    MsgBox(QString::fromLatin1(kIconTooSmall), MsgButtons::Ok, MsgIcon::Information);
    SetPic_EditP(false, false);
    return;
  }
  SetFrameSize(false);
  ChangeIconSize(c.CustomWidth, c.CustomHeight, w.Icon().BitCount, untouched);
  SetComboSizeColor();
  if (w.Icon().Width != oldWidth || w.Icon().Height != oldHeight) {
    PaletteAfterResample();
    if (untouched) Menu_EditSelection_Click(10);
  }
}

void Editor::ComboColor_Click() {
  Combos().ComboColorIndex = ComboColor->currentIndex();
  gly::ComboColor_Click();
}

// The size and depth lists, and the custom-size entry in the depth list's
// place, from `lists` down in the status area.
void Editor::BuildSizeLists(int lists) {
  LabelIconSize = new QLabel(QStringLiteral("Icon Size"), Pic_StatusArea);
  LabelIconSize->setObjectName(QStringLiteral("LabelIconSize"));
  LabelIconSize->setGeometry(8, lists, 92, 16);
  ComboSize = new QComboBox(Pic_StatusArea);
  ComboSize->setObjectName(QStringLiteral("ComboSize"));
  ComboSize->addItems({QStringLiteral("16x16"), QStringLiteral("32x32"), QStringLiteral("40x40"),
                       QStringLiteral("48x48"), QStringLiteral("64x64"), QStringLiteral("72x72"),
                       QStringLiteral("80x80"), QStringLiteral("Vista"), QStringLiteral("Custom...")});
  ComboSize->setCurrentIndex(1);
  ComboSize->setGeometry(8, lists + 16, 96, 22);
  ComboSize->setCursor(ExchMouseIcon);
  LabelIconColor = new QLabel(QStringLiteral("Color Depth"), Pic_StatusArea);
  LabelIconColor->setObjectName(QStringLiteral("LabelIconColor"));
  LabelIconColor->setGeometry(8, lists + 44, 92, 16);
  ComboColor = new QComboBox(Pic_StatusArea);
  ComboColor->setObjectName(QStringLiteral("ComboColor"));
  ComboColor->addItems({QStringLiteral("Monochrome"), QStringLiteral("16 Colors"), QStringLiteral("256 Colors"),
                        QStringLiteral("True Colors"), QStringLiteral("32-bit Colors(XP)")});
  ComboColor->setCurrentIndex(2);
  ComboColor->setGeometry(8, lists + 60, 96, 22);
  ComboColor->setCursor(ExchMouseIcon);
  // The panel is narrow: a slim button and a smaller face, and a list that
  // opens wide enough for its longest item.
  auto* slim = new SlimListStyle;
  slim->setParent(Pic_StatusArea);
  double points = 8;
  for (QComboBox* box : {ComboSize, ComboColor}) {
    box->setStyle(slim);
    points = std::min(points, FittingPoints(box));
  }
  // Both closed lists in one face; the open lists keep 8 points.
  for (QComboBox* box : {ComboSize, ComboColor}) {
    QFont face = box->font();
    face.setPointSizeF(8);
    box->view()->setFont(face);
    face.setPointSizeF(points);
    box->setFont(face);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
  }
  const char* const sizeCaptions[3] = {"Width", "Height", "Square"};
  for (int k = 0; k < 3; ++k) {
    auto* l = new QLabel(QString::fromUtf8(sizeCaptions[k]), Pic_StatusArea);
    l->setObjectName(QStringLiteral("Label1_%1").arg(k));
    l->hide();
    SizeLabel.push_back(l);
  }
  for (int k = 0; k < 2; ++k) {
    auto* t = new QLineEdit(QStringLiteral("32"), Pic_StatusArea);
    t->setObjectName(QStringLiteral("TextSize%1").arg(k));
    t->installEventFilter(this);
    t->hide();
    TextSize.push_back(t);
    auto* s = new QScrollBar(Qt::Vertical, Pic_StatusArea);
    s->setObjectName(QStringLiteral("VScrollSize%1").arg(k));
    s->setRange(0, 255);
    s->setValue(255 - 32);
    s->hide();
    VScrollSize.push_back(s);
    connect(s, &QScrollBar::valueChanged, this, [this, k] { VScrollSize_Change(k); });
  }
  SizeLabel[0]->setGeometry(8, lists + 44, 40, 16);
  TextSize[0]->setGeometry(8, lists + 60, 30, 20);
  VScrollSize[0]->setGeometry(38, lists + 60, 10, 20);
  SizeLabel[1]->setGeometry(54, lists + 44, 40, 16);
  TextSize[1]->setGeometry(54, lists + 60, 30, 20);
  VScrollSize[1]->setGeometry(84, lists + 60, 10, 20);
  Check1 = new QCheckBox(Pic_StatusArea);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setGeometry(8, lists + 84, 16, 16);
  Check1->hide();
  SizeLabel[2]->setGeometry(22, lists + 84, 44, 16);
  CommandSize = new QPushButton(QStringLiteral("OK"), Pic_StatusArea);
  CommandSize->setObjectName(QStringLiteral("CommandSize"));
  CommandSize->setGeometry(68, lists + 82, 30, 20);
  CommandSize->hide();
  Shape1 = new QFrame(Pic_StatusArea);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setGeometry(4, lists + 40, 98, 66);
  Shape1->lower();
  Shape1->hide();
}

void Editor::VScrollSize_Change(int index) {
  const int spin[2] = {VScrollSize[0]->value(), VScrollSize[1]->value()};
  QString text[2] = {TextSize[0]->text(), TextSize[1]->text()};
  gly::VScrollSize_Change(static_cast<int16_t>(index), spin, Check1->isChecked(), text);
  TextSize[0]->setText(text[0]);
  TextSize[1]->setText(text[1]);
}

void Editor::TextSize_KeyUp(int index, int keyCode) {
  if (keyCode != 13) return;
  if (index == 0) TextSize[1]->setFocus();
  else if (index == 1) {
    CommandSize_Click();
    ApplyControls();
  }
}

}  // namespace gly
