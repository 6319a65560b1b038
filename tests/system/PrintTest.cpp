// The print window: the sheet in the page's proportions, the layout of the
// checked slots, dragging and the zoom box, and the printed page (a PDF
// rendered back to pixels with pdftoppm).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QSlider>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "app/SlotSwitch.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "commands/FileMenu.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/ModulePrinter.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/modules/QtPrinter.h"
#include "system/PrintSheet.h"
#include "system/PrintWindow.h"
#include "system/forms/FormTemp.h"

namespace gly {
namespace {

using namespace gly::test;

// A printer that reports given numbers and keeps what it was given.
class StandInPrinter : public Printer {
 public:
  int code = 9;
  QSizeF mm{210, 297};
  QSizeF px{4760, 6814};
  bool begins = true;
  QImage drawn;
  QRect target;
  int ended = 0;
  std::optional<int> PaperCode() override { return code; }
  std::optional<QSizeF> PrintableMillimetres() override { return mm; }
  std::optional<QSizeF> PrintablePixels() override { return px; }
  bool DrawPicture(const QImage& picture, const QRect& t) override {
    if (!begins) return false;
    drawn = picture;
    target = t;
    return true;
  }
  bool EndDoc() override {
    ++ended;
    return true;
  }
};

constexpr Rgb kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255), kBlack = 0;

// Slot i holds a side x side icon of one colour; `holes` marks transparent
// pixels (image black, mask white) on the diagonal.
void PutIcon(int slot, int side, Rgb colour, bool holes = false) {
  Workspace& w = W();
  w.IconInfo[slot + 1].Width = w.IconInfo[slot + 1].Height = static_cast<int16_t>(side);
  Picture image(side, side, colour), mask(side, side, kBlack);
  if (holes)
    for (int i = 0; i < side; ++i) {
      image.PSet(i, i, kBlack);
      mask.PSet(i, i, kWhite);
    }
  w.ImageImageTemp[slot] = image;
  w.ImageMaskTemp[slot] = mask;
}

class PrintSheetTest : public testing::Test {
 protected:
  void SetUp() override { StartRun(); }
  StandInPrinter printer;
  PrinterScope scope{printer};
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
};

TEST_F(PrintSheetTest, PaperFollowsThePrintersPage) {
  struct Case {
    int code;
    QSizeF px;
    double width, height, left, top;
    QString line;
  };
  const Case cases[] = {
      {9, {4760, 6814}, 265.45, 380, 102, 32, "Paper Size: A4, 210 x 297 mm"},
      {9, {6814, 4760}, 450, 314.35, 10, 65, "Paper Size: A4, 210 x 297 mm"},
      {1, {5000, 5000}, 450, 450, 10, -3, "Paper Size: Letter Paper, 8 1/2 x 11 inch"},
      {41, {4760, 6814}, 265.45, 380, 102, 32, "Paper Size: Germany Law Fanfold, 8 1/2 x 13 inch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    printer.code = c.code;
    printer.px = c.px;
    PrintSheet s;
    SetupPaper(s, printer);
    EXPECT_EQ(s.LabelSize, c.line);
    EXPECT_NEAR(s.Paper.Width, c.width, 0.01);
    EXPECT_NEAR(s.Paper.Height, c.height, 0.01);
    EXPECT_EQ(s.Paper.Left, c.left);
    EXPECT_EQ(s.Paper.Top, c.top);
    // The shadow: 4 pixels thick, 10 in from the top-right and bottom-left corners.
    const SheetBox& right = s.Shadow[0];
    const SheetBox& bottom = s.Shadow[1];
    EXPECT_DOUBLE_EQ(right.Left, s.Paper.Left + s.Paper.Width);
    EXPECT_DOUBLE_EQ(right.Top, s.Paper.Top + 10);
    EXPECT_DOUBLE_EQ(right.Width, 4);
    EXPECT_DOUBLE_EQ(right.Height, s.Paper.Height - 6);
    EXPECT_DOUBLE_EQ(bottom.Left, s.Paper.Left + 10);
    EXPECT_DOUBLE_EQ(bottom.Top, s.Paper.Top + s.Paper.Height);
    EXPECT_DOUBLE_EQ(bottom.Width, s.Paper.Width - 6);
    EXPECT_DOUBLE_EQ(bottom.Height, 4);
  }
  EXPECT_EQ(kPaperShadowColour, RGB(10, 10, 90));
}

TEST_F(PrintSheetTest, PaperLineTable) {
  const QSizeF custom(203.2, 266.7);
  EXPECT_EQ(SelectPapaerSize(256, custom), "203.2 x 266.7");
  for (int code : {24, 25, 26, 42, 0}) EXPECT_EQ(SelectPapaerSize(code, custom), "203.2 x 266.7") << code;
  EXPECT_EQ(SelectPapaerSize(2, custom), "A611 Letter Paper, 8 1/2 x 11 inch");
  EXPECT_EQ(SelectPapaerSize(23, custom), "Envelope #14, 5 x 11 1/2 inch");
  EXPECT_EQ(SelectPapaerSize(27, custom), "DL Envelope, 110 x 220 mm");
  EXPECT_EQ(SelectPapaerSize(35, custom), "B6 Envelope, 176 x 125 mm");
}

TEST_F(PrintSheetTest, WithoutPrinterTheDesignStays) {
  Printer::Install(nullptr);
  PrintSheet s;
  SetupPaper(s, Printer::Current());
  EXPECT_EQ(s.LabelSize, "Paper Size :");
  EXPECT_EQ(QRectF(s.Paper.Left, s.Paper.Top, s.Paper.Width, s.Paper.Height), QRectF(88, 32, 287, 384));
  // Nothing prints, and the user is told.
  EXPECT_FALSE(PrintIcon(s, Printer::Current()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kPrintFailed);
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
  Printer::Install(&printer);
}

// A portrait sheet 265 x 380 with 32 x 32 icons in every slot.
PrintSheet Portrait(std::initializer_list<int> checked, int zoom = 100) {
  PrintSheet s;
  s.Paper = SheetBox{102, 32, 265, 380, true};
  s.Zoom = zoom;
  for (int i = 0; i < kSlots; ++i) W().IconInfo[i + 1].Width = W().IconInfo[i + 1].Height = 32;
  for (int i : checked) s.Checked[i] = true;
  SetIconPos(s);
  return s;
}
QPointF At(const PrintSheet& s, int i) { return QPointF(s.Shape[i].Left, s.Shape[i].Top); }

TEST_F(PrintSheetTest, LayoutOfTheCheckedSlots) {
  PrintSheet s = Portrait({0, 1, 2});
  EXPECT_EQ(At(s, 0), QPointF(67, 105));
  EXPECT_EQ(At(s, 1), QPointF(166, 174));
  EXPECT_EQ(At(s, 2), QPointF(116, 242));
  for (int i = 0; i < kSlots; ++i) EXPECT_EQ(s.Shape[i].Visible, i < 3) << i;
  // The labels sit on the icons' top edges, overlapping by 4 pixels.
  EXPECT_EQ(QPointF(s.Label[1].Left, s.Label[1].Top), QPointF(166, 174 - kLabelIconNHeight + 4));

  // Only slot 1: slot 0's size still decides the gap across.
  s = Portrait({1});
  EXPECT_EQ(At(s, 1), QPointF(2 * 67 + 32, 174));

  // Zoom 2000: 640 x 640, overlapping and past the sheet; nothing refused.
  s = Portrait({0, 1}, 2000);
  EXPECT_EQ(s.Shape[0].Width, 640);
  EXPECT_TRUE(s.Shape[0].Visible && s.Shape[1].Visible);
  EXPECT_LT(s.Shape[0].Left, 0);

  // No slot checked: every icon and label hidden.
  s = Portrait({});
  for (int i = 0; i < kSlots; ++i) EXPECT_FALSE(s.Shape[i].Visible || s.Label[i].Visible) << i;

  // A landscape page lays the pairs out in rows.
  printer.px = QSizeF(6814, 4760);
  s = Portrait({0, 1});
  s.Paper.Width = 450, s.Paper.Height = 314;
  SetIconPos(s);
  const long long gy = (314 - 64) / 3;
  EXPECT_EQ(At(s, 0), QPointF((450 - 32) / 2, gy));
  EXPECT_EQ(At(s, 1), QPointF((450 - 32) / 2, 2 * gy + 32));
}

TEST_F(PrintSheetTest, Dragging) {
  PrintSheet s = Portrait({0, 1, 2});
  // Empty paper starts no drag; a move afterwards moves nothing.
  GetImovN(s, 1, 5, 5);
  EXPECT_FALSE(s.Dragging);
  MoveShape(s, 100, 100);
  EXPECT_EQ(At(s, 0), QPointF(67, 105));

  // A press on slot 1 centres it on the point and follows the pointer.
  GetImovN(s, 1, 170, 180);
  ASSERT_TRUE(s.Dragging);
  EXPECT_EQ(s.DragIndex, 1);
  EXPECT_EQ(At(s, 1), QPointF(154, 164));
  MoveShape(s, 200, 300);
  EXPECT_EQ(At(s, 1), QPointF(184, 284));
  EXPECT_EQ(s.Label[1].Top, 284 - kLabelIconNHeight + 4);
  s.Dragging = false;

  // A hidden icon's old place drags the shown icon beneath it.
  s.Checked[0] = false;
  SetIconPos(s);
  s.Shape[2].Left = 67, s.Shape[2].Top = 105;  // slot 2 dragged under slot 0's old place
  GetImovN(s, 1, 70, 110);
  EXPECT_TRUE(s.Dragging);
  EXPECT_EQ(s.DragIndex, 2);

  // A new zoom lays everything out again.
  s.Zoom = 100;
  SetIconPos(s);
  const PrintSheet fresh = Portrait({1, 2});
  EXPECT_EQ(At(s, 2), At(fresh, 2));
  EXPECT_EQ(At(s, 1), At(fresh, 1));
}

TEST_F(PrintSheetTest, ZoomBox) {
  struct Case {
    QString typed;
    bool zeroFirst;
    QString shown;
    int slider;
  };
  const Case cases[] = {
      {"2500", false, "2000", 2000}, {"-5", true, "1", 1},   {"abc", true, "1", 1},
      {"", true, "1", 1},            {"2.5", false, "2.5", 2}, {"150x", false, "150", 150},
  };
  for (const Case& c : cases) {
    const ZoomBoxReading r = ReadZoomBox(c.typed);
    EXPECT_EQ(r.zeroFirst, c.zeroFirst) << c.typed.toStdString();
    EXPECT_EQ(r.text, c.shown) << c.typed.toStdString();
    EXPECT_EQ(r.slider, c.slider) << c.typed.toStdString();
  }
  EXPECT_EQ(ZoomLabelText(250), "Zoom: 250%");
}

TEST_F(PrintSheetTest, ComposedSheetAndsOverlapsAndWhitesOutHoles) {
  PutIcon(0, 4, kRed);
  PutIcon(1, 4, RGB(0, 255, 255), true);
  W().IconInfo[W().CurIndex + 1].Width = W().IconInfo[W().CurIndex + 1].Height = 4;
  PrintSheet s;
  s.Paper = SheetBox{0, 0, 20, 20, true};
  s.Zoom = 200;
  s.Checked[0] = s.Checked[1] = true;
  s.Shape[0] = SheetBox{2, 2, 8, 8, true};
  s.Shape[1] = SheetBox{4, 4, 8, 8, true};  // overlaps slot 0
  const Picture sheet = ComposeSheet(s);
  EXPECT_EQ(sheet.Point(2, 2), kRed);                 // slot 0 alone
  EXPECT_EQ(sheet.Point(6, 8), RGB(0, 0, 0));          // red AND cyan
  EXPECT_EQ(sheet.Point(6, 6), kWhite);               // slot 1's hole whites out slot 0
  EXPECT_EQ(sheet.Point(10, 6), RGB(0, 255, 255));     // slot 1 alone
  EXPECT_EQ(sheet.Point(15, 15), kWhite);             // paper
  // The scratch pictures keep the last slot printed at the current slot's size.
  EXPECT_EQ(W().Pic_TempImage.Point(1, 0), RGB(0, 255, 255));

  // Printed: the sheet drawn over the whole printable page, the document ended.
  ASSERT_TRUE(PrintIcon(s, printer));
  EXPECT_EQ(printer.target, QRect(0, 0, 4760, 6814));
  EXPECT_EQ(printer.drawn, sheet.Image());
  EXPECT_EQ(printer.ended, 1);

  // A printer whose document cannot begin says so.
  printer.begins = false;
  EXPECT_FALSE(PrintIcon(s, printer));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kPrintFailed);
}

// ---- through the window ----

class PrintWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    InstallPrintWindow();
  }
  void TearDown() override {
    FormTempShowModal() = nullptr;
    PrintWindowHooksRef() = {};
    EndMainWindow(editor);
  }
  void TriggerPrint() {
    editor->Action(QStringLiteral("Menu_FileSelection"), 26)->trigger();
    QApplication::processEvents();
  }
  static bool PrintWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("FormTemp") && w->isVisible()) return true;
    return false;
  }
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  std::unique_ptr<Editor> editor;
};

