#include "document/SettingsFile.h"

#include "document/ShownSlots.h"
#include "platform/AppFolder.h"

namespace gly {

QString IconFileListPath() { return AppFolder() + "/IconFileList.src"; }

RecordFile& IconFileList() {
  static RecordFile file;
  return file;
}

bool OpenIconFileList() {
  RecordFile& f = IconFileList();
  f.Close();
  // The undo index in it is read back after a crash.
  return f.OpenWhole(IconFileListPath());
}

void CloseIconFileList() {
  IconFileList().Close();
  // The run is over: what its slots showed stays for the next start.
  EndShownSlots(false);
}

std::optional<QByteArray> MarkedFieldBytes(const QString& text, const QString& marker, int width) {
  const QByteArray ansi = ToAnsi(text);
  if (FromAnsi(ansi) != text) return std::nullopt;  // a character the code page does not have
  const QByteArray field = ansi + ToAnsi(marker);
  if (field.size() > width) return std::nullopt;
  if (field.indexOf(ToAnsi(marker)) != ansi.size()) return std::nullopt;  // would read back shorter
  return field;
}

std::optional<QString> TextBeforeMarker(const QByteArray& bytes, const QString& marker) {
  const qsizetype at = bytes.indexOf(ToAnsi(marker));
  if (at < 0) return std::nullopt;
  return FromAnsi(bytes.left(at));
}

std::optional<QString> ReadMarkedField(int64_t pos, int width, const QString& marker) {
  return TextBeforeMarker(IconFileList().ReadBytes(pos, width), marker);
}

std::optional<QString> ReadStoredPath(int64_t pos) {
  std::optional<QString> path = ReadMarkedField(pos, kTextFieldBytes, kFieldMarker);
  if (path && path->contains(QChar(0))) return std::nullopt;
  return path;
}

bool WriteMarkedField(int64_t pos, int width, const QString& text, const QString& marker) {
  const auto field = MarkedFieldBytes(text, marker, width);
  if (!field) {
    IconFileList().WriteSetting(pos, QByteArray(width, ' '));
    return false;
  }
  return IconFileList().WriteSetting(pos, *field);
}

QByteArray ReadUndoMarker() { return IconFileList().ReadBytes(kUndoMarkerPos, 4); }

}  // namespace gly
