/*
 * Wires the main window's colour panel widgets to the colour area's handlers and copies the colour
 * area's state back onto them. BuildColourPalette creates the panel's surfaces, options, sliders,
 * value boxes, labels and buttons. ConnectColourControls then gives each surface its paint and
 * mouse callbacks and connects signals to handlers run through Step. It also registers three hooks
 * whose Mirror functions push panel, slider and favourites state onto the widgets. Build must come
 * before Connect, which uses the widgets it made; ReleaseColourControls clears the hooks, which
 * hold a reference to the editor.
 */
#include "app/forms/ColourControls.h"

#include <QAction>
#include <QMenu>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>

#include "document/EditorControls.h"
#include "platform/forms/DevicePixels.h"
#include "document/ResumeNext.h"
#include "app/ScreenScaling.h"
#include "app/forms/Editor.h"
#include "app/forms/EditorProcs.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourPanel.h"
#include "colour/FavouriteColours.h"
#include "colour/HtmlColour.h"
#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "colour/forms/ColourCells.h"
#include "colour/forms/PictureMouseWidget.h"
#include "commands/ColorsMenu.h"
#include "commands/CommandFrame.h"
#include "effects/EffectState.h"

namespace gly {

namespace {

// Enter released in a value box reaches its key handler.
class BoxKeys : public QObject {
 public:
  // The filter is parented to its value box (see ConnectColourControls), so it goes when the box
  // goes.
  BoxKeys(int index, QObject* parent) : QObject(parent), index_(index) {}

 protected:
  // Only the release of Return or keypad Enter is acted on, passed on as key code 13; returning
  // false lets the box still handle every event itself.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) Step([this] { TextRGB_KeyUp(index_, 13); });
    }
    return false;
  }

 private:
  int index_;
};

// The panel's own surface: a right press opens the canvas popup menu; a
// move only makes sure the effects dialog's state exists.
class PanelEvents : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Both branches return false, so the panel still receives the press and the move.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      Step([] { ShowPopupMenu(); });
    else if (event->type() == QEvent::MouseMove)
      Step([] { CheckEffectState(false); });
    return false;
  }
};

// The picture of the transparent/inverted button: a column of small cells,
// white with a black dot above, dark grey with a dot below.
void PaintPairButton(QPainter& p, int height) {
  // With the 81-pixel button, middle is 40.
  const int middle = height / 2;
  // The lower half shows the inverted colour where the right button draws
  // it, else the transparent colour it draws.
  const bool inverted = InvertedColourDraws();
  DevicePixels device(p);
  // Cells are 9 pixels square at a 10-pixel pitch from y = 1, drawn only while one fits (y + 8 <=
  // height); for height 81 that is y = 1, 11, ..., 71, eight cells, split four above and four
  // below middle.
  for (int y = 1; y + 8 <= height; y += 10) {
    const bool transparent = y < middle || !inverted;
    const QRect cell(1, y, 9, 9);
    device.Fill(cell, transparent ? QColor(255, 255, 255) : QColor(ToQRgb(kInvertedSwatchColour)));
    device.Frame(cell, QColor(ToQRgb(kCellFrameColour)));
    // The dot sits at the cell's centre: x 1..9 gives 5, y..y+8 gives y+4.
    device.Fill(QRect(5, y + 4, 1, 1), transparent ? QColor(0, 0, 0) : QColor(255, 255, 255));
  }
}

// The four arrow pictures ImageArrow(0..3): back, forward, back disabled,
// forward disabled; small triangles that fit the arrows' six pixels.
QPixmap ArrowPicture(int index) {
  QPixmap pm(12, 6);
  pm.fill(QColor(192, 192, 192));
  QPainter p(&pm);
  // Indices 2 and 3, the disabled pictures, are grey.
  const QColor colour = index >= 2 ? QColor(128, 128, 128) : QColor(20, 40, 110);
  const bool back = index % 2 == 0;
  for (int i = 0; i < 6; ++i) {
    const int half = i < 3 ? i : 5 - i;  // 0, 1, 2, 2, 1, 0: a triangle of three columns
    // Back rows grow leftward from column 6, forward rows rightward from column 5, so the widest
    // rows 2 and 3 span 4..6 or 5..7 and the tips point left or right.
    const int x1 = back ? 6 - half : 5, x2 = back ? 6 : 5 + half;
    p.fillRect(QRect(x1, i, x2 - x1 + 1, 1), colour);
  }
  return pm;
}