// Opens a one-colour icon file into slot `slot` through the program's open path.
void OpenIcon(int slot, int side, Rgb colour, bool holes) {
  Workspace& w = W();
  Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
  ASSERT_EQ(w.CurIndex, slot);
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(side, side, colour);
  w.Pic_Mask = Picture(side, side, kBlack);
  for (int i = 0; holes && i < side; ++i) {
    w.Pic_Image.PSet(i, i, kBlack);
    w.Pic_Mask.PSet(i, i, kWhite);
  }
  const QString name = QStringLiteral("p%1.ico").arg(slot);
  ASSERT_TRUE(SaveIconFile(Home() + "/" + name));
  w.Pic_Image = Picture(side, side, kBlack);  // the file, not the working picture, must print
  uint8_t kind = 0;
  ASSERT_TRUE(NowOpenIconFile(Home() + "/", name, kind));
}

TEST_F(PrintWindowTest, FailingPrinterShowsTheMessageAndLeavesNoWindow) {
  StandInPrinter printer;
  printer.begins = false;
  PrinterScope scope(printer);
  int shown = 0;
  FormTempShowModal() = [&](FormTemp& f) {
    ++shown;
    EXPECT_EQ(f.windowTitle(), "Print Icons...");
    EXPECT_EQ(f.size(), QSize(635, 485));
    f.CommandSetup[0]->click();
  };
  TriggerPrint();
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kPrintFailed);
  EXPECT_FALSE(PrintWindowShown());
}

