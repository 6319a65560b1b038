/*
 * Builds and drives the controls that the gradient and text dialogs share: five style options with
 * picture buttons, a group combo with last/next buttons, eight colour swatches with check boxes
 * and drop arrows, and a pop-up colour list. BuildShared must run first, because every other
 * method reads the pointers it fills. Choosing a group reads its record from the variant's group
 * file into GroupRecord and the swatches, then the subclass redraws through FreshGradColor. Save
 * writes the swatches back into the record and file, and Default reloads from the factory file.
 * While Loading is set, the program's own changes don't enable Save or Default.
 */
#include "gradient/forms/GroupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "document/DocumentCalls.h"
#include "document/Workspace.h"
#include "iconfile/CommonDialogs.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"

namespace gly {

namespace {

// Captions of the five style options, in the order StyleIndex numbers them.
const char* const kStyleCaptions[5] = {"Linear Gradient", "Rectangular Gradient", "Filled Rectangular Gradient",
                                       "Radial Gradient", "Filled Radial Gradient"};
// Rows 0 to 10 line up with ColorTable as FillColourList fills it; row 11 opens the colour dialog
// instead.
const char* const kListEntries[12] = {"Current Color", "Second Color", "Violet", "Orange", "Red",  "Green",
                                      "Blue",          "Yellow",       "White",  "Black",  "Gray", "More..."};
// Pixel size of the pop-up list; Image1_Click also uses the width to keep the list inside the
// dialog for the right-hand slots.
constexpr int kListWidth = 105, kListHeight = 50;

// The hand pointer the main window's colour-exchange picture shows.
QCursor HandPointer() {
  // Takes the cursor of the main window's child with that object name; with no main window or no
  // such child, the standard pointing hand is used.
  if (QWidget* main = MainWindow())
    if (auto* hand = main->findChild<QWidget*>(QStringLiteral("ImageExchmousecolor"))) return hand->cursor();
  return QCursor(Qt::PointingHandCursor);
}

// A small drop arrow.
QPixmap DropArrow() {
  QPixmap pm(8, 12);
  pm.fill(Qt::transparent);
  QImage img = pm.toImage();
  // Draws a downward triangle in rows 5 to 8: row r blackens x from r to 7-r, so the rows are 8,
  // 6, 4 and 2 pixels wide.
  for (int r = 0; r < 4; ++r)
    for (int x = r; x < 8 - r; ++x) img.setPixel(x, 5 + r, qRgb(0, 0, 0));
  return QPixmap::fromImage(img);
}

}  // namespace

// Converts twips to pixels with the screen's ratios; at 15 twips per pixel, TwipsRect(540, 315,
// 3300, 270) gives x 36, y 21, width 220, height 18.
QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsX(left), TwipsY(top), TwipsX(width), TwipsY(height));
}
// Integer division truncates; a ratio of zero or less counts as 1, so the division can't be by
// zero.
int TwipsX(int twips) { return twips / std::max(1, ScreenMetrics::Current().twipsPerPixelX); }
int TwipsY(int twips) { return twips / std::max(1, ScreenMetrics::Current().twipsPerPixelY); }

GroupDialog::GroupDialog(QWidget* parent, GroupVariant variant) : QDialog(parent), variant_(variant) {
  // A fixed-size dialog with only a title and a close button; it takes the main window's icon when
  // there is one.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  if (QWidget* main = MainWindow()) setWindowIcon(main->windowIcon());
}

