/*
 * Turns gradient colour groups into 100-byte records and back, and reads and writes them in the
 * group files of the data folder. A slot's colour is XORed with GroupColorMask, and an off slot is
 * negated. A name ends in the marker and is padded with blanks. ReadGroup and WriteGroup first
 * check that k lies in 0 .. kGroupCount-1, then go through RecordFile at 1-based position 100 k +
 * 1.
 */
#include "gradient/ColourGroups.h"

#include <QFileInfo>

#include "platform/AppFolder.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

const QByteArray kMarker("\\\\\\");

QString GroupPath(const char* file) { return DataFolder() + QStringLiteral("/") + QString::fromLatin1(file); }

}  // namespace

int32_t StoreGroupColour(Rgb colour, bool on) {
  const int32_t masked = static_cast<int32_t>(colour) ^ GroupColorMask;
  // masked is not negative for a colour that fits the mask's width, so the sign alone tells an off
  // slot from an on one.
  return on ? masked : -masked;
}

std::optional<Rgb> GroupColourOf(int32_t stored) {
  // The mask has no sign bit, so XOR keeps the sign: a negated (off) slot is still negative here
  // and gives none.
  const int32_t v = stored ^ GroupColorMask;
  if (v < 0) return std::nullopt;
  return static_cast<Rgb>(v);
}

QByteArray GroupRecordBytes(const GradientGroup& g) {
  // Truncation is on, so a longer name is cut to 68 bytes and a shorter one is padded with blanks.
  // The resize then adds the 32 bytes (8 × 4) for the colours at bytes 68 .. 99.
  QByteArray b = g.GroupName.leftJustified(kGroupNameBytes, ' ', true);
  b.resize(kGroupRecordBytes);
  for (int k = 0; k < 8; ++k) PutLE32(b, kGroupNameBytes + 4 * k, g.StoredColors[k]);
  return b;
}

std::optional<GradientGroup> ParseGroupRecord(const QByteArray& bytes) {
  if (bytes.size() < kGroupRecordBytes) return std::nullopt;
  GradientGroup g;
  // The name is kept raw, with the marker and blanks; GroupNameText strips them.
  g.GroupName = bytes.left(kGroupNameBytes);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  for (int k = 0; k < 8; ++k) g.StoredColors[k] = static_cast<int32_t>(GetLE32(p + kGroupNameBytes + 4 * k));
  return g;
}

QByteArray GroupNameField(const QString& name) {
  // Example: a 70-byte name keeps 65 bytes, and with the 3-byte marker that fills exactly 68. A
  // 10-byte name gives 13 bytes and 55 blanks.
  return (ToAnsi(name).left(kGroupNameKept) + kMarker).leftJustified(kGroupNameBytes, ' ', true);
}

QString GroupNameText(const QByteArray& field) {
  const int end = field.indexOf(kMarker);
  // Without a marker the whole field, trailing blanks included, becomes the text.
  return FromAnsi(end < 0 ? field : field.left(end));
}

QString GroupPrefix(int k) { return QString::number(k + 1) + QStringLiteral(" - "); }

QString GroupShownName(int k, const QString& text) {
  const QString prefix = GroupPrefix(k);
  // Example: for k 0, "1 - Warm" is kept as it is, while "Warm" becomes "1 - Warm".
  return text.startsWith(prefix) ? text : prefix + text;
}

std::optional<GradientGroup> ReadGroup(const char* file, int k) {
  if (k < 0 || k >= kGroupCount) return std::nullopt;
  const QString path = GroupPath(file);
  if (!QFileInfo::exists(path)) return std::nullopt;
  RecordFile f(path);
  // Record k needs (k + 1) × 100 bytes: record 2 needs a file of at least 300.
  if (!f.IsOpen() || f.Length() < static_cast<int64_t>(k + 1) * kGroupRecordBytes) return std::nullopt;
  // RecordFile positions are 1-based, so record 0 starts at position 1 and record 2 at 201.
  return ParseGroupRecord(f.ReadBytes(static_cast<int64_t>(k) * kGroupRecordBytes + 1, kGroupRecordBytes));
}

bool WriteGroup(const char* file, int k, const GradientGroup& g) {
  if (k < 0 || k >= kGroupCount) return false;
  RecordFile f(GroupPath(file));
  return f.IsOpen() && f.WriteBytes(static_cast<int64_t>(k) * kGroupRecordBytes + 1, GroupRecordBytes(g));
}

}  // namespace gly