// Only frames created as PanelSurface in BuildColourPalette are passed here; the cast does not
// check the type.
PanelSurface* Surface(QFrame* f) { return static_cast<PanelSurface*>(f); }

// Runs on the colour panel hook and once at connection; copies visibility, enabled states and the
// option choice, then repaints.
void MirrorPanel(Editor& e) {
  const ColourPanelControls& p = ColourPanel();
  const MouseColourControls& m = MouseColourIndicator();
  e.Pic256TrueColor->setVisible(m.Pic256TrueColorVisible);
  e.Pic256TrueColor->setToolTip(p.Pic256TrueColorToolTip);
  e.PictureTrue->setVisible(m.PictureTrueVisible);
  e.PictureTrue->setEnabled(p.PictureTrueEnabled);
  e.Picture256->setVisible(p.Picture256Visible);
  for (int k = 0; k < 3 && k < static_cast<int>(e.OptionPalSel.size()); ++k) {
    // Blocking signals stops setChecked from firing toggled and calling SelectOptionPalSel back
    // into the model.
    const QSignalBlocker block(e.OptionPalSel[k]);
    e.OptionPalSel[k]->setEnabled(p.OptionEnabled[k]);
    e.OptionPalSel[k]->setChecked(m.OptionPalSel == k);
  }
  // Repainting the five surfaces makes their paint callbacks read the new Shape arrays.
  for (QFrame* f : {e.PictureColBut, e.CommandColor0, e.Pic256TrueColor, e.PictureTrue, e.Picture256}) f->update();
  if (QToolButton* bucket = e.ImageDrawtool.count(2) ? e.ImageDrawtool.at(2) : nullptr) {
    const int n = p.PaintBucketPicture;
    // The icon is replaced only when the number differs from the one cached in the pictureNumber
    // property and ImageList2 holds that index, so repeated mirrors skip setIcon.
    if (bucket->property("pictureNumber").toInt() != n && n < static_cast<int>(e.ImageList2.size())) {
      bucket->setIcon(QIcon(e.ImageList2.at(static_cast<size_t>(n))));
      bucket->setProperty("pictureNumber", n);
    }
  }
}

// Copies the slider group's model onto the six sliders, the value boxes and the alpha labels, then
// hands focus to a requested box.
void MirrorSliders(Editor& e) {
  RgbSliderGroup& g = SliderGroup();
  for (int k = 0; k < 6 && k < static_cast<int>(e.SliderRGB.size()); ++k) {
    QSlider* s = e.SliderRGB[k];
    const QSignalBlocker block(s);
    // A slider being dragged is not moved under the pointer; the blocker keeps valueChanged from
    // feeding the value back through SetSliderValue.
    if (s->value() != g.SliderRGB[k] && !s->isSliderDown()) s->setValue(g.SliderRGB[k]);
    s->setEnabled(g.SliderEnabled[k]);
    s->setSingleStep(g.SmallChange[k]);
    // Sliders 4 and 5, value boxes from index 4 and labels from 8 are the alpha controls, shown or
    // hidden together.
    if (k >= 4) s->setVisible(g.AlphaControlsVisible);
  }
  for (auto& [k, box] : e.TextRGB) {
    const QSignalBlocker block(box);
    // The text is rewritten only when it differs, so an unchanged box keeps its cursor.
    if (box->text() != g.TextRGB[k]) {
      box->setText(g.TextRGB[k]);
      // A number being typed goes on in front of the percentage's "%".
      if (g.TextRGB[k].endsWith(QLatin1Char('%'))) box->setCursorPosition(static_cast<int>(g.TextRGB[k].size()) - 1);
    }
    if (box->font().pointSize() != g.TextRGBFontSize[k]) {
      QFont f = box->font();
      f.setPointSize(g.TextRGBFontSize[k]);
      box->setFont(f);
    }
    box->setEnabled(g.TextEnabled[k]);
    box->setToolTip(g.TextToolTip[k]);
    if (k >= 4) box->setVisible(g.AlphaControlsVisible);
  }
  for (auto& [k, label] : e.LabelRGB)
    if (k >= 8) label->setVisible(g.AlphaControlsVisible);
  // FocusBox is a one-shot request, -1 meaning none; it is cleared after each attempt, whether
  // focus was given or not.
  if (g.FocusBox >= 0) {
    // A box out of sight (under the status area, past the window's edge)
    // takes no keys: typed unseen, they would change the colour.
    if (e.TextRGB.count(g.FocusBox) && e.TextRGB.at(g.FocusBox)->isVisible() &&
        !e.OutOfSight(e.TextRGB.at(g.FocusBox)))
      e.TextRGB.at(g.FocusBox)->setFocus();
    g.FocusBox = -1;
  }
  if (e.Pic_Edit && e.Pic_Edit->toolTip() != g.CanvasToolTip) e.Pic_Edit->setToolTip(g.CanvasToolTip);
}