// Creates the shared controls as children of host, placed in twips, and wires them. The colour
// list is instead a child of the dialog, so it can lie above the host's controls. The picture
// buttons, swatches, arrows, list, dialog and host all get this object as event filter, which
// turns their left clicks into the matching actions.
void GroupDialog::BuildShared(QWidget* host) {
  host_ = host;
  const QCursor hand = HandPointer();
  for (int i = 0; i < 5; ++i) {
    static const int optionTops[5] = {360, 630, 915, 1185, 1470};
    static const int pictureTops[5] = {310, 580, 865, 1155, 1440};
    auto* o = new QRadioButton(QString::fromLatin1(kStyleCaptions[i]), host);
    o->setObjectName(QStringLiteral("OptionGrad%1").arg(i));
    o->setGeometry(TwipsRect(540, optionTops[i] - 45, 3300, 270));
    OptionGrad[static_cast<size_t>(i)] = o;
    auto* p = new QLabel(host);
    p->setObjectName(QStringLiteral("ImageGradBut%1").arg(i));
    p->setGeometry(TwipsRect(270, pictureTops[i], 240, 240));
    // Picture i is fetched by name and index; a click on it checks OptionGrad i through
    // eventFilter.
    p->setPixmap(DocCalls().MainPicture(QStringLiteral("ImageGradBut"), i));
    p->installEventFilter(this);
    ImageGradBut[static_cast<size_t>(i)] = p;
  }
  Combo1 = new QComboBox(host);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  // NoInsert keeps typed text from adding items, so the combo holds one entry per group.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setMaxVisibleItems(20);
  Combo1->setGeometry(TwipsRect(4380, 240, 3765, 300));
  LabelNo = new QLabel(QStringLiteral("Total 100"), host);
  LabelNo->setObjectName(QStringLiteral("LabelNo"));
  LabelNo->setGeometry(TwipsRect(4410, 570, 1200, 195));
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(i == 0 ? QStringLiteral("<") : QStringLiteral(">"), host);
    b->setObjectName(QStringLiteral("CommandCombo%1").arg(i));
    b->setToolTip(i == 0 ? QStringLiteral("Last") : QStringLiteral("Next"));
    b->setGeometry(TwipsRect(i == 0 ? 7560 : 7860, 570, 285, 195));
    b->setCursor(hand);
    // Clicks on these buttons don't move the keyboard focus.
    b->setFocusPolicy(Qt::NoFocus);
    CommandCombo[static_cast<size_t>(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { CommandCombo_Click(i); });
  }
  // Left edges in twips of the swatches and their check boxes; each arrow sits 210 twips right of
  // its swatch, e.g. 4380 and 4590.
  static const int swatchLefts[8] = {4380, 4860, 5340, 5820, 6330, 6810, 7290, 7770};
  static const int arrowLefts[8] = {4590, 5070, 5550, 6030, 6540, 7020, 7500, 7980};
  const QPixmap arrow = DropArrow();
  for (int k = 0; k < 8; ++k) {
    auto* l = new QLabel(host);
    l->setObjectName(QStringLiteral("LabelColor%1").arg(k));
    l->setGeometry(TwipsRect(swatchLefts[k], 870, 375, 255));
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setCursor(hand);
    l->installEventFilter(this);
    LabelColor[static_cast<size_t>(k)] = l;
    auto* c = new QCheckBox(host);
    c->setObjectName(QStringLiteral("CheckColor%1").arg(k));
    c->setGeometry(TwipsRect(swatchLefts[k], 1140, 210, 285));
    CheckColor[static_cast<size_t>(k)] = c;
    connect(c, &QCheckBox::toggled, this, [this, k] { CheckColor_Click(k); });
    auto* a = new QLabel(host);
    a->setObjectName(QStringLiteral("Image1%1").arg(k));
    a->setGeometry(TwipsRect(arrowLefts[k], 1170, 150, 225));
    a->setPixmap(arrow);
    a->setAlignment(Qt::AlignCenter);
    a->installEventFilter(this);
    Image1[static_cast<size_t>(k)] = a;
    // Every swatch starts white; FillSlotsFrom later overwrites only the slots that have a stored
    // colour.
    SetSwatch(k, RGB(255, 255, 255));
  }
  CheckInvert = new QCheckBox(QStringLiteral("Transpose"), host);
  CheckInvert->setObjectName(QStringLiteral("CheckInvert"));
  CommandSave = new QPushButton(QStringLiteral("Save"), host);
  CommandSave->setObjectName(QStringLiteral("CommandSave"));
  CommandSave->setEnabled(false);
  CommandDefault = new QPushButton(QStringLiteral("Default"), host);
  CommandDefault->setObjectName(QStringLiteral("CommandDefault"));
  connect(CommandSave, &QPushButton::clicked, this, [this] { SaveGroup(); });
  connect(CommandDefault, &QPushButton::clicked, this, [this] { CommandDefault_Click(); });
  // The combo's index set, by the user or the program, chooses the group;
  // only a typed name is a change of the name.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Clearing the combo or setting index -1 emits -1; it is ignored, so no group is read.
    if (index >= 0) Combo1_Click();
  });
  connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { Combo1_Change(); });
  // The colour list lies over the whole dialog.
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->resize(kListWidth, kListHeight);
  List1->hide();
  List1->installEventFilter(this);
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(List1->row(item)); });
  // Filtering the dialog and host lets a left click elsewhere in them hide the list.
  installEventFilter(this);
  host->installEventFilter(this);
}

