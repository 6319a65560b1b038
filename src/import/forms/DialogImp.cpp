/*
 * Builds the "Import from..." window and drives it. The constructor lays out a picture control and
 * an icon list in one stacked frame, the size options, the custom size boxes and bars, the labels
 * and eight buttons, then runs Form_Load. ImportKind picks the mode: below 3 the window lists the
 * found icons, filled in growing steps once it is first shown; otherwise it shows the picture and
 * takes a dragged region. Every size, selection or list change goes through ChangSize, which
 * rebuilds Preview (and PreviewMask for pictures) and the real-size window, and the import buttons
 * hand these to the import functions. Each handler runs through Guarded, and Close defers the
 * window's end while it is being shown.
 */
#include "import/forms/DialogImp.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "canvas/Preview.h"
#include "colour/NewIcon.h"
#include "document/EditMenuState.h"
#include "document/HelpTopics.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "iconfile/DrawPng.h"
#include "iconfile/IconExtract.h"
#include "iconfile/ImportForm.h"
#include "import/ImportDialog.h"
#include "import/ImportState.h"
#include "platform/AppFolder.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/ModalKeyboard.h"
#include "platform/forms/PictureControlWidget.h"
#include "platform/ShownText.h"
#include "platform/forms/OptionGroups.h"
#include "platform/forms/WindowFit.h"

namespace gly {

namespace {

// Formats a size with spaces round the "x", e.g. 32 and 48 give "32 x 48".
QString SizeText(int w, int h) { return QString::number(w) + QStringLiteral(" x ") + QString::number(h); }

// The items the window's coming adds with it, and the timer each step
// after: each step adds as many as the list holds already, so that the
// list, which lays all its items out again after each step, does so a few
// times in all and the work grows with the number of icons.
constexpr size_t kFirstFill = 500;

// A found icon's picture at its own size, made from its file when the list
// paints it (or a test asks for it); the pictures painted last are kept in
// QPixmapCache.  Its size, which the list lays out by, is known without
// the file.
class ThumbEngine : public QIconEngine {
 public:
  // path: the found icon's file; size: its own size from the listing; key: its QPixmapCache entry,
  // made unique by the listing number and the item's place.
  ThumbEngine(QString path, QSize size, QString key)
      : path_(std::move(path)), size_(size), key_(std::move(key)) {}

  // The own size when it fits in `want`, else scaled down keeping its shape, e.g. 256 x 128 asked
  // for at 64 x 64 gives 64 x 32.
  QSize actualSize(const QSize& want, QIcon::Mode, QIcon::State) override {
    if (size_.width() <= want.width() && size_.height() <= want.height()) return size_;
    return size_.scaled(want, Qt::KeepAspectRatio);
  }
  // Null when the picture cannot be made; for a mode other than Normal, the application style
  // derives that look from the scaled picture.
  QPixmap pixmap(const QSize& want, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm = Picture();
    if (pm.isNull()) return pm;
    const QSize fit = actualSize(want, mode, state);
    if (fit != pm.size()) pm = pm.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
    }
    return pm;
  }
  // Takes the picture at its own size (actualSize of size_ is size_) and stretches it into rect.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap pm = pixmap(size_, mode, state);
    if (!pm.isNull()) painter->drawPixmap(rect, pm);
  }
  // The copy shares the cache key, so both read the same cached picture.
  QIconEngine* clone() const override { return new ThumbEngine(*this); }
  QString key() const override { return QStringLiteral("GlyphoraThumb"); }

 private:
  // A cached picture is used as it is; otherwise it is made from the file over white and cached
  // again, so a picture the cache has dropped is read once more. After a failure the file is not
  // read again and the result stays null.
  QPixmap Picture() {
    QPixmap pm;
    if (failed_ || QPixmapCache::find(key_, &pm)) return pm;
    const QImage picture = FoundIconPicture(path_, 0xFFFFFFFFu);
    if (picture.isNull()) {
      failed_ = true;  // a thumbnail that cannot be made leaves the item without a picture
      return pm;
    }
    pm = QPixmap::fromImage(picture);
    QPixmapCache::insert(key_, pm);
    return pm;
  }
  QString path_;
  QSize size_;
  QString key_;
  bool failed_ = false;
};

// Each filling of a list names its pictures anew: the files of found icons
// are numbered again by every search.
int g_listing = 0;

}  // namespace