// Places the favourites strip and its two arrows from their control boxes and keeps the Colors
// menu's item 9 check in step; runs on the favourites hook, at connection and on each viewport
// resize.
void MirrorFavourites(Editor& e) {
  const FavouriteStrip& f = FavouriteColours();
  const ControlBox& b = Ctl().Pic_FavColor;
  // The strip stands on the viewport's bottom: a scroll bar across the
  // bottom of the canvas area (a canvas larger than the area, as on a
  // screen scaled up) lifts it and its arrows, so that it is never clipped.
  const int lift = e.CanvasAreaLift();
  e.Pic_FavColor->setGeometry(static_cast<int>(b.Left), static_cast<int>(b.Top) - lift, static_cast<int>(b.Width),
                              static_cast<int>(b.Height));
  e.Pic_FavColor->setToolTip(f.ToolTip);
  e.Pic_FavColor->setVisible(b.Visible);
  // Raised above its siblings in the canvas area so that the canvas does not cover it.
  if (b.Visible) e.Pic_FavColor->raise();
  for (int i = 0; i < 2 && i < static_cast<int>(e.ImageArrow0.size()); ++i) {
    QToolButton* a = e.ImageArrow0[static_cast<size_t>(i)];
    const ControlBox& ab = f.Arrow[i];
    a->setGeometry(static_cast<int>(ab.Left), static_cast<int>(ab.Top) - lift, static_cast<int>(ab.Width),
                   static_cast<int>(ab.Height));
    a->setEnabled(f.ArrowEnabled[i]);
    // A disabled arrow shows its grey picture, index i + 2.
    a->setIcon(QIcon(ArrowPicture(f.ArrowEnabled[i] ? i : i + 2)));
    a->setVisible(ab.Visible);
    if (ab.Visible) a->raise();
  }
  e.Pic_FavColor->update();
  // Item 9 takes its check from the Ctl record; it is not among the items connected in
  // ConnectColourControls.
  if (QAction* use = e.Action(QStringLiteral("Menu_ColorSelection"), 9))
    use->setChecked(Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9).Checked);
}

// The canvas area's viewport changes its size when a scroll bar comes or
// goes: the favourites strip and the channel tabs stand on its bottom again.
class ViewportResize : public QObject {
 public:
  // Parented to the viewport it watches; the Editor it refers to must outlive it.
  explicit ViewportResize(Editor& e) : QObject(e.PictureEdit00->viewport()), e_(e) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      MirrorFavourites(e_);
      e_.PlaceChannelTabs();
    }
    return false;
  }

 private:
  Editor& e_;
};

}  // namespace