void GroupDialog::SetSwatch(int k, Rgb colour) {
  // The colour is recorded even before the label exists, so SwatchColour stays right; kNoColour
  // shows as a transparent background.
  swatch_[static_cast<size_t>(k)] = colour;
  QLabel* l = LabelColor[static_cast<size_t>(k)];
  if (!l) return;
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, colour == kNoColour ? QColor(Qt::transparent) : QColor::fromRgb(ToQRgb(colour)));
  l->setPalette(pal);
}

int GroupDialog::StyleIndex() const {
  for (int i = 0; i < 5; ++i)
    if (OptionGrad[static_cast<size_t>(i)]->isChecked()) return i;
  // Falls back to style 0 when no option is checked.
  return 0;
}

int GroupDialog::CheckedCount() const {
  int n = 0;
  for (QCheckBox* c : CheckColor) n += c->isChecked() ? 1 : 0;
  return n;
}

// Works in twips: it centres the dialog and then shifts it 400 twips left. At 15 twips per pixel,
// a 19200-twip screen and a 400-pixel dialog give (19200 - 6000) / 2 - 400 = 6200 twips, so x is
// 413.
void GroupDialog::PlaceBesideCentre() {
  const ScreenMetrics m = ScreenMetrics::Current();
  const int tx = std::max(1, m.twipsPerPixelX), ty = std::max(1, m.twipsPerPixelY);
  const int left = (m.WidthTwips() - width() * tx) / 2 - 400;
  const int top = (m.HeightTwips() - height() * ty) / 2;
  move(left / tx, top / ty);
}

void GroupDialog::SetCheck(int k, bool on) { CheckColor[static_cast<size_t>(k)]->setChecked(on); }

void GroupDialog::EnableSaveDefault() {
  CommandSave->setEnabled(true);
  CommandDefault->setEnabled(true);
}

void GroupDialog::FillGroupList() {
  // Signals are blocked, so filling applies no group; a group missing from the file still gets an
  // entry, named by GroupShownName with empty text.
  const QSignalBlocker block(Combo1);
  Combo1->clear();
  for (int k = 0; k < kGroupCount; ++k) {
    const auto g = ReadGroup(variant_.groupFile, k);
    Combo1->addItem(GroupShownName(k, g ? GroupNameText(g->GroupName) : QString()));
  }
  // Leaving no index current means the next ChooseGroupAtLoad always emits a change.
  Combo1->setCurrentIndex(-1);
}

void GroupDialog::ChooseGroupAtLoad(int k) {
  // An out-of-range k falls back to group 0. If k is already current, the index is first reset
  // silently to -1, so setting k still emits and Combo1_Click reads the group.
  if (k < 0 || k >= Combo1->count()) k = 0;
  if (Combo1->currentIndex() == k) {
    const QSignalBlocker block(Combo1);
    Combo1->setCurrentIndex(-1);
  }
  Combo1->setCurrentIndex(k);
}

void GroupDialog::FillColourList() {
  List1->clear();
  for (const char* entry : kListEntries) List1->addItem(QString::fromLatin1(entry));
  List1->resize(kListWidth, kListHeight);
  const Workspace& w = W();
  // The workspace's two current colours come first, then nine fixed colours, giving eleven entries
  // for rows 0 to 10.
  ColorTable = {w.CurrentColors[0], w.CurrentColors[1], RGB(41, 10, 89), RGB(255, 124, 0),
                RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255),  RGB(255, 255, 0),
                RGB(255, 255, 255), RGB(0, 0, 0),       RGB(192, 192, 192)};
}

void GroupDialog::FillSlotsFrom(const GradientGroup& g) {
  for (int k = 0; k < 8; ++k) {
    const auto colour = GroupColourOf(g.StoredColors[static_cast<size_t>(k)]);
    if (!colour) {
      SetCheck(k, false);  // the swatch keeps its colour
      continue;
    }
    SetSwatch(k, *colour);
    SetCheck(k, true);
  }
}

