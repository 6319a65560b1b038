#include "app/forms/Editor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolBar>

#include "app/Caption.h"
#include "app/Workspace.h"
#include "app/forms/EditorProcs.h"

namespace gly {

namespace {
Editor* g_editor = nullptr;

const char* const kToolTips[15] = {"",     "New",  "Open",   "Save",   "Capture", "Undo",    "Redo",
                                   "Cut",  "Copy", "Paste",  "Delete", "Zoom In", "Zoom Out",
                                   "Animation Cursor Builder", "Test or Set Hot Spot"};
const char* const kGlyphs[15] = {"", "N", "O", "S", "C", "\u21B6", "\u21B7", "X", "C", "P", "D", "+", "-", "A", "H"};
}  // namespace

Editor* Ed() { return g_editor; }

Editor::Editor(QWidget* parent) : QMainWindow(parent) {
  g_editor = this;
  setObjectName(QStringLiteral("Editor"));
  ExchMouseIcon = QCursor(Qt::PointingHandCursor);
  BuildButtonPictures();
  BuildToolbar();
  auto* central = new QWidget(this);
  ImageHelp = new QLabel(central);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->setPixmap(ImageList2.at(50));
  ImageHelp->hide();
  setCentralWidget(central);
  SetCaption();
}

Editor::~Editor() {
  if (g_editor == this) g_editor = nullptr;
}

void Editor::SetCaption() {
  AppTitle() = QStringLiteral("Glyphora Editor ") + kVersionText;
  setWindowTitle(CaptionFor(W().CurIndex));
}

void Editor::BuildButtonPictures() {
  // Drawn pictures: a glyph on a button face; the greyed ones in grey.
  ImageList2.assign(51, QPixmap());
  auto draw = [](const QString& glyph, bool grey, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(grey ? QColor(160, 160, 160) : QColor(20, 40, 110));
    QFont f(QStringLiteral("DejaVu Sans"), size >= 22 ? 11 : 9, QFont::Bold);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, glyph);
    return pm;
  };
  for (int k = 1; k <= 14; ++k) {
    const int size = (k >= 15 && k <= 20) ? 22 : 16;
    ImageList2[k] = draw(QString::fromUtf8(kGlyphs[k]), false, size);
    ImageList2[k + 20] = draw(QString::fromUtf8(kGlyphs[k]), true, size);
  }
  ImageList2[35] = draw(QStringLiteral("\u21BA"), false, 16);  // Rotate 90 Left
  ImageList2[36] = draw(QStringLiteral("\u21BA"), true, 16);
  ImageList2[37] = draw(QStringLiteral("\u21BB"), false, 16);  // Rotate 90 Right
  ImageList2[38] = draw(QStringLiteral("\u21BB"), true, 16);
  for (int k = 15; k <= 20; ++k) ImageList2[k] = draw(QString(), false, 22);
  for (int k = 39; k <= 50; ++k)
    if (ImageList2[k].isNull()) ImageList2[k] = draw(k == 50 ? QStringLiteral("?") : QString(), false, 16);
}

void Editor::BuildToolbar() {
  auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
  bar->setObjectName(QStringLiteral("Toolbar"));
  bar->setMovable(false);
  addToolBar(Qt::TopToolBarArea, bar);
  ImageTool.assign(15, nullptr);
  for (int k = 1; k <= 14; ++k) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QStringLiteral("ImageTool%1").arg(k));
    b->setToolTip(QString::fromUtf8(kToolTips[k]));
    b->setAutoRaise(true);
    bar->addWidget(b);
    ImageTool[k] = b;
    SetToolbarButton(k, true);
  }
  // The palette's rotate buttons; the rest of the tool palette is laid out
  // with the main window's panels.
  for (int tool : {16, 17}) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("ImageDrawtool%1").arg(tool));
    b->hide();
    ImageDrawtool[tool] = b;
  }
  RefreshRotateButtons();
}

int Editor::PictureNumber(const QToolButton* button) const {
  return button ? button->property("pictureNumber").toInt() : 0;
}

}  // namespace gly
