/*
 * Lays out and prints a preview sheet of the open icons. SetupPaper first sizes the sheet to the
 * printer page's proportions, and SetIconPos then places each checked slot's icon on it by parity.
 * Drag handlers move single icons. ComposeSheet or SheetPreview draws the stored images and masks
 * onto a white picture, and PrintIcon sends that picture to the printer. PrintSheet holds all
 * layout state in window pixels. Slot sizes and pictures come from the shared workspace, whose
 * IconInfo entries are offset by one from slot indices.
 */
#include "system/PrintSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <map>

#include "document/SlotRecord.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"

namespace gly {

// Shown by PrintIcon whenever drawing or ending the document fails.
const char* const kPrintFailed = "The icons could not be printed.";
const char* const kPrintToPdfTitle = "Print to PDF";

namespace {

// a \ b with the dividend rounded first.
long long Div(double a, long long b) { return IntDiv(RoundHalfEven(a), b); }

const std::map<int, const char*>& PaperTexts() {
  // Codes missing here, such as 24 to 26, fall back to the printable size in millimetres.
  static const std::map<int, const char*> t = {
      {1, "Letter Paper, 8 1/2 x 11 inch"},
      {2, "A611 Letter Paper, 8 1/2 x 11 inch"},
      {3, "11 x 17 inch"},
      {4, "Ledger, 17 x 11 inch"},
      {5, "Law Paper, 8 1/2 x 14 inch"},
      {6, "5 1/2 x 8 1/2 inch"},
      {7, "7 1/2 x 10 1/2 inch"},
      {8, "A3, 297 x 420 mm"},
      {9, "A4, 210 x 297 mm"},
      {10, "A4-, 210 x 297 mm"},
      {11, "A5, 148 x 210 mm"},
      {12, "B4, 250 x 354 mm"},
      {13, "B5, 182 x 257 mm"},
      {14, "8 1/2 x 13 inch"},
      {15, "215 x 275 mm"},
      {16, "10 x 14 inch"},
      {17, "11 x 17 inch"},
      {18, "Note, 8 1/2 x 11 inch"},
      {19, "Envelope #9, 3 7/8 x 8 7/8 inch"},
      {20, "Envelope #10, 4 1/8 x 9 1/2 inch"},
      {21, "Envelope #11, 4 1/2 x 10 3/8 inch"},
      {22, "Envelope #12, 4 1/2 x 11 inch"},
      {23, "Envelope #14, 5 x 11 1/2 inch"},
      {27, "DL Envelope, 110 x 220 mm"},
      {28, "C5 Envelope, 162 x 229 mm"},
      {29, "C3 Envelope, 324 x 458 mm"},
      {30, "C4 Envelope, 229 x 324 mm"},
      {31, "C6 Envelope, 114 x 162 mm"},
      {32, "C65 Envelope, 114 x 229 mm"},
      {33, "B4 Envelope, 250 x 353 mm"},
      {34, "B5 Envelope, 176 x 250 mm"},
      {35, "B6 Envelope, 176 x 125 mm"},
      {36, "Envelope, 110 x 230 mm"},
      {37, "Big Envelope, 3 7/8 x 7 1/2 inch"},
      {38, "Envelope, 3 5/8 x 6 1/2 inch"},
      {39, "US Standard Fanfold, 14 7/8 x 11 inch"},
      {40, "Germany Standard Fanfold, 8 1/2 x 12 inch"},
      {41, "Germany Law Fanfold, 8 1/2 x 13 inch"},
  };
  return t;
}

// A single-precision value as a plain decimal number (203.2, not 203.199997).
QString Plain(double v) { return QString::number(static_cast<float>(v), 'g', 7); }

bool LandscapePage() {
  const auto px = Printer::Current().PrintablePixels();
  // A printer that reports no size counts as portrait.
  return px && px->width() > px->height();
}

}  // namespace

// Rounded half to even, so a width of 276.5 becomes 276.
int PrintSheet::PaperWidth() const { return static_cast<int>(RoundHalfEven(Paper.Width)); }
int PrintSheet::PaperHeight() const { return static_cast<int>(RoundHalfEven(Paper.Height)); }

QString SelectPapaerSize(int code, const QSizeF& mm) {
  const auto it = PaperTexts().find(code);
  if (it != PaperTexts().end()) return QString::fromLatin1(it->second);
  return Plain(mm.width()) + QStringLiteral(" x ") + Plain(mm.height());
}

void SetupPaper(PrintSheet& s, Printer& printer) {
  const auto code = printer.PaperCode();
  const auto mm = printer.PrintableMillimetres();
  // Without a paper code or printable size the sheet keeps its previous layout and caption.
  if (!code || !mm) return;
  s.LabelSize = QStringLiteral("Paper Size: ") + SelectPapaerSize(*code, *mm);
  const auto px = printer.PrintablePixels();
  if (!px || px->width() <= 0 || px->height() <= 0) return;
  const float pw = static_cast<float>(px->width()), ph = static_cast<float>(px->height());
  SheetBox& p = s.Paper;
  // A portrait page is fitted to 380 px high, a landscape or square one to 450 px wide. E.g. 4800
  // x 6600 px gives a scale of about 17.37 and a sheet about 276.4 x 380.
  if (ph > pw) {
    const float scale = ph / 380.0f;
    p.Height = 380;
    p.Width = pw / scale;
  } else {
    const float scale = pw / 450.0f;
    p.Width = 450;
    p.Height = ph / scale;
  }
  p.Left = static_cast<double>(Div(470 - p.Width, 2));
  p.Top = static_cast<double>(Div(380 - p.Height, 2) + 32);
  // The shadow is a 4 px strip down the right edge and one along the bottom, each inset 10 px at
  // its start and 6 px shorter than the side.
  s.Shadow[0] = SheetBox{p.Left + p.Width, p.Top + 10, 4, p.Height - 6, true};
  s.Shadow[1] = SheetBox{p.Left + 10, p.Top + p.Height, p.Width - 6, 4, true};
}

void SetIconPos(PrintSheet& s) {
  Workspace& w = W();
  const double z = s.Zoom;
  for (int i = 0; i < kSlots; ++i) {
    s.Shape[i].Visible = s.Label[i].Visible = s.Checked[i];
    // Sizes scale by the zoom percent, e.g. 32 px at 150 gives 48.
    s.Shape[i].Width = w.IconInfo[i + 1].Width * z / 100;
    s.Shape[i].Height = w.IconInfo[i + 1].Height * z / 100;
  }
  const int pw = s.PaperWidth(), ph = s.PaperHeight();
  double sh[2] = {0, 0}, sw[2] = {0, 0};
  int n[2] = {0, 0};
  for (int i = 0; i < kSlots; ++i) {
    if (!s.Checked[i]) continue;
    // Even slots form one column or row and odd slots the other, and each group's total size and
    // count are kept apart.
    sh[i % 2] += s.Shape[i].Height;
    sw[i % 2] += s.Shape[i].Width;
    ++n[i % 2];
  }
  // Free space is split into count+1 equal gaps. E.g. a 380 px sheet with two even slots 32 and 48
  // high gives Div(300, 3) = 100, so they start at 100 and 232.
  const long long gHA = Div(ph - sh[0], n[0] + 1), gHB = Div(ph - sh[1], n[1] + 1);
  const long long gWA = Div(pw - sw[0], n[0] + 1), gWB = Div(pw - sw[1], n[1] + 1);
  double yA = gHA, yB = gHB, xA = gWA, xB = gWB;
  const bool landscape = LandscapePage();
  for (int k = 0; k < kSlots / 2; ++k) {
    SheetBox& a = s.Shape[2 * k];
    SheetBox& b = s.Shape[2 * k + 1];
    const bool pair = s.Checked[2 * k + 1];
    // When the odd slot of a pair is checked, the cross gap splits the space three ways and uses
    // the even slot's size even if that slot is unchecked.
    const long long gx = pair ? Div(pw - a.Width - b.Width, 3) : Div(pw - a.Width, 2);
    const long long gy = pair ? Div(ph - a.Height - b.Height, 3) : Div(ph - a.Height, 2);
    // In portrait the groups run down the page side by side; in landscape they run across it one
    // above the other.
    if (!landscape) {
      if (s.Checked[2 * k]) {
        a.Left = gx, a.Top = yA;
        yA += gHA + a.Height;
      }
      if (pair) {
        b.Left = 2 * gx + a.Width, b.Top = yB;
        yB += gHB + b.Height;
      }
    } else {
      if (s.Checked[2 * k]) {
        a.Left = xA, a.Top = gy;
        xA += gWA + a.Width;
      }
      if (pair) {
        b.Left = xB, b.Top = 2 * gy + a.Height;
        xB += gWB + b.Width;
      }
    }
  }
  SetIconN(s);
}

void SetIconN0(PrintSheet& s, int i) {
  s.Label[i].Left = s.Shape[i].Left;
  // The label sits 9 px above its icon, so its 13 px height overlaps the icon's top by 4 px.
  s.Label[i].Top = s.Shape[i].Top - kLabelIconNHeight + 4;
  s.Label[i].Height = kLabelIconNHeight;
}

void SetIconN(PrintSheet& s) {
  for (int i = 0; i < kSlots; ++i) SetIconN0(s, i);
}

void GetImovN(PrintSheet& s, int button, double x, double y) {
  s.Dragging = false;
  // A release or a move with no button only ends dragging.
  if (button == 0) return;
  for (int i = 0; i < kSlots; ++i) {
    SheetBox& r = s.Shape[i];
    // The first visible shape under the pointer, in slot order, is taken; a press elsewhere leaves
    // Dragging false.
    if (!r.Visible || x < r.Left || x > r.Left + r.Width || y < r.Top || y > r.Top + r.Height) continue;
    // The grabbed shape jumps so that its centre is under the pointer; labels are not moved until
    // MoveShape.
    r.Left = x - r.Width / 2;
    r.Top = y - r.Height / 2;
    s.DragIndex = i;
    s.Dragging = true;
    return;
  }
}

void MoveShape(PrintSheet& s, double x, double y) {
  if (!s.Dragging) return;
  SheetBox& r = s.Shape[s.DragIndex];
  // The half sizes are rounded before halving, so the shape snaps to whole-pixel offsets from the
  // pointer.
  r.Left = x - static_cast<double>(Div(r.Width, 2));
  r.Top = y - static_cast<double>(Div(r.Height, 2));
  SetIconN(s);
  SetIconN0(s, s.DragIndex);
}

ZoomBoxReading ReadZoomBox(const QString& text) {
  ZoomBoxReading r;
  double z = Val(text);
  // Text that is no positive number, e.g. "-5", sets zeroFirst and then clamps to 1, giving text
  // "1" and slider 1.
  if (z <= 0) {
    r.zeroFirst = true;
    z = 0;
  }
  if (z < kPrintZoomMin) z = kPrintZoomMin;
  if (z > kPrintZoomMax) z = kPrintZoomMax;
  r.text = QString::number(z, 'g', 15);
  // E.g. "12.5" keeps its text but the slider takes 12 (half to even); "2500" becomes 2000.
  r.slider = static_cast<int>(RoundHalfEven(z));
  return r;
}

QString ZoomLabelText(int zoom) { return QStringLiteral("Zoom: ") + QString::number(zoom) + QStringLiteral("%"); }

void CheckOpenSlots(PrintSheet& s) {
  Workspace& w = W();
  for (int i = 0; i < kSlots; ++i)
    s.Checked[i] = w.OpenFiles[i].FileName != QLatin1String("Untitled") || w.OpenFiles[i].Changed != 0;
}

namespace {

// Each checked slot's stored image ANDed and its mask ORed onto the sheet at
// its place and zoom, through the two pictures given.
void ComposeOnto(Picture& sheet, const PrintSheet& s, Picture& image, Picture& mask) {
  Workspace& w = W();
  const float z = static_cast<float>(s.Zoom) / 100.0f;
  for (int i = 0; i < kSlots; ++i) {
    if (!s.Checked[i]) continue;
    const int iw = w.IconInfo[i + 1].Width, ih = w.IconInfo[i + 1].Height;
    image.Assign(w.ImageImageTemp[i].Image());
    mask.Assign(w.ImageMaskTemp[i].Image());
    // The pictures are cut to the slot's stored size before stretching, so only the icon area is
    // copied.
    image.SetSize(iw, ih);
    mask.SetSize(iw, ih);
    const int l = static_cast<int>(RoundHalfEven(s.Shape[i].Left));
    const int t = static_cast<int>(RoundHalfEven(s.Shape[i].Top));
    // The destination size is the zoom times the icon size, rounded, e.g. 0.5 x 48 gives 24.
    const int dw = static_cast<int>(RoundHalfEven(z * static_cast<float>(iw)));
    const int dh = static_cast<int>(RoundHalfEven(z * static_cast<float>(ih)));
    // AND with the image and then OR with the mask leaves the white paper around each icon.
    StretchBlt(sheet, l, t, dw, dh, image, 0, 0, iw, ih, SRCAND);
    StretchBlt(sheet, l, t, dw, dh, mask, 0, 0, iw, ih, SRCPAINT);
  }
}

}  // namespace

Picture ComposeSheet(const PrintSheet& s) {
  Workspace& w = W();
  Picture sheet(s.PaperWidth(), s.PaperHeight(), RGB(255, 255, 255));
  ComposeOnto(sheet, s, w.Pic_TempImage, w.Pic_TempMask);
  // The workspace scratch pictures are returned to the current icon's size after being borrowed
  // for composing.
  w.Pic_TempImage.SetSize(w.Icon().Width, w.Icon().Height);
  w.Pic_TempMask.SetSize(w.Icon().Width, w.Icon().Height);
  return sheet;
}

Picture SheetPreview(const PrintSheet& s) {
  Picture sheet(s.PaperWidth(), s.PaperHeight(), RGB(255, 255, 255)), image, mask;
  ComposeOnto(sheet, s, image, mask);
  return sheet;
}

bool ChoosePrintOutput(Printer& printer) {
  // Only a PDF-writing printer needs a file; the dialog is skipped for any other.
  if (!printer.WritesPdf()) return true;
  FileDialogRequest r;
  r.save = true;
  r.title = QString::fromLatin1(kPrintToPdfTitle);
  // The filter uses the description|pattern form of the platform file dialog.
  r.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
  r.defaultExt = QStringLiteral("pdf");
  // The file named last (here or in the set-up dialog), else Icons.pdf in
  // the user's documents folder or home.
  QString proposed = printer.OutputFile();
  if (proposed.isEmpty()) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    proposed = folder + QStringLiteral("/Icons.pdf");
  }
  r.initDir = QFileInfo(proposed).absolutePath();
  r.fileName = proposed;
  const auto chosen = Dialogs::Current().File(r);
  // Cancel or an empty path leaves the printer's output file unchanged.
  if (!chosen || chosen->path.isEmpty()) return false;
  printer.SetOutputFile(chosen->path);
  return true;
}

bool PrintIcon(const PrintSheet& s, Printer& printer) {
  const Picture sheet = ComposeSheet(s);
  const auto px = printer.PrintablePixels();
  // A printer with no printable size fails without drawing or ending a document.
  bool ok = px.has_value();
  if (ok) {
    // The composed sheet is stretched to fill the whole printable page.
    const QRect page(0, 0, static_cast<int>(RoundHalfEven(px->width())), static_cast<int>(RoundHalfEven(px->height())));
    ok = printer.DrawPicture(sheet.Image(), page);
    // A begun document is always ended, so that the printer is free again.
    if (ok) ok = printer.EndDoc();
  }
  // A sheet printed to a file a slot names leaves that slot's pictures in
  // no file.
  if (ok && printer.WritesPdf() && !printer.OutputFile().isEmpty()) SlotsLoseFile(printer.OutputFile(), -1);
  // Every failure shows the same message.
  if (!ok) MsgBox(QString::fromLatin1(kPrintFailed), MsgButtons::Ok, MsgIcon::Exclamation);
  return ok;
}

}  // namespace gly