// Marks the name as changed even while loading, so the next SaveGroup asks for confirmation.
void GroupDialog::Combo1_Change() {
  if (!Loading) {
    CommandSave->setEnabled(true);
    if (variant_.text) CommandDefault->setEnabled(true);
  }
  GroupNameChanged = true;
}

// Reads the current group into GroupRecord and the slots. For group 0 the first two swatches
// always show the workspace's current colours, whatever is stored. Outside loading, the choice is
// written to the subclass's record through RecordGroup before the redraw.
void GroupDialog::Combo1_Click() {
  GroupLoading = true;
  GroupIndex = Combo1->currentIndex();
  // A record past the end of a short file leaves the slots as they were.
  if (const auto g = ReadGroup(variant_.groupFile, GroupIndex)) {
    GroupRecord = *g;
    FillSlotsFrom(*g);
  }
  if (GroupIndex == 0) {
    SetSwatch(0, W().CurrentColors[0]);
    SetSwatch(1, W().CurrentColors[1]);
  }
  if (!Loading) RecordGroup() = static_cast<uint8_t>(GroupIndex);
  FreshGradColor();
  if (!Loading) EnableSaveDefault();
  OKButton->setFocus();
  GroupLoading = false;
}

void GroupDialog::CommandCombo_Click(int index) {
  if (variant_.text) HideList();
  GroupLoading = true;
  const int at = Combo1->currentIndex();
  // Index 0 steps back and any other index steps forward; the step is refused at the first or last
  // entry.
  const bool moves = index == 0 ? at > 0 : at < Combo1->count() - 1;
  if (!moves) {
    // At either end: a beep, and nothing changes.
    Prompter::Current().Beep();
    GroupLoading = false;
    return;
  }
  Combo1->setCurrentIndex(index == 0 ? at - 1 : at + 1);
  // Setting the index ran Combo1_Click through the signal, and that cleared GroupLoading on exit,
  // so it is raised again here.
  GroupLoading = true;
  FreshGradColor();
  PreviewWidget()->setFocus();
  if (!Loading) EnableSaveDefault();
  GroupLoading = false;
}

void GroupDialog::CommandDefault_Click() {
  HideList();
  // If the factory file lacks this record, only the style controls are reset and redrawn.
  if (const auto g = ReadGroup(variant_.factoryFile, Combo1->currentIndex())) {
    GroupRecord = *g;
    FillSlotsFrom(*g);
    // A factory copy made from the user's file may carry the prefix already.
    const QString shown = GroupShownName(GroupIndex, GroupNameText(g->GroupName));
    if (GroupIndex >= 0 && GroupIndex < Combo1->count()) Combo1->setItemText(GroupIndex, shown);
    Combo1->setEditText(shown);
    // Combo1_Change enables Save (and Default for text) and flags the name; the lines after it
    // turn Save on and Default off.
    Combo1_Change();
  }
  ResetStyleControls();
  FreshGradColor();
  CommandSave->setEnabled(true);
  CommandDefault->setEnabled(false);
}

void GroupDialog::SaveGroup() {
  HideList();
  // Declining the confirmation saves nothing.
  if (GroupNameChanged &&
      MsgBox(QStringLiteral("The name of this group has been changed, are you sure?"), MsgButtons::YesNo,
             MsgIcon::Question) != MsgResult::Yes)
    return;
  for (int k = 0; k < 8; ++k)
    GroupRecord.StoredColors[static_cast<size_t>(k)] = StoreGroupColour(SwatchColour(k), CheckColor[k]->isChecked());
  BeforeGroupSave();
  QString name = Combo1->currentText();
  // The text combo shows names with the group's prefix, but the file stores them without it. A
  // prefixed name is stripped before storing; an unprefixed one is stored as typed, and the combo
  // is given the prefix.
  if (variant_.text) {
    const QString prefix = GroupPrefix(GroupIndex);
    if (name.startsWith(prefix)) {
      name = name.mid(prefix.size());
    } else {
      Combo1->setEditText(prefix + name);
    }
  }
  GroupRecord.GroupName = GroupNameField(name);
  WriteGroup(variant_.groupFile, GroupIndex, GroupRecord);
  if (!variant_.text) {
    if (Combo1->currentIndex() >= 0) Combo1->setItemText(Combo1->currentIndex(), Combo1->currentText());
    SaveSettings();
    CommandSave->setEnabled(false);
    CommandDefault->setEnabled(true);
    GroupNameChanged = false;
    return;
  }
  if (GroupIndex >= 0 && GroupIndex < Combo1->count()) Combo1->setItemText(GroupIndex, Combo1->currentText());
  SaveSettings();
  Combo1->setEditText(Combo1->itemText(GroupIndex));
  // Combo1_Change enables Save and sets the name flag; the next two lines undo both, so outside
  // loading only the enabled Default remains.
  Combo1_Change();
  CommandSave->setEnabled(false);
  GroupNameChanged = false;
}

