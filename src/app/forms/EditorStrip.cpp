// The main window's open-icon strip and real-size preview window: the
// cells' mouse and drop events, the two toggles, the canvas's drop, the
// preview window and the sibling program's hand-over at a repaint.
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <exception>
#include <vector>

#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "document/UndoView.h"
#include "app/Layout.h"
#include "app/Strip.h"
#include "app/forms/Editor.h"
#include "canvas/StatusReadouts.h"
#include "app/forms/EditorProcs.h"
#include "app/forms/Panels.h"
#include "canvas/Preview.h"
#include "canvas/forms/CanvasWidgets.h"
#include "canvas/forms/Dialog1.h"
#include "iconfile/HandOver.h"

namespace gly {

namespace {

// Keeps the status area's free band, between its lowest controls above the
// undo counters and the counters, as those controls show and hide: the
// custom-size entry takes the depth list's place and reaches further down.
class FreeBandWatch : public QObject {
 public:
  FreeBandWatch(QWidget* area, QWidget* counters, std::vector<QWidget*> readouts)
      : QObject(area), area_(area), counters_(counters), readouts_(std::move(readouts)) {
    for (QWidget* w : Controls()) w->installEventFilter(this);
    Update();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) Update();
    return false;
  }

 private:
  // The area's controls other than the coordinate labels.
  std::vector<QWidget*> Controls() const {
    std::vector<QWidget*> out;
    for (QWidget* w : area_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (std::find(readouts_.begin(), readouts_.end(), w) == readouts_.end()) out.push_back(w);
    return out;
  }

  void Update() {
    if (!counters_) return;  // the window is going
    const int bottom = counters_->y();
    int top = 0;
    for (QWidget* w : Controls())
      if (w != counters_ && w->isVisibleTo(area_) && w->y() < bottom) top = std::max(top, w->geometry().bottom() + 1);
    StatusReadoutState& s = StatusReadouts();
    if (s.FreeTop == top && s.FreeBottom == bottom) return;
    s.FreeTop = top;
    s.FreeBottom = bottom;
    PlaceStatusLabelRows();
  }

  QWidget* area_;
  QPointer<QWidget> counters_;
  std::vector<QWidget*> readouts_;
};

// Forwards the events of the cells, the canvas's drops and the repaints of
// the window to the procedures.
class StripEvents : public QObject {
 public:
  explicit StripEvents(Editor* editor) : QObject(editor), editor_(editor) {}
  ~StripEvents() override {
    StripHooks().StripChanged = [] {};
    StripHooks().FocusMainWindow = [] {};
    PreviewHooks().WindowChanged = [] {};
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (watched == editor_->centralWidget()) {
      if (t == QEvent::Paint) {
        SiblingCheckSoon();
        PreviewLoadSoon();
      }
      return false;
    }
    const bool canvas = watched == editor_->Pic_Edit;
    if (canvas) {
      if (t == QEvent::DragEnter || t == QEvent::DragMove) {
        auto* d = static_cast<QDropEvent*>(event);
        if (ImageIcon_OLEDragOver(d->mimeData(), 1)) d->acceptProposedAction();
        else d->ignore();
        return true;
      }
      if (t == QEvent::Drop) {
        auto* d = static_cast<QDropEvent*>(event);
        d->acceptProposedAction();
        const QMimeData* data = d->mimeData();
        Step([&] { OleGrag(0, QStringLiteral("Pic_Edit"), data); });
        editor_->ApplyControls();
        editor_->ApplyStrip();
        return true;
      }
      return false;
    }
    auto* cell = dynamic_cast<IconCell*>(watched);
    if (!cell) return false;
    const int16_t k = static_cast<int16_t>(cell->Slot());
    switch (t) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        // x and y in twips on the cell's 34-unit face.
        const float scale = cell->width() > 0 ? 34.0f / cell->width() : 1.0f;
        const float tpp = GetTpp();
        const float x = static_cast<float>(m->position().x()) * scale * tpp;
        const float y = static_cast<float>(m->position().y()) * scale * tpp;
        const int16_t shift = static_cast<int16_t>(ShiftCode(m->modifiers()));
        if (t == QEvent::MouseButtonPress) {
          const int16_t button = static_cast<int16_t>(ButtonCode(m->button()));
          Step([&] { ImageIcon_MouseDown(k, button, shift, x, y); });
        } else if (t == QEvent::MouseButtonRelease) {
          const int16_t button = static_cast<int16_t>(ButtonCode(m->button()));
          Step([&] { ImageIcon_MouseUp(k, button, shift, x, y); });
        } else {
          const int16_t buttons = static_cast<int16_t>(ButtonCode(m->buttons()));
          Step([&] { ImageIcon_MouseMove(k, buttons, shift, x, y); });
          return true;
        }
        editor_->ApplyControls();
        editor_->ApplyStrip();
        return true;
      }
      case QEvent::MouseButtonDblClick:
        Step([&] { ImageIcon_DblClick(k); });
        editor_->ApplyControls();
        editor_->ApplyStrip();
        return true;
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(event);
        if (ImageIcon_OLEDragOver(d->mimeData(), 1)) d->acceptProposedAction();
        else d->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(event);
        d->acceptProposedAction();
        const QMimeData* data = d->mimeData();
        Step([&] { OleGrag(k, QStringLiteral("ImageIcon"), data); });
        editor_->ApplyControls();
        editor_->ApplyStrip();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  // The sibling program's icon is looked for after a repaint, outside the
  // paint event itself.
  void SiblingCheckSoon() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      bool opened = false;
      Step([&] { opened = PickUpSiblingFile(); });
      if (opened) {
        editor_->ApplyControls();
        editor_->ApplyStrip();
      }
    });
  }

  // The preview window loads once the main window has painted: only then is
  // the main window on the screen, managed by the window manager, so that
  // the preview, its tool window, is kept above it from the first moment.
  // A window manager ignores a transient window whose owner it does not
  // know yet.
  void PreviewLoadSoon() {
    if (previewLoaded_) return;
    previewLoaded_ = true;
    QTimer::singleShot(0, this, [] { Step(Dialog1_Load); });
  }

  Editor* editor_;
  bool pending_ = false;
  bool previewLoaded_ = false;
};

}  // namespace

