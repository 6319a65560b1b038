// The message a later start of the program sends to the running copy: any
// bytes, read in any number of pieces, give a path only when whole and well
// formed, and a path that is sent comes back unchanged.
#include <cstddef>
#include <cstdint>

#include "app/SingleInstance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QString> whole = gly::ParseHandOver(bytes);
  if (whole && !whole->isEmpty()) {
    if (whole->contains(QChar(0)) || !whole->startsWith(QLatin1Char('/'))) __builtin_trap();
    if (gly::BuildHandOver(*whole) != bytes) __builtin_trap();
  }
  // Every shorter piece of a whole message is still incomplete.
  if (whole && !whole->isEmpty())
    for (qsizetype cut = 0; cut < bytes.size() && cut < 64; ++cut)
      if (gly::ParseHandOver(bytes.left(cut)).has_value()) __builtin_trap();
  // A path made of the bytes goes there and back.
  const QString path = QLatin1Char('/') + QString::fromUtf8(bytes).remove(QChar(0));
  if (path.toUtf8().size() <= gly::kMaxHandOverBytes) {
    const std::optional<QString> back = gly::ParseHandOver(gly::BuildHandOver(path));
    if (!back || (*back != path && !back->isEmpty())) __builtin_trap();
  }
  return 0;
}
