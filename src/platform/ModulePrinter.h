#pragma once
// The program's printer: the print module's printer over QPrinter, loaded
// when the printer is first asked anything (the set-up dialog, the paper,
// a print).  Without the module it is no printer: nothing is answered and
// nothing prints.
#include <memory>

#include "platform/Printer.h"

namespace gly {

class ModulePrinter : public Printer {
 public:
  ModulePrinter();
  ~ModulePrinter() override;
  std::optional<int> PaperCode() override;
  std::optional<QSizeF> PrintableMillimetres() override;
  std::optional<QSizeF> PrintablePixels() override;
  bool DrawPicture(const QImage& picture, const QRect& target) override;
  bool EndDoc() override;
  bool WritesPdf() override;
  QString OutputFile() override;
  void SetOutputFile(const QString& path) override;
  bool SetUpDialog(QWidget* parent) override;

  // The module's printer, loaded on the first call; nullptr without it.
  Printer* Loaded();

 private:
  std::unique_ptr<Printer> printer_;
  bool tried_ = false;
};

}  // namespace gly