DialogImp::DialogImp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("DialogImp"));
  setWindowTitle(QStringLiteral("Import from..."));
  setModal(true);

  // The picture control and the icon list share one frame.
  FrameWpd = new QWidget(this);
  FrameWpd->setObjectName(QStringLiteral("FrameWpd"));
  // The stack shows one of the two at a time; ApplyModeSettings picks which.
  auto* stack = new QStackedLayout(FrameWpd);
  wpdlx2 = new PictureControlWidget(FrameWpd);
  wpdlx2->setObjectName(QStringLiteral("wpdlx2"));
  LEADImgListImp = new QListWidget(FrameWpd);
  LEADImgListImp->setObjectName(QStringLiteral("LEADImgListImp"));
  // Icons flow in rows at fixed places and are laid out again when the list resizes; 256 x 256 is
  // the room given, and a smaller icon keeps its own size through ThumbEngine::actualSize.
  LEADImgListImp->setViewMode(QListView::IconMode);
  // Several items can be selected, for "Import Multi Icons".
  LEADImgListImp->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LEADImgListImp->setResizeMode(QListView::Adjust);
  LEADImgListImp->setMovement(QListView::Static);
  LEADImgListImp->setIconSize(QSize(256, 256));
  LEADImgListImp->setSpacing(6);
  stack->addWidget(wpdlx2);
  stack->addWidget(LEADImgListImp);
  // Each handler runs inside Guarded, so an exception in it closes the window instead of leaving
  // the event loop.
  connect(wpdlx2, &PictureControlWidget::PointerDown, this, [this] { Guarded([&] { wpdlx2_PointerDown(); }); });
  connect(wpdlx2, &PictureControlWidget::SelectionChanging, this,
          [this] { Guarded([&] { wpdlx2_SelectionChanging(); }); });
  connect(wpdlx2, &PictureControlWidget::SelectionDone, this, [this] { Guarded([&] { wpdlx2_SelectionDone(); }); });
  connect(LEADImgListImp, &QListWidget::itemSelectionChanged, this,
          [this] { Guarded([&] { List_SelectionChanged(); }); });
  // A double click imports only in icon mode, as the "Import Current Icon" button does.
  connect(LEADImgListImp, &QListWidget::itemDoubleClicked, this, [this] {
    if (IconMode()) Guarded([&] { OKButton_Click(0); });
  });

  // The size area.
  FrameSize = new QGroupBox(QStringLiteral("Icon Size"), this);
  FrameSize->setObjectName(QStringLiteral("FrameSize"));
  auto* sizes = new QVBoxLayout(FrameSize);
  const char* const captions[9] = {"16x16 pixels", "32x32 pixels", "40x40 pixels", "48x48 pixels", "64x64 pixels",
                                   "72x72 pixels", "80x80 pixels", "Custom Size",  "256x256 (Vista)"};
  for (int i = 0; i < 9; ++i) {
    // "Custom Size" is parented to the window, not the group box, so Qt's auto-exclusion does not
    // tie it to the other options; OptionSize_Click clears the other side by hand.
    auto* option = new QRadioButton(QLatin1String(captions[i]), i == kCustomOption ? static_cast<QWidget*>(this) : FrameSize);
    option->setObjectName(QStringLiteral("OptionSize_%1").arg(i));
    if (i != kCustomOption) sizes->addWidget(option);
    OptionSize.push_back(option);
    // Only the option turned on calls the handler; the one turned off sends toggled(false) and is
    // ignored.
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Guarded([&] { OptionSize_Click(i); });
    });
  }
  FrameCustom = new QGroupBox(this);
  FrameCustom->setObjectName(QStringLiteral("FrameCustom"));
  auto* custom = new QGridLayout(FrameCustom);
  const char* const boxLabels[2] = {"Width", "Height"};
  for (int k = 0; k < 2; ++k) {
    auto* l = new QLabel(QLatin1String(boxLabels[k]), FrameCustom);
    Label1.push_back(l);
    auto* t = new QLineEdit(FrameCustom);
    t->setObjectName(QStringLiteral("TextSize%1").arg(k));
    t->setMaximumWidth(44);
    // The filter sees the Return key in these boxes (eventFilter).
    t->installEventFilter(this);
    TextSize.push_back(t);
    auto* bar = new QScrollBar(Qt::Vertical, FrameCustom);
    bar->setObjectName(QStringLiteral("VScrollSize%1").arg(k));
    // The bars run inverted: a value v stands for a side of 255 - v, e.g. 223 is 32, so a side of
    // 256 has no place on a bar.
    bar->setRange(0, 255);
    bar->setFixedSize(14, 24);
    VScrollSize.push_back(bar);
    custom->addWidget(l, 0, 2 * k, 1, 2);
    custom->addWidget(t, 1, 2 * k);
    custom->addWidget(bar, 1, 2 * k + 1);
    connect(t, &QLineEdit::textChanged, this, [this, k] { Guarded([&] { TextSize_Change(k); }); });
    connect(bar, &QScrollBar::valueChanged, this, [this, k] { Guarded([&] { VScrollSize_Change(k); }); });
  }
  Check1 = new QCheckBox(QStringLiteral("Square"), FrameCustom);
  Check1->setObjectName(QStringLiteral("Check1"));
  custom->addWidget(Check1, 2, 0, 1, 4);
  connect(Check1, &QCheckBox::toggled, this, [this] { Guarded([&] { Check1_Click(); }); });
  Check2 = new QCheckBox(QStringLiteral("Don't Resize"), this);
  Check2->setObjectName(QStringLiteral("Check2"));
  connect(Check2, &QCheckBox::toggled, this, [this] { Guarded([&] { Check2_Click(); }); });

  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  LabelIcon = label("LabelIcon");
  LabelDepth = label("LabelDepth");
  LabelWH = label("LabelWH");
  LabelXY = label("LabelXY");
  ImageHelp = label("ImageHelp");
  ImageHelp->installEventFilter(this);

  const char* const buttons[8] = {"Import Current Icon", "Cancel", "Copy to Clipboard", "Paste from Clipboard",
                                  "Open...",             "Reload", "All",               "Import Multi Icons"};
  for (int i = 0; i < 8; ++i) {
    auto* b = new QPushButton(QLatin1String(buttons[i]), this);
    b->setObjectName(QStringLiteral("OKButton_%1").arg(i));
    b->setAutoDefault(false);
    OKButton.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, i] { Guarded([&] { OKButton_Click(i); }); });
  }
  OKButton[7]->setToolTip(QStringLiteral("Import more than one icon from current file."));

  // The right-hand panel keeps one width whatever its labels say, so that
  // it never moves sideways while the user works.
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("RightPanel"));
  auto* right = new QVBoxLayout(panel);
  right->setContentsMargins(0, 0, 0, 0);
  right->addWidget(FrameSize);
  right->addWidget(OptionSize[kCustomOption]);
  right->addWidget(FrameCustom);
  right->addWidget(Check2);
  right->addStretch();
  right->addWidget(LabelIcon);
  right->addWidget(LabelDepth);
  right->addWidget(LabelWH);
  right->addWidget(LabelXY);
  right->addWidget(ImageHelp);
  // The panel's width: the largest of its own hint and the three longest label texts plus 8
  // pixels.
  int widest = panel->sizeHint().width();
  for (const char* text : {"Icon Size: 256 x 256 (Vista)", "Color Depth: 32-Bit Colors", "Picture Size: 9999 x 9999"})
    widest = std::max(widest, LabelIcon->fontMetrics().horizontalAdvance(QLatin1String(text)) + 8);
  for (QLabel* l : {LabelIcon, LabelDepth, LabelWH, LabelXY}) {
    // An ignored horizontal policy keeps a label from widening the fixed panel.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setWordWrap(true);  // a longer text takes a second line, never more width
  }
  panel->setFixedWidth(widest);
  auto* top = new QHBoxLayout;
  top->addWidget(FrameWpd, 1);
  top->addWidget(panel);
  auto* tools = new QHBoxLayout;
  // The tool row holds buttons 2 to 6: Copy, Paste, Open..., Reload and All.
  for (int i = 2; i <= 6; ++i) tools->addWidget(OKButton[static_cast<size_t>(i)]);
  tools->addStretch();
  auto* commands = new QHBoxLayout;
  commands->addStretch();
  // The command row, pushed right: "Import Multi Icons", "Import Current Icon", "Cancel".
  for (int i : {7, 0, 1}) commands->addWidget(OKButton[static_cast<size_t>(i)]);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top, 1);
  all->addLayout(tools);
  all->addLayout(commands);
  // Tab goes the way the size controls stand: the sizes, "Custom Size"
  // below them, then the custom size's boxes.
  setTabOrder(OptionSize[kVistaOption], OptionSize[kCustomOption]);
  setTabOrder(OptionSize[kCustomOption], TextSize[0]);

  // An exception while loading closes the window at once, and the runner in InstallImportForms
  // then does not show it.
  Guarded([&] { Form_Load(); });
}

