/*
 * Forwards each Printer call to the printer that Loaded obtains through MadeByModule from the
 * glyphora_print module. When Loaded gives nullptr, each method answers as if there were no
 * printer (nullopt, false, an empty string, or no action), so callers need no separate check.
 */
#include "platform/ModulePrinter.h"

#include "platform/ProgramModule.h"

namespace gly {

ModulePrinter::ModulePrinter() = default;
ModulePrinter::~ModulePrinter() = default;

Printer* ModulePrinter::Loaded() {
  // printer_ and tried_ are handed to MadeByModule together with the module and symbol names.
  return MadeByModule(printer_, tried_, QStringLiteral("glyphora_print"), "glyphora_new_printer");
}

std::optional<int> ModulePrinter::PaperCode() {
  return Loaded() ? printer_->PaperCode() : std::nullopt;
}

std::optional<QSizeF> ModulePrinter::PrintableMillimetres() {
  return Loaded() ? printer_->PrintableMillimetres() : std::nullopt;
}

std::optional<QSizeF> ModulePrinter::PrintablePixels() {
  return Loaded() ? printer_->PrintablePixels() : std::nullopt;
}

bool ModulePrinter::DrawPicture(const QImage& picture, const QRect& target) {
  // The && stops early, so printer_ is dereferenced only after Loaded returned non-null.
  return Loaded() && printer_->DrawPicture(picture, target);
}

bool ModulePrinter::EndDoc() { return Loaded() && printer_->EndDoc(); }

bool ModulePrinter::WritesPdf() { return Loaded() && printer_->WritesPdf(); }

QString ModulePrinter::OutputFile() { return Loaded() ? printer_->OutputFile() : QString(); }

void ModulePrinter::SetOutputFile(const QString& path) {
  if (Loaded()) printer_->SetOutputFile(path);
}

bool ModulePrinter::SetUpDialog(QWidget* parent) { return Loaded() && printer_->SetUpDialog(parent); }

}  // namespace gly
