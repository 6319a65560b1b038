#pragma once
// The printer over one QPrinter kept for the run: the system's default print
// queue where there is one, else the PDF output.  Built into the print
// module, which the program loads when it first prints (platform/
// ModulePrinter), and into the tests.
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/Printer.h"

namespace gly {

class QtPrinter : public Printer {
 public:
  QtPrinter();
  std::optional<int> PaperCode() override;
  std::optional<QSizeF> PrintableMillimetres() override;
  std::optional<QSizeF> PrintablePixels() override;
  bool DrawPicture(const QImage& picture, const QRect& target) override;
  bool EndDoc() override;
  bool WritesPdf() override;
  QString OutputFile() override;
  void SetOutputFile(const QString& path) override;
  bool SetUpDialog(QWidget* parent) override;

  // The kept QPrinter, for the set-up dialog and for tests (PDF output).
  // It is made when first asked for: making it reads the print system's
  // queues, which the start of the program does not need.
  QPrinter& Device();

 private:
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
};

}  // namespace gly