DialogImp::~DialogImp() = default;

// Runs a handler; a std::exception ends the window through Close rather than escaping into Qt.
// Other exceptions are not caught.
template <typename F>
void DialogImp::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
    Close();
  }
}

// Kinds 0 to 2 (cursor, icon library, icon, animation or program file) list found icons; 3 and
// above are pictures.
bool DialogImp::IconMode() const { return ImportKind < 3; }

void DialogImp::Form_Load() {
  PreviewShown = false;
  DialogLoading = true;
  // ImportViaOpen decides which File-menu item "Open..." asks for when it closes the window.
  ImportViaOpen = ImportDirect != 0;
  ImportOpenAgainItem = -1;
  ImportChosen = 0;
  SetHelpImage(this);
  if (QWidget* main = MainWindow()) setWindowIcon(main->windowIcon());
  const ScreenMetrics s = ScreenMetrics::Current();
  // At least 1 twip per pixel, so the divisions below never divide by zero.
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  // The least size, 9960 x 6240 twips; the picture control 7700 x 4820.
  // On a screen too small for them (a large scale factor) the window fits
  // the work area and the picture control, which scrolls, gives up the
  // difference.
  setMinimumSize(9960 / tppX, 6240 / tppY);
  wpdlx2->setMinimumSize(7700 / tppX, 4820 / tppY);
  const QSize room = WorkAreaRoom(this);
  // How far the least size passes the work area on each side, 0 where it fits; e.g. a least width
  // of 1000 against a room of 900 takes 100 pixels off the picture control's least width.
  const QSize over = (minimumSizeHint().expandedTo(minimumSize()) - room).expandedTo(QSize(0, 0));
  if (!over.isNull()) {
    // The picture control never drops below 64 x 64.
    wpdlx2->setMinimumSize((wpdlx2->minimumSize() - over).expandedTo(QSize(64, 64)));
    setMinimumSize(minimumSize().boundedTo(room));
  }
  resize(minimumSizeHint().expandedTo(minimumSize()));
  // Centred, then moved left by 400 twips in pixels, e.g. 26 pixels at 15 twips per pixel.
  move((s.widthPx - width()) / 2 - 400 / tppX, (s.heightPx - height()) / 2);

  PictureControl& control = wpdlx2->Control();
  control.Clear();
  LabelWH->clear();
  LabelXY->clear();
  // The mask flags start false on every load; a PNG or GIF sets its own below.
  PngMaskReady = GifMaskReady = GifHasTransparency = false;
  if (!ImportPath.isEmpty()) {
    setWindowTitle(WindowTitleText(QStringLiteral("Import from... ") + ImportPath));
    if (!IconMode()) {
      // The picture handed over by the Open dialog; SavedCopy is what Reload falls back on.
      control.SetImage(ImportPicture());
      SavedCopy = control.Image();
      SetPictureLabels();
      // The path as chosen stays the source; only a copy is lower-cased.
      const QString lower = ImportPath.toLower();
      const QSize size = control.Image().size();
      if (lower.endsWith(QLatin1String(".png"))) {
        // The mask starts all black, the size of the picture, and DrawPngFile paints into it from
        // the file.
        Picture mask(size.width(), size.height(), RGB(0, 0, 0));
        DrawPngFile(ImportPath, mask, 0);
        WholeMask = mask.Image();
        PngMaskReady = true;
      } else if (lower.endsWith(QLatin1String(".gif"))) {
        Picture mask(size.width(), size.height(), RGB(0, 0, 0));
        // WholeMask is taken only when the GIF could be read; GifMaskReady is set either way, and
        // the import uses the mask only when the GIF also has a transparent colour.
        if (LoadGifMask(ImportPath, mask, GifHasTransparency)) WholeMask = mask.Image();
        GifMaskReady = true;
      }
    }
  } else {
    setWindowTitle(QStringLiteral("Import from... "));
    LabelIcon->clear();
  }
  wpdlx2->Refresh();
  LabelDepth->clear();
  FrameSize->setTitle(QStringLiteral("Icon Size"));
  // Import and Copy wait for a preview: ChangSize enables them.
  OKButton[0]->setEnabled(false);
  OKButton[2]->setEnabled(false);
  ApplyModeSettings(false);
  if (!IconMode()) OKButton[0]->setText(QStringLiteral("Import Now"));

  const Workspace& w = W();
  // Selecting the option runs OptionSize_Click while DialogLoading is still set; the target is
  // then set to the current icon's own size, which a custom size read from the boxes would not
  // keep.
  SelectSizeOption(SizeOptionFor(w.Icon().Width, w.Icon().Height));
  TargetWidth = w.Icon().Width;
  TargetHeight = w.Icon().Height;
  Check2->setChecked(false);
  for (int k = 0; k < 2; ++k) {
    const int target = k == 0 ? TargetWidth : TargetHeight;
    TextSize[static_cast<size_t>(k)]->setText(QString::number(target));
    // A bar cannot show 256, so for a side of 256 it stays where it was.
    if (target != 256) VScrollSize[static_cast<size_t>(k)]->setValue(255 - target);
  }
  QString mode = QStringLiteral("GET");
  GetSaveClip(mode);
  // Paste is offered only while the clipboard holds an image.
  OKButton[3]->setEnabled(Clipboard::HasImage());
  if (IconMode()) {
    // The list shows the icons at their own size: no real-size window.
    PreviewWindowState().Visible = false;
    if (PreviewHooks().WindowChanged) PreviewHooks().WindowChanged();
  }
  DialogLoading = false;
  // A picture starts whole: "All" takes the whole picture as the region and builds the first
  // preview, now that loading is over and PreviewShown can be set.
  if (!IconMode()) OKButton_Click(6);
}

