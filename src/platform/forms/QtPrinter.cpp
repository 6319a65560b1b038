/*
 * Implements the printer over one high-resolution QPrinter and one QPainter, both kept for the
 * run. The size queries read the printer's page layout and give nothing while the printer is not
 * valid. The first DrawPicture starts the painter on the printer, so every picture drawn until
 * EndDoc goes into one document, and EndDoc ends that painter. RunPrinterSetupDialog sets up the
 * same kept device, so later drawing uses what was chosen there.
 */
#include "platform/forms/QtPrinter.h"

#include <QPageLayout>
#include <QPrintDialog>

namespace gly {

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {}

std::optional<int> QtPrinter::PaperCode() {
  if (!printer_.isValid()) return std::nullopt;
  return printer_.pageLayout().pageSize().windowsId();
}

std::optional<QSizeF> QtPrinter::PrintableMillimetres() {
  if (!printer_.isValid()) return std::nullopt;
  return printer_.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

std::optional<QSizeF> QtPrinter::PrintablePixels() {
  if (!printer_.isValid()) return std::nullopt;
  return QSizeF(printer_.pageLayout().paintRectPixels(printer_.resolution()).size());
}

bool QtPrinter::DrawPicture(const QImage& picture, const QRect& target) {
  // The painter begins only when it is not already active: the first picture opens the job, and
  // later ones add to it.
  if (!painter_.isActive() && !painter_.begin(&printer_)) return false;
  // No smoothing, so a scaled-up icon keeps hard pixel edges.
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Icon pixels exactly as they are: no JPEG compression in a PDF.
  painter_.setRenderHint(QPainter::LosslessImageRendering, true);
  painter_.drawImage(target, picture);
  return true;
}

bool QtPrinter::EndDoc() {
  if (!painter_.isActive()) return false;
  return painter_.end();
}

bool QtPrinter::WritesPdf() { return printer_.outputFormat() == QPrinter::PdfFormat; }

QString QtPrinter::OutputFile() { return printer_.outputFileName(); }

void QtPrinter::SetOutputFile(const QString& path) { printer_.setOutputFileName(path); }

bool RunPrinterSetupDialog(QWidget* parent) {
  auto* p = dynamic_cast<QtPrinter*>(&Printer::Current());
  // Only a QtPrinter has a QPrinter to set up, so any other installed printer gives false.
  if (!p) return false;
  QPrintDialog d(&p->Device(), parent);
  // Printing to a file is the PDF output, listed beside the queues: the
  // printer of a machine without a print queue.
  d.setOption(QAbstractPrintDialog::PrintToFile, true);
  d.setOption(QAbstractPrintDialog::PrintSelection, false);
  d.setOption(QAbstractPrintDialog::PrintPageRange, false);
  d.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return d.exec() == QDialog::Accepted;
}

}  // namespace gly