TEST_F(PrintWindowTest, SetupToLandscapeOpensAFreshWindowLaidOutAgain) {
  StandInPrinter printer;
  PrinterScope scope(printer);
  OpenIcon(0, 32, kRed, false);
  OpenIcon(1, 32, kBlue, false);
  dialogs.printSetups = {true};
  bool hiddenDuringSetup = false;
  dialogs.duringPrintSetup = [&] {
    hiddenDuringSetup = !PrintWindowShown();  // the common dialog never sits under the print window
    printer.px = QSizeF(6814, 4760);
  };
  std::vector<PrintSheet> sheets;
  FormTempShowModal() = [&](FormTemp& f) {
    sheets.push_back(f.Sheet());
    if (sheets.size() == 1) {
      EXPECT_TRUE(f.CheckIcon[0]->isChecked() && f.CheckIcon[1]->isChecked() && !f.CheckIcon[2]->isChecked());
      // A zoom and a drag that the new window does not keep.
      f.TextZoom->setText(QStringLiteral("300"));
      EXPECT_EQ(f.Slider1->value(), 300);
      f.show();
      f.CommandSetup[1]->click();
    } else {
      f.CommandSetup[2]->click();
    }
  };
  TriggerPrint();
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].Paper.Height, 380);
  EXPECT_EQ(sheets[1].Paper.Width, 450);
  EXPECT_EQ(sheets[1].Zoom, 100);
  EXPECT_LT(sheets[1].Shape[0].Top, sheets[1].Shape[1].Top);  // rows: slot 1 below slot 0
  EXPECT_EQ(sheets[1].Shape[0].Left, sheets[1].Shape[1].Left);
  EXPECT_TRUE(hiddenDuringSetup);
  EXPECT_TRUE(printer.drawn.isNull());  // nothing printed
  EXPECT_FALSE(PrintWindowShown());
}