void Editor::ConnectStrip() {
  auto* events = new StripEvents(this);
  for (IconCell* cell : ImageIcon) {
    cell->setMouseTracking(true);
    cell->setAcceptDrops(true);
    cell->installEventFilter(events);
  }
  Pic_Edit->setAcceptDrops(true);
  Pic_Edit->installEventFilter(events);
  centralWidget()->installEventFilter(events);
  // The toggles' check boxes report every change of their value.
  connect(CheckPreview, &QCheckBox::toggled, this, [this](bool on) {
    Step([&] { SetCheckPreviewValue(on); });
    ApplyStrip();
  });
  connect(CheckColorPicker, &QCheckBox::toggled, this, [this](bool on) {
    Step([&] { SetCheckColorPickerValue(on); });
    ApplyStrip();
  });
  StripHooks().StripChanged = [this] { ApplyStrip(); };
  StripHooks().FocusMainWindow = [this] {
    activateWindow();
    setFocus();
  };
  PreviewDialog = new Dialog1(this);
  PreviewHooks().WindowChanged = [this] {
    if (PreviewDialog) PreviewDialog->Apply();
  };
}

void Editor::ApplyStrip() {
  const StripState& s = StripFlags();
  for (QCheckBox* box : {CheckPreview, CheckColorPicker}) {
    const bool on = (box == CheckPreview ? s.CheckPreview : s.CheckColorPicker) == 1;
    if (box->isChecked() != on) {
      const bool blocked = box->blockSignals(true);
      box->setChecked(on);
      box->blockSignals(blocked);
    }
  }
  ImagePriview->setIcon(QIcon(ImageList1.at(s.ImagePriviewFace)));
  ImageColorPicker->setIcon(QIcon(ImageList1.at(s.ImageColorPickerFace)));
  for (int k = 0; k < static_cast<int>(ImageIcon.size()); ++k) {
    ImageIcon[k]->setCursor(s.PickerPointer ? QCursor(Qt::CrossCursor) : ExchMouseIcon);
    if (ImageIcon[k]->toolTip() != s.CellToolTip[k]) ImageIcon[k]->setToolTip(s.CellToolTip[k]);
    ImageIcon[k]->update();
  }
}

void Editor::BringForward() {
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
  // The preview window stays beside it, above it.
  if (PreviewDialog && PreviewDialog->isVisible()) PreviewDialog->raise();
  // The window shows what the hand-over opened once it is done.
  QTimer::singleShot(0, this, [this] {
    ApplyControls();
    ApplyStrip();
  });
}