void DialogImp::ApplyModeSettings(bool activation) {
  const bool picture = !IconMode();
  // activation: called from Form_Activate. In icon mode "All" is offered only then, and only for
  // more than one found icon.
  OKButton[6]->setEnabled(picture || (activation && ImportFoundCount > 1));
  FrameCustom->setEnabled(picture && OptionSize[kCustomOption]->isChecked());
  FrameSize->setEnabled(picture);
  Check2->setEnabled(picture);
  for (QRadioButton* o : OptionSize) o->setEnabled(picture);
  wpdlx2->setToolTip(picture ? QStringLiteral("Drag out a rectangle to select")
                             : QStringLiteral("Click the icon to select"));
  wpdlx2->Control().SelectionMode = picture ? 1 : 2;
  LabelWH->setVisible(picture);
  LabelXY->setVisible(picture);
  // In icon mode LabelIcon stays hidden until IconModePreview shows a chosen icon.
  if (activation) LabelIcon->setVisible(picture);
  static_cast<QStackedLayout*>(FrameWpd->layout())->setCurrentWidget(picture ? static_cast<QWidget*>(wpdlx2)
                                                                             : LEADImgListImp);
}

void DialogImp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The first showing only: a message box over the window does not fill
  // the list again in the middle of an import.
  if (!activated_) {
    activated_ = true;
    // showing_ tells Close that it runs inside the showing, so the end of the window is queued.
    showing_ = true;
    Guarded([&] { Form_Activate(); });
    showing_ = false;
  }
}