// The page rendered by pdftoppm at `dpi`.
QImage RenderPdf(const QString& pdf, int dpi) {
  const QString base = Home() + "/page";
  QString out;
  if (RunProgram(QStringLiteral("pdftoppm"), {"-png", "-r", QString::number(dpi), "-singlefile", pdf, base}, &out) != 0) {
    ADD_FAILURE() << out.toStdString();
    return QImage();
  }
  return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

TEST_F(PrintWindowTest, PrintedPdfShowsTheIconsAsBlocksWhereTheLayoutPutsThem) {
  REQUIRE_OUTSIDE(Outside::Pdftoppm);
  QtPrinter printer;
  printer.Device().setOutputFormat(QPrinter::PdfFormat);
  printer.Device().setOutputFileName(Home() + "/sheet.pdf");
  dialogs.files = {FileDialogResult{Home() + "/sheet.pdf", 1}};  // the PDF named at Print
  printer.Device().setPageSize(QPageSize(QPageSize::A4));
  printer.Device().setPageMargins(QMarginsF(0, 0, 0, 0));
  PrinterScope scope(printer);
  OpenIcon(0, 4, kRed, false);
  OpenIcon(1, 4, kBlue, true);
  PrintSheet laid;
  FormTempShowModal() = [&](FormTemp& f) {
    EXPECT_EQ(f.LabelSize->text(), "Paper Size: A4, 210 x 297 mm");
    f.Slider1->setValue(200);
    EXPECT_EQ(f.TextZoom->text(), "200");
    laid = f.Sheet();
    f.CommandSetup[0]->click();
  };
  TriggerPrint();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(PrintWindowShown());
  const QImage page = RenderPdf(Home() + "/sheet.pdf", 150);
  ASSERT_FALSE(page.isNull());
  if (qEnvironmentVariableIsSet("GLYPHORA_KEEP_PAGE")) page.save(qEnvironmentVariable("GLYPHORA_KEEP_PAGE"));
  const double sx = double(page.width()) / laid.PaperWidth(), sy = double(page.height()) / laid.PaperHeight();
  ASSERT_GT(sx, 4);  // each sheet pixel a block of several page pixels
  // Every icon pixel's block centre: the icon's colour, white where transparent.
  for (int slot : {0, 1}) {
    const int l = static_cast<int>(RoundHalfEven(laid.Shape[slot].Left));
    const int t = static_cast<int>(RoundHalfEven(laid.Shape[slot].Top));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const QPoint c(static_cast<int>((l + 2 * x + 1) * sx), static_cast<int>((t + 2 * y + 1) * sy));
        const QRgb want = slot == 0 ? qRgb(255, 0, 0) : (x == y ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
        const QRgb got = page.pixel(c);
        EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                      std::abs(qBlue(got) - qBlue(want)), 12)
            << "slot " << slot << " pixel " << x << "," << y;
      }
    // The block's left edge within a pixel or two of the layout's (icon row 1
    // starts opaque in both slots).
    const int left = static_cast<int>(l * sx), top = static_cast<int>((t + 3) * sy);
    EXPECT_NE(page.pixel(left + 2, top), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(left - 3, top), qRgb(255, 255, 255));
  }
  // Away from the icons the page is white.
  EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
}

