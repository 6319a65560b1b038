/*
 * Finds and names files whose names are raw bytes that do not round-trip through Qt's file-name
 * encoding. IsTextName decodes and re-encodes the bytes and compares the result with the original.
 * EscapedName walks the bytes one UTF-8 sequence at a time, and NamesNotText reads a folder
 * through the C directory calls so that it sees the undecoded bytes.
 */
#include "platform/FileNames.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace gly {

bool IsTextName(const QByteArray& native) { return QFile::encodeName(QFile::decodeName(native)) == native; }

QString EscapedName(const QByteArray& native) {
  QString out;
  qsizetype i = 0;
  while (i < native.size()) {
    const auto lead = static_cast<unsigned char>(native[i]);
    // The lead byte fixes the sequence length: 0xC3 gives 2 and 0xE2 gives 3, while a continuation
    // byte (0x80 to 0xBF) or a byte of 0xF8 and above gives 0 and is escaped alone.
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // One character, kept when it is valid UTF-8 on its own (no overlong
    // form, no surrogate).
    const QByteArray one = length > 0 ? native.mid(i, length) : QByteArray();
    if (one.size() == length && length > 0 && IsTextName(one)) {
      out += QString::fromUtf8(one);
      i += length;
    } else {
      // A stray 0xFF becomes the four characters \xff; only that one byte is consumed, so the next
      // byte is tried as a new lead.
      out += QStringLiteral("\\x%1").arg(lead, 2, 16, QLatin1Char('0'));
      ++i;
    }
  }
  return out;
}

QStringList NamesNotText(const QString& folder) {
  QStringList names;
  QByteArray dir = QFile::encodeName(folder);
  if (!dir.endsWith('/')) dir += '/';
  DIR* d = ::opendir(dir.constData());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray name(e->d_name);
    if (IsTextName(name)) continue;
    struct stat st {};
    // Only regular files are listed; stat follows links, and entries it fails on are skipped.
    if (::stat((dir + name).constData(), &st) == 0 && S_ISREG(st.st_mode)) names << EscapedName(name);
  }
  ::closedir(d);
  return names;
}

}  // namespace gly