// In icon mode the list is filled, and "Import Multi Icons" waits for more than one selected item.
void DialogImp::Form_Activate() {
  if (IconMode()) {
    FillIconList();
    OKButton[7]->setEnabled(false);
  }
  ApplyModeSettings(true);
}

void DialogImp::FillIconList() {
  LEADImgListImp->clear();
  // Without a file the list stays empty.
  if (ImportPath.isEmpty()) return;
  // The file was searched before the window came (the Open dialog's
  // preview, or the import flow for a given file), and only a file with
  // icons gets here; the list shows what that search found.
  if (ImportList().empty()) {
    // A listing with no icon closes the window.
    Close();
    return;
  }
  LabelDepth->setText(ImportTotalText());
  // ThumbCount, which numbers the items and their cache keys, is reset only on the window's first
  // filling.
  SetThumb();
  // A new listing number gives new cache keys, so no picture of an earlier listing is shown for an
  // item of this one.
  ++g_listing;
  // The entries are copied, so the steps keep working on this listing.
  fillEntries_ = ImportList();
  fillNext_ = 0;
  FillStep();
  // The list opens at its first icon, and stays where the user puts it
  // while the rest comes.
  LEADImgListImp->scrollToTop();
}

bool DialogImp::Filling() const { return fillNext_ < fillEntries_.size(); }

void DialogImp::FillStep() {
  // Each step adds the larger of 500 and the count already added, e.g. 4000 icons come in four
  // steps of 500, 500, 1000 and 2000.
  const size_t end = std::min(fillEntries_.size(), fillNext_ + std::max(kFirstFill, fillNext_));
  for (; fillNext_ < end; ++fillNext_) {
    const ImportListEntry& e = fillEntries_[fillNext_];
    CreateThumb0(e.sizeText, e.path, e.depthWord);
  }
  // Laid out at once, so that no paint before the next step finds the
  // list without its places.
  LEADImgListImp->doItemsLayout();
  if (!Filling()) {
    fillEntries_.clear();
    fillNext_ = 0;
    if (fillTimer_) fillTimer_->stop();
    return;
  }
  // One timer per window, with interval 0: the next step runs once the event loop has handled what
  // waits, so the window paints and answers between steps.
  if (!fillTimer_) {
    fillTimer_ = new QTimer(this);
    fillTimer_->setInterval(0);
    connect(fillTimer_, &QTimer::timeout, this, [this] { Guarded([&] { FillStep(); }); });
  }
  // A closing window starts no further step.
  if (!closing_ && !fillTimer_->isActive()) fillTimer_->start();
}

// Adds all the entries left at once, stopping when the window closes.
void DialogImp::FinishFill() {
  while (Filling() && !closing_) FillStep();
}

void DialogImp::SetThumb() {
  if (thumbPrepared_) return;
  ThumbCount = 0;
  thumbPrepared_ = true;
}

void DialogImp::CreateThumb0(const QString& sizeText, const QString& iconPath, const QString& depthText) {
  // The size text is read round its first "x", e.g. "48x48" gives 48 and 48.
  const int x = static_cast<int>(sizeText.indexOf(QLatin1Char('x')));
  const int w = static_cast<int>(RoundHalfEven(Val(sizeText.left(x)))), h = static_cast<int>(RoundHalfEven(Val(sizeText.mid(x + 1))));
  QString depth = depthText;
  KillSp1(depth);
  ThumbText = SizeText(w, h) + QStringLiteral(" - ") + depth;
  // A thumbnail that cannot be made still gives its item (without a
  // picture): item i stays found icon i + 1, so a pick imports that icon.
  AddThumbToList(QIcon(new ThumbEngine(iconPath, QSize(std::max(w, 1), std::max(h, 1)),
                                       QStringLiteral("glyphora-thumb-%1-%2").arg(g_listing).arg(ThumbCount))));
  ++ThumbCount;
}

void DialogImp::AddThumbToList(const QIcon& picture) {
  // ThumbText, set by CreateThumb0, is the item's caption.
  auto* item = new QListWidgetItem(ThumbText);
  item->setIcon(picture);
  // Added where the list ends; it is not brought into view, which would
  // lay the whole list out again for every item.
  LEADImgListImp->insertItem(std::min(ThumbCount, LEADImgListImp->count()), item);
}

void DialogImp::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // In picture mode Paste follows the clipboard on every repaint.
  if (!IconMode()) OKButton[3]->setEnabled(Clipboard::HasImage());
}

