#pragma once
// The icon library (.icl): a 16-bit Windows module ("MZ" stub, "NE" header)
// without code, holding one icon-group and one icon-image resource per icon
// and a resident-name table with the icons' names.  Built in memory one icon
// at a time; the resource table gets its offsets and lengths when the last
// icon is in.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace gly {

// A library may not grow beyond this (8 x 65536 bytes).
constexpr int64_t kIconLibraryLimit = 524288;
// The first record of the file: the stub and the NE header up to the first
// resource entry.
constexpr int kIclHeaderBytes = 202;
constexpr int kIclGroupBytes = 32;

// Where an icon's group record and image lie (bytes from the start).
struct IclTableEntry {
  uint32_t groupOffset = 0;
  uint32_t groupLength = kIclGroupBytes;
  uint32_t imageOffset = 0;
  uint32_t imageLength = 0;
};

// The 202-byte header record of a library of n icons with alignment shift s.
QByteArray IclHeaderRecord(int n, int shift);
// Where the group records begin: the smallest multiple of 8 at or above
// 41n + 217 (the names' area ends there).
int IclGroupsStart(int n);
// The name an icon is listed under: without a leading "@@@", at most its
// first 8 characters.
QString IclEntryName(const QString& name);
// The smallest alignment shift (0 to 3) at which every offset and every
// length, rounded up to whole units, fits 16 bits; nullopt when none does.
std::optional<int> IclShift(const std::vector<IclTableEntry>& table);

// A library of n icons being built.
class IconLibraryBuilder {
 public:
  explicit IconLibraryBuilder(int n);
  // Appends icon i (1 to n) from the bytes of a one-image icon file, listed
  // under name (shortened in the caller's variable).  nullopt, with nothing
  // appended, when the file does not hold the image its entry announces.
  std::optional<IclTableEntry> Append(int i, const QByteArray& iconFile, QString& name);
  // Writes the final header (with its shift) and every resource entry from
  // the table; false when no shift fits.
  bool Finish(const std::vector<IclTableEntry>& table);
  const QByteArray& Bytes() const { return bytes_; }

 private:
  void Put(int64_t at, const QByteArray& data);
  void Put16(int64_t at, int value);
  void ResourceEntry(int64_t at, uint32_t offset, uint32_t length, int id);
  int n_;
  int64_t namePos_ = 0;
  QByteArray bytes_;
};

// A whole library from one-image icon files and their names (as Save as
// writes it); nullopt when an icon holds no image or no shift fits.  The
// size limit is the caller's.
std::optional<QByteArray> BuildIconLibrary(const std::vector<QByteArray>& icons, std::vector<QString> names);

}  // namespace gly