void Editor::BuildStatusArea() {
  Pic_StatusArea = new StatusAreaWidget(central_);
  Pic_StatusArea->installEventFilter(this);
  for (int k = 0; k < 10; ++k) {
    auto* cell = new IconCell(k, Pic_StatusArea);
    cell->setCursor(ExchMouseIcon);
    ImageIcon.push_back(cell);
  }
  CheckPreview = new QCheckBox(Pic_StatusArea);
  CheckPreview->setObjectName(QStringLiteral("CheckPreview"));
  CheckPreview->setToolTip(QStringLiteral("Preview icon when mouse moving on"));
  CheckPreview->hide();
  CheckColorPicker = new QCheckBox(Pic_StatusArea);
  CheckColorPicker->setObjectName(QStringLiteral("CheckColorPicker"));
  CheckColorPicker->setToolTip(QStringLiteral("Pick color from other icons"));
  CheckColorPicker->hide();
  ImagePriview = new QToolButton(Pic_StatusArea);
  ImagePriview->setObjectName(QStringLiteral("ImagePriview"));
  ImagePriview->setToolTip(QStringLiteral("Preview icons listed"));
  ImagePriview->setIcon(QIcon(ImageList1[16]));
  ImagePriview->setIconSize(QSize(20, 20));
  ImagePriview->setAutoRaise(true);
  ImagePriview->setCursor(ExchMouseIcon);
  ImageColorPicker = new QToolButton(Pic_StatusArea);
  ImageColorPicker->setObjectName(QStringLiteral("ImageColorPicker"));
  ImageColorPicker->setToolTip(QStringLiteral("Pick colors from other icons"));
  ImageColorPicker->setIcon(QIcon(ImageList1[14]));
  ImageColorPicker->setIconSize(QSize(20, 20));
  ImageColorPicker->setAutoRaise(true);
  ImageColorPicker->setCursor(ExchMouseIcon);
  // Below the strip: the check boxes at the last row's cells, their faces
  // 8 units further right.
  const ControlBox& c9 = Ctl().ImageIcon[9];
  const ControlBox& c8 = Ctl().ImageIcon[8];
  const int top = R(c9.Top + c9.Height + 8);
  CheckPreview->setGeometry(R(c9.Left + 4), top, 14, 14);
  ImagePriview->setGeometry(R(c9.Left + 4 + 8), top, 24, 24);
  CheckColorPicker->setGeometry(R(c8.Left + 4), top, 14, 14);
  ImageColorPicker->setGeometry(R(c8.Left + 4 + 8), top, 24, 24);
  connect(ImagePriview, &QToolButton::clicked, this, [this] { CheckPreview->toggle(); });
  connect(ImageColorPicker, &QToolButton::clicked, this, [this] { CheckColorPicker->toggle(); });
  connect(CheckPreview, &QCheckBox::toggled, this,
          [this](bool on) { ImagePriview->setIcon(QIcon(ImageList1[on ? 15 : 16])); });
  connect(CheckColorPicker, &QCheckBox::toggled, this,
          [this](bool on) { ImageColorPicker->setIcon(QIcon(ImageList1[on ? 13 : 14])); });

  BuildSizeLists(top + 36);
}

void Editor::BuildUndoLabels() {
  // Below the custom-size entry of the status area.
  const int top = R(Ctl().ImageIcon[9].Top + Ctl().ImageIcon[9].Height) + 8 + 36 + 110;
  const UndoView& v = EditUndoView();
  for (int k = 0; k < 2; ++k) {
    auto* l = new QLabel(v.LabelUndo[k], Pic_StatusArea);
    l->setObjectName(QStringLiteral("LabelUndo%1").arg(k));
    l->setGeometry(8, top + 16 * k, 92, 16);
    LabelUndo.push_back(l);
  }
  // The coordinate labels go below them; the area reaches down for them.
  // In a short window, those that find no room there go to the free band
  // above the counters.
  StatusReadouts().ContentBottom = top + 16 * 2;
  new FreeBandWatch(Pic_StatusArea, LabelUndo[0], {LabelXY, LabeldXY[0], LabeldXY[1]});
}

void Editor::Pic_StatusArea_MouseUp() {
  if (CheckColorPicker->isChecked()) {
    CheckColorPicker->setChecked(false);
    for (IconCell* cell : ImageIcon) cell->setCursor(ExchMouseIcon);
    ImageColorPicker->setIcon(QIcon(ImageList1[14]));
  }
  if (CheckPreview->isChecked()) {
    ImagePriview->setIcon(QIcon(ImageList1[16]));
    if (CheckPreview->isChecked()) CheckPreview->setChecked(false);
  }
}

bool Editor::MouseDragDialog1() const {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != QLatin1String("Dialog1")) continue;
    const double tpp = GetTpp();
    const QRect g = w->geometry();
    return PointOverWindow(ScreenMetrics::PointerPos(), w->frameGeometry().x() * tpp, w->frameGeometry().y() * tpp,
                           tpp, g.width(), g.height());
  }
  return false;
}

}  // namespace gly