// Connects in this order: the panel filters, surface callbacks, the option group, sliders, value
// boxes, the HTML button, the favourites strip and arrows, menu actions, then the hooks, a first
// mirror and the viewport filter.
void ConnectColourControls(Editor& e) {
  // Each filter is parented to the panel it watches.
  e.Pic_ColorPalette->installEventFilter(new PanelEvents(e.Pic_ColorPalette));
  e.AlphaPanel->installEventFilter(new PanelEvents(e.AlphaPanel));
  PanelSurface* solid = Surface(e.PictureColBut);
  // The cell surfaces read their colours from the Shape arrays at paint time, so an update() after
  // a state change is enough to show it.
  solid->paint = [](QPainter& p) { PaintCells(p, 2, 8, true, [](int k) { return ColourPanel().Shape04[k]; }); };
  solid->mouseUp = [](int16_t b, double x, double y) { PictureColBut_MouseUp(b, x, y); };
  solid->doubleClick = [] { PictureColBut_DblClick(); };
  PanelSurface* used = Surface(e.Pic256TrueColor);
  used->paint = [](QPainter& p) { PaintCells(p, 32, 8, true, [](int k) { return ColourPanel().Shape02[k]; }); };
  used->mouseUp = [](int16_t b, double x, double y) { Pic256TrueColor_MouseUp(b, x, y); };
  used->doubleClick = [] { Pic256TrueColor_DblClick(); };
  used->mouseMove = [] { Pic256TrueColor_MouseMove(); };
  PanelSurface* spectrum = Surface(e.PictureTrue);
  spectrum->paint = [](QPainter& p) { PaintPicture(p, SpectrumPicture()); };
  spectrum->mouseUp = [](int16_t b, double x, double y) { PictureTrue_MouseUp(b, x, y); };
  PanelSurface* chart = Surface(e.Picture256);
  chart->paint = [](QPainter& p) { PaintPicture(p, ChartPicture()); };
  chart->mouseUp = [](int16_t b, double x, double y) { Picture256_MouseUp(b, x, y); };
  PanelSurface* pair = Surface(e.CommandColor0);
  // The lambda captures its own surface so that each paint uses the button's current height.
  pair->paint = [pair](QPainter& p) { PaintPairButton(p, pair->height()); };
  // The pair button is colour command 0.
  pair->mouseUp = [](int16_t b, double x, double y) { CommandColor_MouseUp(0, b, x, y); };

  // The picker options are one group of their own: the mouse options beside
  // the indicator share their panel but not their choice.
  auto* options = new QButtonGroup(e.Pic_ColorPalette);
  for (QRadioButton* o : e.OptionPalSel) {
    options->addButton(o);
    // A disabled option keeps a readable caption on the grey panel.
    QPalette pal = o->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      pal.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    o->setPalette(pal);
  }
  for (int k = 0; k < static_cast<int>(e.OptionPalSel.size()); ++k)
    QObject::connect(e.OptionPalSel[k], &QRadioButton::toggled, &e, [k](bool on) {
      if (on) Step([k] { SelectOptionPalSel(k); });
    });

  for (int k = 0; k < static_cast<int>(e.SliderRGB.size()); ++k) {
    auto* s = static_cast<RgbSlider*>(e.SliderRGB[k]);
    s->pressed = [k] { SliderRGB_MouseDown(k); };
    s->released = [k] { SliderRGB_MouseUp(k); };
    // valueChanged fires on every unblocked change, keyboard ones included; sliderMoved fires
    // while dragging and also runs the scroll handler after storing the value.
    QObject::connect(s, &QSlider::valueChanged, &e, [k](int v) { Step([&] { SetSliderValue(k, v); }); });
    QObject::connect(s, &QSlider::sliderMoved, &e, [k](int v) {
      Step([&] {
        SetSliderValue(k, v);
        SliderRGB_Scroll(k);
      });
    });
  }
  for (auto& [k, box] : e.TextRGB) {
    const int index = k;
    // Every unblocked text change, typed or set, reaches SetTextRGB with the box's index.
    QObject::connect(box, &QLineEdit::textChanged, &e,
                     [index](const QString& text) { Step([&] { SetTextRGB(index, text); }); });
    box->installEventFilter(new BoxKeys(index, box));
  }
  QObject::connect(e.ImageHtmlV, &QToolButton::clicked, &e, [&e] {
    Step([] { ImageHtmlV_Click(); });
    // After the handler the window's controls are applied anew, as after every menu item below.
    e.ApplyControls();
  });

  // The strip is a child of the canvas area rather than the palette; it stays hidden until
  // MirrorFavourites shows it from its control box.
  auto* strip = new PanelSurface(QStringLiteral("Pic_FavColor"), e.PictureEdit00);
  strip->setCursor(e.ExchMouseIcon);
  strip->paint = [](QPainter& p) {
    PaintCells(p, 8, 16, false, [](int k) { return FavouriteColours().Shape06[k]; });
  };
  strip->mouseUp = [](int16_t b, double x, double y) { Pic_FavColor_MouseUp(b, x, y); };
  strip->doubleClick = [] { Pic_FavColor_DblClick(); };
  strip->hide();
  e.Pic_FavColor = strip;
  for (int i = 0; i < 2; ++i) {
    // Two borderless, unfocusable arrows, ImageArrow00 and ImageArrow01; their icons and places
    // come from MirrorFavourites.
    auto* a = new QToolButton(e.PictureEdit00);
    a->setObjectName(QStringLiteral("ImageArrow0%1").arg(i));
    a->setIconSize(QSize(12, 6));
    a->setFocusPolicy(Qt::NoFocus);
    a->setStyleSheet(QStringLiteral("QToolButton{border:none;padding:0px;}"));
    a->hide();
    QObject::connect(a, &QToolButton::clicked, &e, [i] { Step([i] { ImageArrow0_Click(i); }); });
    e.ImageArrow0.push_back(a);
  }

  // Only these Colors menu items are connected here; an item with no action is skipped.
  for (int item : {0, 3, 5, 7, 9, 11, 12})
    if (QAction* a = e.Action(QStringLiteral("Menu_ColorSelection"), item))
      QObject::connect(a, &QAction::triggered, &e, [&e, item] {
        Step([item] { Menu_ColorSelection_Click(static_cast<int16_t>(item)); });
        e.ApplyControls();
      });

  // Menu_Color_Click runs each time the menu is about to show, so the items' states are set before
  // they are seen.
  QObject::connect(e.Menus.at(QStringLiteral("Menu_Color")), &QMenu::aboutToShow, &e, [&e] {
    Step([] { Menu_Color_Click(); });
    e.ApplyControls();
  });
  for (int item = 0; item < kSamplePalettes; ++item)
    QObject::connect(e.Action(QStringLiteral("mnXP"), item), &QAction::triggered, &e, [&e, item] {
      Step([item] { mnXP_Click(static_cast<int16_t>(item)); });
      e.ApplyControls();
    });
  for (int item = 0; item < 5; ++item)
    QObject::connect(e.Action(QStringLiteral("mnChangeColor"), item), &QAction::triggered, &e, [&e, item] {
      Step([item] { mnChangeColor_Click(static_cast<int16_t>(item)); });
      e.ApplyControls();
    });

  // The hooks capture the editor by reference until ReleaseColourControls clears them.
  SetColourPanelHook([&e] { MirrorPanel(e); });
  SetSliderGroupHook([&e] { MirrorSliders(e); });
  SetFavouriteColoursHook([&e] { MirrorFavourites(e); });
  // The first mirror brings the widgets to the current state before any hook fires.
  MirrorPanel(e);
  MirrorSliders(e);
  MirrorFavourites(e);
  e.PictureEdit00->viewport()->installEventFilter(new ViewportResize(e));
}