void DialogImp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ResizePr();
}

void DialogImp::ResizePr() {
  // The layouts place the controls; the window keeps its least size.
  if (width() < minimumWidth() || height() < minimumHeight()) resize(size().expandedTo(minimumSize()));
}

bool DialogImp::eventFilter(QObject* watched, QEvent* event) {
  // A press on the help image opens the help page and goes no further.
  if (watched == ImageHelp && event->type() == QEvent::MouseButtonPress) {
    ImageHelp_Click();
    return true;
  }
  if (event->type() == QEvent::KeyRelease) {
    for (int k = 0; k < 2; ++k)
      if (watched == TextSize[static_cast<size_t>(k)])
        TextSize_KeyUp(k, static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ? 13 : 0);
  }
  return QDialog::eventFilter(watched, event);
}

void DialogImp::ImageHelp_Click() { RunHtmlHelp(QStringLiteral("2-1.htm#import")); }

// A checked option sends no toggled signal, so its handler is called directly; either way
// OptionSize_Click runs once.
void DialogImp::SelectSizeOption(int index) {
  QRadioButton* option = OptionSize.at(static_cast<size_t>(index));
  if (option->isChecked()) OptionSize_Click(index);
  else option->setChecked(true);
}

void DialogImp::OptionSize_Click(int index) {
  // "Custom Size" clears the other options by hand, being outside their group.
  if (index == kCustomOption) {
    for (int k = 0; k < 9; ++k)
      if (k != kCustomOption) ClearOption(OptionSize[static_cast<size_t>(k)]);
    const bool loading = DialogLoading;
    // DialogLoading keeps the boxes' and bars' handlers from acting on these writes.
    DialogLoading = true;
    // Each side is held to 255, the bars' largest, e.g. a 256 x 256 target shows 255 in both boxes
    // and is then read back as 255 x 255.
    VScrollSize[0]->setValue(255 - std::min(TargetWidth, 255));
    VScrollSize[1]->setValue(255 - std::min(TargetHeight, 255));
    TextSize[0]->setText(QString::number(std::min(TargetWidth, 255)));
    TextSize[1]->setText(QString::number(std::min(TargetHeight, 255)));
    DialogLoading = loading;
  } else {
    ClearOption(OptionSize[kCustomOption]);
  }
  const bool custom = index == kCustomOption;
  FrameCustom->setEnabled(custom && !IconMode());
  if (custom) {
    TargetWidth = static_cast<int>(RoundHalfEven(Val(TextSize[0]->text())));
    TargetHeight = static_cast<int>(RoundHalfEven(Val(TextSize[1]->text())));
  } else if (index == kVistaOption) {
    TargetWidth = TargetHeight = 256;
  } else {
    TargetWidth = TargetHeight = kImportOptionSides[index];
  }
  // Same region, new size.
  ChangSize(true);
}

void DialogImp::TextSize_Change(int index) {
  if (DialogLoading) return;
  LastSizeBox = static_cast<uint8_t>(index);
  QLineEdit* box = TextSize[static_cast<size_t>(index)];
  // ReadSizeBox gives the text the box should hold and the bar's value; a text that differs is
  // written back, which calls this handler again with it.
  const SizeBoxReading r = ReadSizeBox(box->text());
  if (r.text != box->text()) {
    box->setText(r.text);  // runs this handler again with the clamped text
    return;
  }
  // Setting the bar runs VScrollSize_Change when its value changes; then the preview is rebuilt at
  // the new size.
  VScrollSize[static_cast<size_t>(index)]->setValue(r.scroll);
  ChangSize(true);
}

void DialogImp::TextSize_KeyUp(int index, int keyCode) {
  // Return in the width box moves on to the height box.
  if (keyCode == 13 && index == 0) TextSize[1]->setFocus();
}

void DialogImp::VScrollSize_Change(int index) {
  if (DialogLoading) return;
  LastSizeBox = static_cast<uint8_t>(index);
  // The side is 255 less the bar's value, e.g. 223 gives 32.
  const QString value = QString::number(255 - VScrollSize[static_cast<size_t>(index)]->value());
  // With Square checked both boxes and both bars take this side; writing a box runs
  // TextSize_Change, which rebuilds the preview.
  if (Check1->isChecked()) {
    for (QLineEdit* box : TextSize)
      if (box->text() != value) box->setText(value);
    for (QScrollBar* bar : VScrollSize)
      if (bar->value() != 255 - value.toInt()) bar->setValue(255 - value.toInt());
  } else if (TextSize[static_cast<size_t>(index)]->text() != value) {
    TextSize[static_cast<size_t>(index)]->setText(value);
  }
  // The target always comes from both bars.
  TargetWidth = 255 - VScrollSize[0]->value();
  TargetHeight = 255 - VScrollSize[1]->value();
}