void GroupDialog::Image1_Click(int k) {
  QLabel* arrow = Image1[static_cast<size_t>(k)];
  const QPoint at = arrow->mapTo(this, QPoint(0, 0));
  // Slots 0 to 4 open the list at the arrow's left edge. Slots 5 to 7 place its right edge 22
  // pixels inside the dialog's right edge.
  const int left = k <= 4 ? at.x() : width() - kListWidth - 22;
  List1->setGeometry(left, at.y(), kListWidth, kListHeight);
  List1->show();
  List1->raise();
  List1->setFocus();
  // ListSlot remembers which swatch the chosen entry goes to.
  ListSlot = k;
}

void GroupDialog::List1_Click(int entry) {
  const Rgb old = SwatchColour(ListSlot);
  // Rows 0 to 10 take the colour from ColorTable, and row 11 opens the colour dialog.
  if (entry >= 0 && entry <= 10) {
    SetSwatch(ListSlot, ColorTable[static_cast<size_t>(entry)]);
    FreshGradColor();
  } else if (entry == 11) {
    Rgb colour = old;
    GetColorDialog(colour, ListSlot);
  }
  HideList();
  // Save (and Default for text) are enabled only when the swatch's colour actually changed and the
  // dialog isn't loading.
  if (!Loading && SwatchColour(ListSlot) != old) {
    CommandSave->setEnabled(true);
    if (variant_.text) CommandDefault->setEnabled(true);
  }
}

void GroupDialog::LabelColor_Click(int k) {
  HideList();
  Rgb colour = SwatchColour(k);
  GetColorDialog(colour, k);
}

void GroupDialog::GetColorDialog(Rgb& colour, int slot) {
  Workspace& w = W();
  const Rgb kept = w.ColorDialogColor;
  const Rgb old = colour;
  // The colour goes in and comes back through the workspace's ColorDialogColor around the Commdial
  // call. The previous value is restored at the end, so the workspace keeps its own.
  w.ColorDialogColor = colour;
  QString mode = QStringLiteral("GDColor"), folder, drive, rest, file;
  Commdial(mode, QStringLiteral("Colour Palette"), folder, drive, rest, file);
  colour = w.ColorDialogColor;
  // The result always goes to the swatch and triggers a redraw, even when it is unchanged.
  SetSwatch(slot, colour);
  FreshGradColor();
  if (colour != old && !Loading) EnableSaveDefault();
  w.ColorDialogColor = kept;
}

void GroupDialog::HideList() {
  if (List1) List1->hide();
}

void GroupDialog::keyPressEvent(QKeyEvent* event) {
  // Escape clicks the dialog's Cancel button instead of QDialog's default rejection, so cancelling
  // takes the same path however it starts.
  if (event->key() == Qt::Key_Escape && CancelButton) {
    CancelButton->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The list hides as soon as it loses focus. Left presses on a swatch, an arrow or a style picture
// are consumed and run the matching action. Presses of other mouse buttons pass on unhandled.
bool GroupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::FocusOut) {
    HideList();
    return false;
  }
  if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  for (int k = 0; k < 8; ++k) {
    if (watched == LabelColor[static_cast<size_t>(k)]) {
      LabelColor_Click(k);
      return true;
    }
    if (watched == Image1[static_cast<size_t>(k)]) {
      Image1_Click(k);
      return true;
    }
  }
  for (int i = 0; i < 5; ++i)
    if (watched == ImageGradBut[static_cast<size_t>(i)]) {
      OptionGrad[static_cast<size_t>(i)]->setChecked(true);
      return true;
    }
  // A left press on the dialog or host outside those controls hides the list and still passes on.
  if (watched == this || watched == host_) HideList();
  return QDialog::eventFilter(watched, event);
}

}  // namespace gly
