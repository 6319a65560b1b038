/*
 * Lays out an icon library in memory: a header record with MZ and NE signatures, resource entries,
 * a name list, then a group record and an image for each icon. Append must run for i = 1 to n in
 * order, because the first call writes the header and later images go at the current end; it
 * leaves the resource entries zero. Finish then picks a shift that fits every offset and length in
 * 16 bits and rewrites the header and entries.
 */
#include "iconfile/IconLibraryFormat.h"

#include "platform/RecordFile.h"

namespace gly {

namespace {

constexpr int kNeHeaderAt = 128;
constexpr int kGroupType = 0x800E;
constexpr int kImageType = 0x8003;
constexpr int kResourceFlags = 0x1C30;
constexpr int kEntryBytes = 12;
constexpr int kIconHeaderBytes = 22;
const char kSignature[] = "Writed by Glyphora Manager or Glyphora Editor";
constexpr int kSignatureField = 46;

// 13 gives 16, and 16 stays 16.
int64_t RoundUp8(int64_t v) { return (v + 7) / 8 * 8; }

}  // namespace

QByteArray IclHeaderRecord(int n, int shift) {
  QByteArray h(kIclHeaderBytes, '\0');
  h[0] = 'M';
  h[1] = 'Z';
  PutLE32(h, 60, kNeHeaderAt);
  // The signature is padded with spaces or cut to exactly 46 bytes.
  const QByteArray text = QByteArray(kSignature).leftJustified(kSignatureField, ' ', true);
  h.replace(80, kSignatureField, text);
  h[126] = 'I';
  h[127] = 'M';
  h[kNeHeaderAt] = 'N';
  h[kNeHeaderAt + 1] = 'E';
  PutLE16(h, kNeHeaderAt + 0x22, 0x40);  // segment table
  PutLE16(h, kNeHeaderAt + 0x24, 0x40);  // resource table
  PutLE16(h, kNeHeaderAt + 0x26, 24 * n + 84);  // resident-name table
  h[kNeHeaderAt + 0x36] = 2;                    // Windows
  h[kNeHeaderAt + 0x3E] = 0;                    // expected version 3.0
  h[kNeHeaderAt + 0x3F] = 3;
  PutLE16(h, 192, shift);
  PutLE16(h, 194, kGroupType);
  PutLE16(h, 196, n);
  return h;
}

// n = 1 gives 258, rounded to 264; n = 2 gives 299, rounded to 304.
int IclGroupsStart(int n) { return static_cast<int>(RoundUp8(41 * n + 217)); }

QString IclEntryName(const QString& name) {
  // "@@@Printer12" loses its prefix and becomes "Printer1".
  QString s = name.startsWith(QLatin1String("@@@")) ? name.mid(3) : name;
  return s.left(8);
}

std::optional<int> IclShift(const std::vector<IclTableEntry>& table) {
  // Takes the smallest unit of 1, 2, 4 or 8 bytes under which every offset, and every length
  // rounded up, fits in 16 bits. An offset of 70000 fails with unit 1 and fits with unit 2 as
  // 35000. An empty table gives shift 0.
  for (int s = 0; s <= 3; ++s) {
    const uint64_t unit = 1u << s;
    bool fits = true;
    for (const IclTableEntry& e : table) {
      if (e.groupOffset / unit > 0xFFFF || e.imageOffset / unit > 0xFFFF ||
          (e.groupLength + unit - 1) / unit > 0xFFFF || (e.imageLength + unit - 1) / unit > 0xFFFF)
        fits = false;
    }
    if (fits) return s;
  }
  return std::nullopt;
}

IconLibraryBuilder::IconLibraryBuilder(int n) : n_(n) {}

void IconLibraryBuilder::Put(int64_t at, const QByteArray& data) {
  // Writing past the end grows the buffer with zeros, so any gaps stay zero.
  if (bytes_.size() < at + data.size()) bytes_.resize(at + data.size(), '\0');
  bytes_.replace(at, data.size(), data);
}

void IconLibraryBuilder::Put16(int64_t at, int value) {
  QByteArray b(2, '\0');
  PutLE16(b, 0, value);
  Put(at, b);
}

void IconLibraryBuilder::ResourceEntry(int64_t at, uint32_t offset, uint32_t length, int id) {
  QByteArray e(kEntryBytes, '\0');
  // Only the low 16 bits are kept; Finish passes values that are already shifted down.
  PutLE16(e, 0, static_cast<int>(offset & 0xFFFF));
  PutLE16(e, 2, static_cast<int>(length & 0xFFFF));
  PutLE16(e, 4, kResourceFlags);
  PutLE16(e, 6, 0x8000 + id);
  Put(at, e);
}

std::optional<IclTableEntry> IconLibraryBuilder::Append(int i, const QByteArray& iconFile, QString& name) {
  if (i < 1 || i > n_ || iconFile.size() < kIconHeaderBytes) return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(iconFile.constData());
  // Offset 14 of the 22-byte header is BytesInRes, the image's length.
  const uint32_t length = GetLE32(p + 14);
  if (length == 0 || length > static_cast<uint32_t>(iconFile.size() - kIconHeaderBytes)) return std::nullopt;

  // Shift 0 holds the place until Finish knows the real one.
  if (i == 1) Put(0, IclHeaderRecord(n_, 0));
  const int64_t d = IclGroupsStart(n_);
  IclTableEntry entry;
  entry.groupOffset = static_cast<uint32_t>(d + kIclGroupBytes * (i - 1));
  ResourceEntry(kIclHeaderBytes + kEntryBytes * (i - 1), 0, 0, i);
  if (i == 1) {
    Put16(kIclHeaderBytes + kEntryBytes * n_, kImageType);
    Put16(kIclHeaderBytes + kEntryBytes * n_ + 2, n_);
  }
  // The first image goes after all n group records, and each later one at the current end rounded
  // up to 8.
  entry.imageOffset =
      static_cast<uint32_t>(RoundUp8(i == 1 ? d + kIclGroupBytes * n_ : static_cast<int64_t>(bytes_.size())));
  entry.imageLength = length;
  ResourceEntry(210 + kEntryBytes * n_ + kEntryBytes * (i - 1), 0, 0, i);
  // Writes a zero after the newest image entry; the next Append overwrites it with its own entry.
  Put16(210 + kEntryBytes * n_ + kEntryBytes * i, 0);
  if (i == 1) {
    Put(212 + 24 * n_, QByteArray("\x03ICL", 4));
    namePos_ = 216 + 24 * n_;
  }

  // Each name: a length byte of twice its characters, the characters, and
  // zeros up to that length.
  name = IclEntryName(name);
  const QByteArray chars = ToAnsi(name);
  QByteArray nameEntry(1 + 2 * chars.size(), '\0');
  // "Tool" gives the byte 8, then "Tool" and four zeros: 9 bytes in all.
  nameEntry[0] = static_cast<char>(2 * chars.size());
  nameEntry.replace(1, chars.size(), chars);
  Put(namePos_, nameEntry);
  namePos_ += nameEntry.size();

  // The group record: one icon of the file's size and depth.
  QByteArray group(kIclGroupBytes, '\0');
  PutLE16(group, 2, 1);
  PutLE16(group, 4, 1);
  // These are the width and height bytes of the icon's header; bytes 12 and 13 below are its
  // BitCount, and the resource id sits at 18.
  group[6] = static_cast<char>(p[6]);
  group[7] = static_cast<char>(p[7]);
  PutLE16(group, 10, 1);
  group[12] = static_cast<char>(p[12]);
  group[13] = static_cast<char>(p[13]);
  PutLE32(group, 14, length);
  PutLE16(group, 18, i);
  Put(entry.groupOffset, group);
  Put(entry.imageOffset, iconFile.mid(kIconHeaderBytes, length));
  return entry;
}

bool IconLibraryBuilder::Finish(const std::vector<IclTableEntry>& table) {
  const std::optional<int> shift = IclShift(table);
  if (!shift) return false;
  const int s = *shift;
  const uint32_t unit = 1u << s;
  Put(0, IclHeaderRecord(n_, s));
  for (int k = 1; k <= static_cast<int>(table.size()); ++k) {
    const IclTableEntry& e = table[static_cast<size_t>(k - 1)];
    // Lengths round up to whole units: with shift 1, a 4137-byte image is listed as 2069.
    ResourceEntry(kIclHeaderBytes + kEntryBytes * (k - 1), e.groupOffset >> s, (e.groupLength + unit - 1) >> s, k);
    ResourceEntry(210 + kEntryBytes * n_ + kEntryBytes * (k - 1), e.imageOffset >> s, (e.imageLength + unit - 1) >> s,
                  k);
  }
  Put16(210 + 24 * n_, 0);
  return true;
}

std::optional<QByteArray> BuildIconLibrary(const std::vector<QByteArray>& icons, std::vector<QString> names) {
  const int n = static_cast<int>(icons.size());
  // Missing names become empty strings.
  names.resize(icons.size());
  IconLibraryBuilder b(n);
  std::vector<IclTableEntry> table;
  for (int i = 1; i <= n; ++i) {
    const auto e = b.Append(i, icons[static_cast<size_t>(i - 1)], names[static_cast<size_t>(i - 1)]);
    if (!e) return std::nullopt;
    table.push_back(*e);
  }
  // With no icons nothing was appended, so Finish is skipped.
  if (n > 0 && !b.Finish(table)) return std::nullopt;
  return b.Bytes();
}

}  // namespace gly