void DialogImp::Check1_Click() {
  if (Check1->isChecked()) {
    // Turning Square on gives the other bar the value of the side changed last (LastSizeBox), and
    // through VScrollSize_Change both boxes follow.
    if (LastSizeBox == 1) VScrollSize[0]->setValue(VScrollSize[1]->value());
    else VScrollSize[1]->setValue(VScrollSize[0]->value());
  }
  ChangSize(true);
}

void DialogImp::Check2_Click() { ChangSize(true); }

void DialogImp::wpdlx2_PointerDown() {
  const PictureControl& c = wpdlx2->Control();
  // The pointer's place, as "x,y".
  LabelXY->setText(QString::number(c.PointerX()) + QLatin1Char(',') + QString::number(c.PointerY()));
}

void DialogImp::wpdlx2_SelectionChanging() {
  const PictureControl::Selection& s = wpdlx2->Control().Selected();
  // Edges are inclusive, e.g. left 10 and right 41 give a width of 32; a selection with an empty
  // side leaves the label as it was.
  if (s.right != s.left && s.bottom != s.top) LabelWH->setText(SizeText(s.right - s.left + 1, s.bottom - s.top + 1));
}

void DialogImp::wpdlx2_SelectionDone() {
  // A drag ends the whole-picture region; the region is taken again only when RegionRebuilds says
  // so, and the selection is then kept for the next comparison.
  WholePicture = false;
  const PictureControl::Selection s = wpdlx2->Control().Selected();
  if (!RegionRebuilds(s, LastSelection)) return;
  ChangSize(false);
  LastSelection = wpdlx2->Control().Selected();
}

void DialogImp::List_SelectionChanged() {
  const QList<QListWidgetItem*> selected = LEADImgListImp->selectedItems();
  // The chosen icon is the current item when it is selected, else the last of the selected items;
  // ImportChosen is 1-based.
  if (QListWidgetItem* current = LEADImgListImp->currentItem(); current && current->isSelected())
    ImportChosen = static_cast<int16_t>(LEADImgListImp->row(current) + 1);
  else if (!selected.isEmpty())
    ImportChosen = static_cast<int16_t>(LEADImgListImp->row(selected.back()) + 1);
  OKButton[0]->setEnabled(!selected.isEmpty());
  OKButton[7]->setEnabled(selected.size() > 1);
  // With a selection the preview shows the chosen icon.
  if (!selected.isEmpty()) ChangSize(true);
}

void DialogImp::TakeRegion() {
  const PictureControl& c = wpdlx2->Control();
  if (WholePicture) {
    Region = c.Image();
    RegionMask = WholeMask;
  } else {
    const PictureControl::Selection& s = c.Selected();
    Region = c.SelectedImage();
    // The mask is cropped to the selection's rectangle, inclusive edges; a picture without a mask
    // gives a region without one.
    const QRect rect(s.left, s.top, s.right - s.left + 1, s.bottom - s.top + 1);
    RegionMask = WholeMask.isNull() ? QImage() : WholeMask.copy(rect);
  }
  LabelDepth->setText(QStringLiteral("Color Depth: True Colors"));
  LabelWH->setText(SizeText(Region.width(), Region.height()));
}

void DialogImp::IconModePreview() {
  LabelWH->clear();
  // The chosen icon's file is read over the editor's back colour; a file that gives no picture
  // leaves Preview, the target and the labels as they were.
  const QString file = FoundIconPath(AppFolder() + QStringLiteral("/IconTempPriv"), ImportChosen);
  int bits = 0;
  const QImage picture = FoundIconPicture(file, ToQRgb(Ctl().BackColor), &bits);
  if (picture.isNull()) return;
  // The image's own size (a 256 x 256 entry says 0 x 0 in its directory).
  TargetWidth = picture.width();
  TargetHeight = picture.height();
  Preview = picture;
  LabelIcon->setText(TargetWidth == 256 && TargetHeight == 256
                         ? QStringLiteral("Icon Size: 256 x 256 (Vista)")
                         : QStringLiteral("Icon Size: ") + SizeText(TargetWidth, TargetHeight));
  LabelDepth->setText(QStringLiteral("Color Depth: ") + DepthName(bits));
  LabelIcon->setVisible(true);
  LabelDepth->setVisible(true);
}

void DialogImp::ChangSize(bool resizeOnly) {
  if (IconMode()) {
    IconModePreview();
  } else {
    // resizeOnly keeps the region; false takes it again from the control.
    if (!resizeOnly) TakeRegion();
    const bool dontResize = Check2->isChecked();
    // The mask is built only when the region has one; MaskUnscaled tells the import how the mask
    // was made.
    Preview = RegionPreview(Region, TargetWidth, TargetHeight, dontResize);
    PreviewMask = RegionMask.isNull() ? QImage()
                                      : RegionPreviewMask(RegionMask, TargetWidth, TargetHeight, dontResize, MaskUnscaled);
  }
  // In picture mode a null preview changes nothing more; in icon mode the last preview is shown
  // again.
  if (Preview.isNull() && !IconMode()) return;
  const ScreenMetrics s = ScreenMetrics::Current();
  // The window's frame in pixels, handed on in twips.
  const QRect frame = frameGeometry();
  ShowImportPreviewWindow(Preview, TargetWidth, TargetHeight,
                          QRect(frame.x() * s.twipsPerPixelX, frame.y() * s.twipsPerPixelY,
                                frame.width() * s.twipsPerPixelX, frame.height() * s.twipsPerPixelY));
  wpdlx2->setToolTip(QString());
  // No icon below 2 x 2 pixels is imported.
  OKButton[0]->setEnabled(IconMode() ? !LEADImgListImp->selectedItems().isEmpty()
                                     : TargetWidth >= 2 && TargetHeight >= 2);
  // Copy is offered once any preview was built.
  OKButton[2]->setEnabled(true);
  if (!IconMode()) OKButton[3]->setEnabled(Clipboard::HasImage());
  // A preview built while loading does not count as shown.
  if (!DialogLoading) PreviewShown = true;
}

