// Fuzz target: the reader of the update page the Live Update dialog fetches.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "system/UpdateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const gly::UpdatePage page = gly::ReadUpdatePage(text);
  // The code comes from at most 8 characters.
  if (page.code < 0 || page.code > 99999999) __builtin_trap();
  if (page.notes.contains(QLatin1Char('/'))) __builtin_trap();
  (void)gly::IsNewerRelease(page.code, QStringLiteral("v6.10"), 120518);
  (void)gly::ReleaseVersionText(page.code);
  return 0;
}
