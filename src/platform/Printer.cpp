/*
 * Keeps the one installed printer, not owned, and falls back to a printer that answers nothing and
 * prints nothing, so Current() always returns an object to call.
 */
#include "platform/Printer.h"

namespace gly {

namespace {
class NoPrinter : public Printer {
 public:
  std::optional<int> PaperCode() override { return std::nullopt; }
  std::optional<QSizeF> PrintableMillimetres() override { return std::nullopt; }
  std::optional<QSizeF> PrintablePixels() override { return std::nullopt; }
  // False here tells callers the document could not begin.
  bool DrawPicture(const QImage&, const QRect&) override { return false; }
  bool EndDoc() override { return false; }
};
NoPrinter g_none;
Printer* g_printer = nullptr;
}  // namespace

Printer& Printer::Current() { return g_printer ? *g_printer : g_none; }
void Printer::Install(Printer* printer) { g_printer = printer; }

}  // namespace gly