void ReleaseColourControls() {
  SetColourPanelHook(nullptr);
  SetSliderGroupHook(nullptr);
  SetFavouriteColoursHook(nullptr);
}

// The five surfaces and the indicator get fixed pixel places; the options, sliders, labels, boxes
// and buttons take scaled boxes from ScaledControls() through R.
void Editor::BuildColourPalette() {
  Pic_ColorPalette = new QWidget(central_);
  Pic_ColorPalette->setObjectName(QStringLiteral("Pic_ColorPalette"));
  // The layout places the alpha column's panel and its controls.
  AlphaPanel = new QWidget(central_);
  AlphaPanel->setObjectName(QStringLiteral("AlphaPanel"));
  auto panel = [&](const QString& name, const QString& tip, QRect r) {
    auto* f = new PanelSurface(name, Pic_ColorPalette);
    f->setToolTip(tip);
    f->setGeometry(r);
    return f;
  };
  PictureColBut = panel(QStringLiteral("PictureColBut"), QStringLiteral("Solid Colors"), QRect(4, 1, 21, 81));
  CommandColor0 = panel(QStringLiteral("CommandColor0"), QStringLiteral("Use Transparent/Inverted Color"),
                        QRect(28, 1, 11, 81));
  // PictureTrue and Picture256 lie over Pic256TrueColor's place; MirrorPanel's visibility flags
  // decide which one is seen.
  Pic256TrueColor = panel(QStringLiteral("Pic256TrueColor"), QString(), QRect(42, 1, 321, 81));
  PictureTrue = panel(QStringLiteral("PictureTrue"), QString(), QRect(43, 1, kSpectrumWidth, kSpectrumHeight));
  Picture256 = panel(QStringLiteral("Picture256"), QStringLiteral("Default 256 Colors"),
                     QRect(42, 1, kChartWidth, kChartHeight));
  for (QFrame* f : {PictureColBut, CommandColor0, Pic256TrueColor, PictureTrue, Picture256}) f->setCursor(ExchMouseIcon);
  PictureMouse = new PictureMouseWidget(Pic_ColorPalette);
  PictureMouse->move(438, 8);
  const ScalableControls& s = ScaledControls();
  auto px = [](const ScaledControl& b) { return QRect(R(b.Left), R(b.Top), R(b.Width), R(b.Height)); };
  const char* const kinds[3] = {"Current", "True", "256"};
  for (int k = 0; k < 3; ++k) {
    auto* o = new QRadioButton(QString::fromUtf8(kinds[k]), Pic_ColorPalette);
    o->setObjectName(QStringLiteral("OptionPalSel%1").arg(k));
    o->setToolTip(QStringLiteral("Pallette Option"));
    QFont f = o->font();
    f.setPointSizeF(s.OptionPalSel[k].FontSize);
    o->setFont(f);
    o->setGeometry(px(s.OptionPalSel[k]));
    OptionPalSel.push_back(o);
  }
  // The first option, Current, starts checked.
  OptionPalSel[0]->setChecked(true);
  const char* const rgbNames[4] = {"R", "G", "B", "\u263C"};
  for (int k = 0; k < 6; ++k) {
    auto* sl = new RgbSlider(k < 4 ? Pic_ColorPalette : AlphaPanel);
    sl->setObjectName(QStringLiteral("SliderRGB%1").arg(k));
    // Sliders 0 to 3 run 0..255, slider 4 runs 0..254 and slider 5 -100..100; 4 and 5 sit on the
    // alpha panel, hidden and with no geometry set here.
    sl->setRange(k == 5 ? -100 : 0, k == 4 ? 254 : k == 5 ? 100 : 255);
    if (k < 4) sl->setGeometry(px(s.SliderRGB[k]));
    sl->setCursor(ExchMouseIcon);
    sl->setVisible(k < 4);
    SliderRGB.push_back(sl);
  }
  for (int k = 0; k < 4; ++k) {
    auto* l = new QLabel(QString::fromUtf8(rgbNames[k]), Pic_ColorPalette);
    l->setObjectName(QStringLiteral("ImageRGB%1").arg(k));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(px(s.ImageRGB[k]));
    ImageRGB.push_back(l);
  }
  for (auto& [k, b] : s.TextRGB) {
    // Boxes follow the scaled table's keys; those from index 4 go on the alpha panel, hidden and
    // unplaced.
    auto* t = new QLineEdit(QStringLiteral("0"), k < 4 ? Pic_ColorPalette : AlphaPanel);
    t->setObjectName(QStringLiteral("TextRGB%1").arg(k));
    QFont f = t->font();
    f.setPointSizeF(b.FontSize);
    t->setFont(f);
    if (k < 4) t->setGeometry(px(b));
    t->setVisible(k < 4);
    TextRGB[k] = t;
  }
  // Labels 8 to 10 belong to the alpha panel, 10 being a vertical rule; all start hidden until
  // MirrorSliders shows them with the alpha controls.
  LabelRGB[8] = new QLabel(QStringLiteral("Alpha"), AlphaPanel);
  LabelRGB[9] = new QLabel(QStringLiteral("Change All Alpha"), AlphaPanel);
  LabelRGB[10] = new QLabel(AlphaPanel);
  LabelRGB[10]->setFrameShape(QFrame::VLine);
  for (auto& [k, l] : LabelRGB) {
    l->setObjectName(QStringLiteral("LabelRGB%1").arg(k));
    l->hide();
  }
  ImageExchmousecolor = new QToolButton(Pic_ColorPalette);
  ImageExchmousecolor->setObjectName(QStringLiteral("ImageExchmousecolor"));
  ImageExchmousecolor->setText(QStringLiteral("\u21C4"));
  ImageExchmousecolor->setAutoRaise(true);
  ImageExchmousecolor->setCursor(ExchMouseIcon);
  ImageExchmousecolor->setGeometry(px(s.ImageExchmousecolor));
  ImageHtmlV = new QToolButton(Pic_ColorPalette);
  ImageHtmlV->setObjectName(QStringLiteral("ImageHtmlV"));
  ImageHtmlV->setToolTip(QStringLiteral("Change Current Color with HTML Color Value"));
  ImageHtmlV->setText(QStringLiteral("#"));
  ImageHtmlV->setAutoRaise(true);
  ImageHtmlV->setCursor(ExchMouseIcon);
  ImageHtmlV->setStyleSheet(QStringLiteral("QToolButton{padding:0px;font-size:7pt;}"));
  ImageHtmlV->setGeometry(px(s.ImageHtmlV));
}

}  // namespace gly
