#pragma once
// The printer: one kept for the whole run, so that the printer and paper
// chosen in the set-up dialog stay.  The program installs the print
// module's printer over QPrinter (platform/ModulePrinter, loaded when first
// used; platform/modules/QtPrinter); tests install a stand-in or a
// QtPrinter that writes a PDF file.  With none installed there is no
// printer: every question goes unanswered and nothing prints.
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <optional>

class QWidget;

namespace gly {

class Printer {
 public:
  virtual ~Printer() = default;
  // The paper code (the Windows paper-size number); nothing without a printer.
  virtual std::optional<int> PaperCode() = 0;
  // The printable width and height in millimetres and in printer pixels.
  virtual std::optional<QSizeF> PrintableMillimetres() = 0;
  virtual std::optional<QSizeF> PrintablePixels() = 0;
  // Draws one picture into a rectangle of the page, in printer pixels from
  // the printable area's top-left corner, pixel by pixel without smoothing;
  // the document begins with the first picture.  False: it could not begin.
  virtual bool DrawPicture(const QImage& picture, const QRect& target) = 0;
  // Ends the document, which sends the page.  False when that fails.
  virtual bool EndDoc() = 0;
  // The page goes to a PDF file instead of a print queue: the PDF output is
  // chosen, or there is no queue.  The file is named before each document.
  virtual bool WritesPdf() { return false; }
  virtual QString OutputFile() { return QString(); }
  virtual void SetOutputFile(const QString& path) { (void)path; }
  // The printer set-up dialog (no page range, no selection): the print
  // queues and the PDF output, which asks for its file there; false when
  // cancelled or when there is no printer to set up.
  virtual bool SetUpDialog(QWidget* parent) {
    (void)parent;
    return false;
  }

  static Printer& Current();
  static void Install(Printer* printer);  // not owned; nullptr: no printer
};

class PrinterScope {
 public:
  explicit PrinterScope(Printer& p) { Printer::Install(&p); }
  ~PrinterScope() { Printer::Install(nullptr); }
};

}  // namespace gly
