#pragma once
// The printer over one QPrinter kept for the run.
#include <QPainter>
#include <QPrinter>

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

  // The kept QPrinter, for the set-up dialog and for tests (PDF output).
  QPrinter& Device() { return printer_; }

 private:
  QPrinter printer_;
  QPainter painter_;
};

// The printer set-up dialog on the installed QtPrinter (non-native, no page
// range, no selection, no printing to a file); false when cancelled or when
// the installed printer is not a QtPrinter.
bool RunPrinterSetupDialog(QWidget* parent);

}  // namespace gly
