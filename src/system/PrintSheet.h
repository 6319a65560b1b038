#pragma once
// The print window FormTemp without its widgets: the sheet in the proportions
// of the printer's page with its shadow and paper line, the places of the
// slots' icons on it, dragging, the zoom box, and the printing of the sheet.
// The window (system/forms/FormTemp) shows this state and calls these
// procedures from its handlers.
#include <QString>
#include <QSizeF>
#include <array>

#include "document/Workspace.h"

namespace gly {

class Printer;

// A rectangle of the window in pixels, not rounded: the window rounds when
// it places its controls.
struct SheetBox {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
};

inline constexpr int kPrintZoomMin = 1;
inline constexpr int kPrintZoomMax = 2000;
// The height of a slot label on the sheet.
inline constexpr int kLabelIconNHeight = 13;
inline constexpr Rgb kPaperShadowColour = RGB(10, 10, 90);

struct PrintSheet {
  QString LabelSize = QStringLiteral("Paper Size :");
  SheetBox Paper{88, 32, 287, 384, true};  // PicturePaper
  std::array<SheetBox, 2> Shadow{};        // Shape1(0), Shape1(1)
  std::array<bool, kSlots> Checked{};      // CheckIcon(i)
  std::array<SheetBox, kSlots> Shape{};    // ShapeIcon(i)
  std::array<SheetBox, kSlots> Label{};    // LabelIconN(i): place and visibility
  int Zoom = 100;                          // Slider1's value
  bool Dragging = false;
  int DragIndex = 0;

  // The sheet's size as the window shows it (whole pixels).
  int PaperWidth() const;
  int PaperHeight() const;
};

// The text of a paper code; other codes give the printable width " x " height
// in millimetres.
QString SelectPapaerSize(int code, const QSizeF& millimetres);

// Reads the printer and lays out the sheet, its shadow and its paper line.
// A question the printer does not answer ends it there.
void SetupPaper(PrintSheet& s, Printer& printer);

// Lays out the icons of the checked slots on the sheet (the slots' sizes from
// their records).
void SetIconPos(PrintSheet& s);
// Places the slot labels on their icons' top edges.
void SetIconN(PrintSheet& s);
void SetIconN0(PrintSheet& s, int i);

// Dragging on the sheet: a press (any button; 0 none), a move, a release.
void GetImovN(PrintSheet& s, int button, double x, double y);
void MoveShape(PrintSheet& s, double x, double y);

// The zoom box: what a new text becomes.  When the text's number is 0 or
// below the box first shows "0"; then the number clamped to 1..2000 is
// shown and the slider takes it rounded.
struct ZoomBoxReading {
  bool zeroFirst = false;
  QString text;
  int slider = 100;
};
ZoomBoxReading ReadZoomBox(const QString& text);
// "Zoom: " Z "%".
QString ZoomLabelText(int zoom);

// The opening's check marks: the slots that hold a named or changed icon.
void CheckOpenSlots(PrintSheet& s);

// The sheet composed: white, each checked slot's stored image ANDed and its
// mask ORed onto its place at the zoom (leaves the scratch pictures as the
// printing does).
Picture ComposeSheet(const PrintSheet& s);

// The sheet as the print window shows it: composed as printed, without
// touching the scratch pictures.
Picture SheetPreview(const PrintSheet& s);

// A printer that writes a PDF file asks for the file's name first (a Save
// dialog titled "Print to PDF"); false when the user cancels.  Other
// printers need nothing.
bool ChoosePrintOutput(Printer& printer);
extern const char* const kPrintToPdfTitle;

// Composes the sheet and prints it over the whole printable page.  A printer
// that fails says "The icons could not be printed." and gives false.
bool PrintIcon(const PrintSheet& s, Printer& printer);
extern const char* const kPrintFailed;

}  // namespace gly
