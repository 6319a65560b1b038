#include "platform/modules/QtPrinter.h"

#include <QPageLayout>
#include <QPrintDialog>

namespace gly {

QtPrinter::QtPrinter() = default;

QPrinter& QtPrinter::Device() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

std::optional<int> QtPrinter::PaperCode() {
  if (!Device().isValid()) return std::nullopt;
  return Device().pageLayout().pageSize().windowsId();
}

std::optional<QSizeF> QtPrinter::PrintableMillimetres() {
  if (!Device().isValid()) return std::nullopt;
  return Device().pageLayout().paintRect(QPageLayout::Millimeter).size();
}

std::optional<QSizeF> QtPrinter::PrintablePixels() {
  if (!Device().isValid()) return std::nullopt;
  return QSizeF(Device().pageLayout().paintRectPixels(Device().resolution()).size());
}

bool QtPrinter::DrawPicture(const QImage& picture, const QRect& target) {
  if (!painter_.isActive() && !painter_.begin(&Device())) return false;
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

bool QtPrinter::WritesPdf() { return Device().outputFormat() == QPrinter::PdfFormat; }

QString QtPrinter::OutputFile() { return Device().outputFileName(); }

void QtPrinter::SetOutputFile(const QString& path) { Device().setOutputFileName(path); }

bool QtPrinter::SetUpDialog(QWidget* parent) {
  QPrintDialog d(&Device(), parent);
  // Printing to a file is the PDF output, listed beside the queues: the
  // printer of a machine without a print queue.
  d.setOption(QAbstractPrintDialog::PrintToFile, true);
  d.setOption(QAbstractPrintDialog::PrintSelection, false);
  d.setOption(QAbstractPrintDialog::PrintPageRange, false);
  d.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return d.exec() == QDialog::Accepted;
}

}  // namespace gly

// The print module's one entry: a new printer, owned by the caller.
extern "C" Q_DECL_EXPORT gly::Printer* glyphora_new_printer() { return new gly::QtPrinter; }