// Without a print queue the program's own printer is the PDF output: Print
// asks for the file and writes the page there, laid out as on paper; the
// window's page picture shows the icons in their frames beforehand.  The
// printer is the program's: the print module's, loaded as it is first asked.
TEST_F(PrintWindowTest, WithoutAPrintQueueTheSheetIsWrittenToAPdf) {
  REQUIRE_OUTSIDE(Outside::Pdftoppm);
  ModulePrinter printer;  // as the program makes it; the tests see no print queue
  PrinterScope scope(printer);
  ASSERT_TRUE(printer.WritesPdf());
  ASSERT_NE(printer.Loaded(), nullptr);
  OpenIcon(0, 16, kRed, false);
  OpenIcon(1, 16, kBlue, true);
  const QString pdf = Home() + "/two icons.pdf";

  // Where the layout puts the icons, worked out from the page: a portrait
  // sheet 380 high, the two 16 x 16 icons of a pair sharing the width in
  // thirds, each column spread over the height.
  // The module's printer has the paper of a fresh QPrinter.
  QtPrinter fresh;
  const QPageLayout page = fresh.Device().pageLayout();
  const QSizeF px = QSizeF(page.paintRectPixels(fresh.Device().resolution()).size());
  ASSERT_EQ(printer.PrintablePixels(), px);
  ASSERT_GT(px.height(), px.width());
  const int sheetW = static_cast<int>(RoundHalfEven(px.width() / (static_cast<float>(px.height()) / 380.0f)));
  const int gx = (sheetW - 16 - 16) / 3, gy = (380 - 16) / 2;
  const QPoint at[2] = {QPoint(gx, gy), QPoint(2 * gx + 16, gy)};
  auto colourAt = [](int slot, int x, int y) {
    return slot == 0 ? qRgb(255, 0, 0) : (x == y ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
  };

  int shown = 0;
  FormTempShowModal() = [&](FormTemp& f) {
    f.show();
    const QImage paper = f.PicturePaper->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int slot : {0, 1}) {
      EXPECT_EQ(QPoint(static_cast<int>(f.Sheet().Shape[slot].Left), static_cast<int>(f.Sheet().Shape[slot].Top)),
                at[slot]);
      // (The slot's number covers the top four rows at the left.)
      for (int y = 4; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          ASSERT_EQ(paper.pixel(at[slot] + QPoint(x, y)), colourAt(slot, x, y)) << slot << ": " << x << "," << y;
      // The frame runs round the icon.
      const QRgb frame = paper.pixel(at[slot] + QPoint(-1, 8));
      EXPECT_NE(frame, qRgb(255, 255, 255));
      EXPECT_EQ(paper.pixel(at[slot] + QPoint(16, 8)), frame);
    }
    // Cancel at the file's name: nothing printed, the window stays.
    if (++shown == 1) {
      dialogs.files = {std::nullopt};
      f.CommandSetup[0]->click();
      EXPECT_TRUE(f.isVisible());
      dialogs.files = {FileDialogResult{pdf, 1}};
    }
    f.CommandSetup[0]->click();
  };
  TriggerPrint();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(PrintWindowShown());
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  const FileDialogRequest& asked = dialogs.fileRequests[1];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.title, kPrintToPdfTitle);
  EXPECT_EQ(asked.filter, "PDF Files (*.pdf)|*.pdf");

  // The page: the paper's size, the sheet stretched over its printable area.
  const int dpi = 150;
  const QImage shot = RenderPdf(pdf, dpi);
  ASSERT_FALSE(shot.isNull());
  const QRectF full = page.fullRect(QPageLayout::Point), paint = page.paintRect(QPageLayout::Point);
  EXPECT_NEAR(shot.width(), full.width() * dpi / 72, 1);
  EXPECT_NEAR(shot.height(), full.height() * dpi / 72, 1);
  auto onPage = [&](double x, double y) {
    return QPoint(static_cast<int>((paint.left() + x * paint.width() / sheetW) * dpi / 72),
                  static_cast<int>((paint.top() + y * paint.height() / 380) * dpi / 72));
  };
  for (int slot : {0, 1})
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QRgb got = shot.pixel(onPage(at[slot].x() + x + 0.5, at[slot].y() + y + 0.5));
        const QRgb want = colourAt(slot, x, y);
        EXPECT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                      std::abs(qBlue(got) - qBlue(want)), 12)
            << "slot " << slot << " pixel " << x << "," << y;
      }
  // No frames and no labels on paper: white round the icons.
  EXPECT_EQ(shot.pixel(onPage(at[0].x() - 2, at[0].y() + 8)), qRgb(255, 255, 255));
  EXPECT_EQ(shot.pixel(onPage(at[1].x() + 18, at[1].y() + 8)), qRgb(255, 255, 255));
}

TEST_F(PrintWindowTest, NoSlotCheckedPrintsABlankPage) {
  REQUIRE_OUTSIDE(Outside::Pdftoppm);
  QtPrinter printer;
  printer.Device().setOutputFormat(QPrinter::PdfFormat);
  printer.Device().setOutputFileName(Home() + "/blank.pdf");
  dialogs.files = {FileDialogResult{Home() + "/blank.pdf", 1}};  // the PDF named at Print
  PrinterScope scope(printer);
  OpenIcon(0, 4, kRed, false);
  FormTempShowModal() = [&](FormTemp& f) {
    f.CheckIcon[0]->setChecked(false);
    f.CommandSetup[0]->click();
  };
  TriggerPrint();
  const QImage page = RenderPdf(Home() + "/blank.pdf", 30);
  ASSERT_FALSE(page.isNull());
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

}  // namespace
}  // namespace gly