void DialogImp::SetPictureLabels() {
  const PictureControl& c = wpdlx2->Control();
  LabelIcon->setText(QStringLiteral("Picture Size: ") + SizeText(c.Image().width(), c.Image().height()));
}

void DialogImp::Close() {
  // Runs once; later calls do nothing.
  if (closing_) return;
  closing_ = true;
  // No further fill step runs.
  if (fillTimer_) fillTimer_->stop();
  ImportIsBig.clear();
  ImportIs32Bit.clear();
  ImportIs256.clear();
  // Closed while it is being shown, or before: the window ends once it
  // stands, so that it never stays on the screen unpainted and modal.
  if (showing_ || !isVisible()) QMetaObject::invokeMethod(this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
  else done(QDialog::Accepted);
}

void DialogImp::OKButton_Click(int index) {
  // ImportMulti is set only while the multiple import runs.
  ImportMulti = false;
  PictureControl& control = wpdlx2->Control();
  switch (index) {
    case 0:
    case 7:
      if (IconMode()) {
        if (index == 0) {
          // When the icon does not come in, the window stays.
          if (ImportChosenIcon(ImportChosen)) Close();
        } else {
          ImportMulti = true;
          // Item i of the list is found icon i + 1, as ImportSelectedIcons takes it.
          std::vector<bool> selected(static_cast<size_t>(LEADImgListImp->count()));
          for (int i = 0; i < LEADImgListImp->count(); ++i) selected[static_cast<size_t>(i)] = LEADImgListImp->item(i)->isSelected();
          ImportSelectedIcons(selected);
          ImportMulti = false;
          // The window closes whatever came in; ImportSelectedIcons reports what did not.
          Close();
        }
      } else {
        // The mask goes with the import for a PNG, or for a GIF with a transparent colour; any
        // other import is opaque.
        const bool masked = PngMaskReady || (GifMaskReady && GifHasTransparency);
        // Without a preview nothing is imported and the window stays.
        if (ImportPictureIntoSlot(Preview, masked ? PreviewMask : QImage(), MaskUnscaled, TargetWidth, TargetHeight))
          Close();
      }
      return;
    case 1:
      Close();
      return;
    case 2:
      if (!IconMode()) {
        // The region when there is a selection and a region, else the whole picture.
        if (control.HasSelection() && !Region.isNull()) Clipboard::SetImage(Region);
        else control.CopyWhole();
      }
      OKButton[3]->setEnabled(Clipboard::HasImage());
      CheckClipboardPaste();
      break;
    case 3:
      PreviewShown = false;
      // The pasted picture needs a new region before a preview counts as shown.
      control.Paste();
      wpdlx2->Refresh();
      break;
    case 4:
      // The File-menu item asked for after closing: 1 when the import came from File > Open, else
      // 7.
      ImportOpenAgainItem = ImportViaOpen ? 1 : 7;
      Close();
      return;
    case 5:
      PreviewShown = false;
      // The file is read again; in icon mode, or when it cannot be read, the copy made at load is
      // put back.
      if (IconMode() || !control.Load(ImportPath)) control.SetImage(SavedCopy);
      wpdlx2->Refresh();
      break;
    case 6:
      if (!IconMode()) {
        WholePicture = true;
        ChangSize(false);
        LabelXY->setText(QStringLiteral("00,00"));
        LabelWH->setText(SizeText(Region.width(), Region.height()));
      } else {
        // Icon mode selects every found icon and chooses the first.
        FinishFill();  // all the icons, not only those listed so far
        LEADImgListImp->selectAll();
        ImportChosen = 1;
        OKButton[7]->setEnabled(true);
      }
      return;
    default:
      return;
  }
  // After Copy, Paste or Reload the size and place labels are cleared and the picture's size is
  // shown again.
  LabelWH->clear();
  LabelXY->clear();
  SetPictureLabels();
}

void InstallImportForms() {
  // Each run builds a fresh window, so Form_Load starts from the current state.
  DialogImpRunner() = [] {
    DialogImp d(MainWindow());
    // A window that closed itself while loading is not shown.
    if (!d.Closed()) ExecModal(d);
  };
}

}  // namespace gly
