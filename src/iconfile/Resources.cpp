/*
 * Finds icon and cursor resources in an MZ executable. The PE or NE reader walks the resource
 * directory into a Table that keeps the group resources, plus the icon and cursor images by
 * numeric id in first-seen order and by (id, language). Every read goes through Bytes, which
 * returns 0 outside the file, and a shared entry budget caps the work. The group directories are
 * then read to hand each named image to the FoundList, and images no group names follow with the
 * group name "0".
 */
#include "iconfile/Resources.h"

#include <QtEndian>
#include <algorithm>
#include <map>
#include <set>

namespace gly {

namespace {

// Resource type ids: single cursor and icon images, and the group directories that list them.
constexpr int kCursor = 1, kIcon = 3, kGroupCursor = 12, kGroupIcon = 14;
// Far more entries than any real resource tree holds; a tree whose
// directories point at each other again and again stops here.
constexpr int kEntryBudget = 200000;

// Bounds-checked little-endian reads over the file; any read that would go past the end yields 0,
// and callers treat that as an absent or empty field.
class Bytes {
 public:
  explicit Bytes(const QByteArray& data) : d_(reinterpret_cast<const uint8_t*>(data.constData())), n_(data.size()) {}
  // Written as len <= n_ - at so that a huge at + len cannot overflow.
  bool Has(qint64 at, qint64 len) const { return at >= 0 && len >= 0 && at <= n_ && len <= n_ - at; }
  uint16_t U16(qint64 at) const { return Has(at, 2) ? qFromLittleEndian<uint16_t>(d_ + at) : 0; }
  uint32_t U32(qint64 at) const { return Has(at, 4) ? qFromLittleEndian<uint32_t>(d_ + at) : 0; }
  uint8_t U8(qint64 at) const { return Has(at, 1) ? d_[at] : 0; }
  qint64 size() const { return n_; }

 private:
  const uint8_t* d_;
  qint64 n_;
};

// One resource: where its bytes lie in the file.
struct Res {
  qint64 offset = 0;
  qint64 length = 0;
  uint32_t language = 0;  // 0 in NE files, which have none
};

struct Group {
  QString name;
  Res data;
  bool cursor = false;
};

struct Table {
  std::vector<Group> groups;
  // Images by id, each id with its language versions in directory order.
  std::map<uint32_t, std::vector<Res>> icons, cursors;
  // The order in which each id first appeared, so ungrouped images are listed in directory order.
  std::vector<uint32_t> iconOrder, cursorOrder;
  // The first version of each id in each language.
  std::map<std::pair<uint32_t, uint32_t>, Res> iconIn, cursorIn;
};

void AddImage(std::map<uint32_t, std::vector<Res>>& map, std::vector<uint32_t>& order,
              std::map<std::pair<uint32_t, uint32_t>, Res>& in, uint32_t id, Res r) {
  // Only a new id is appended to the order; try_emplace keeps the first version in each language,
  // so later duplicates never replace it.
  auto& v = map[id];
  if (v.empty()) order.push_back(id);
  v.push_back(r);
  in.try_emplace({id, r.language}, r);
}

// ---- PE ------------------------------------------------------------------

struct Section {
  uint32_t va, vsize, raw, rawSize;
};

class PeReader {
 public:
  PeReader(const Bytes& b, Table& t) : b_(b), t_(t) {}

  // pe is the file offset of the "PE" signature. The section count is at +6, the optional-header
  // size at +20, and the optional header starts at +24. The data directories sit at +96 for PE32
  // and +112 for PE32+, with their count in the word just before them.
  bool Read(qint64 pe) {
    const int sections = b_.U16(pe + 6);
    const int optSize = b_.U16(pe + 20);
    const qint64 opt = pe + 24;
    if (!b_.Has(opt, optSize) || optSize < 2) return false;
    const uint16_t magic = b_.U16(opt);
    qint64 dirs;
    if (magic == 0x10B) dirs = opt + 96;
    else if (magic == 0x20B) dirs = opt + 112;
    else return false;
    const uint32_t count = b_.U32(dirs - 4);
    // The resource directory is data directory 2, so at least three entries must exist and fit
    // inside the optional header.
    if (count < 3 || dirs + 8 * 3 > opt + optSize) return false;
    const uint32_t rva = b_.U32(dirs + 16);
    if (rva == 0) return false;
    const qint64 table = opt + optSize;
    // Section headers follow the optional header, 40 bytes each.
    if (!b_.Has(table, 40LL * sections)) return false;
    for (int s = 0; s < sections; ++s) {
      const qint64 at = table + 40LL * s;
      // Virtual address at +12, virtual size at +8, raw-data offset at +20 and raw size at +16.
      sections_.push_back({b_.U32(at + 12), b_.U32(at + 8), b_.U32(at + 20), b_.U32(at + 16)});
    }
    // The resource section: the whole tree must lie inside it.
    for (const Section& s : sections_) {
      const uint32_t span = std::max(s.vsize, s.rawSize);
      if (rva >= s.va && rva - s.va < span) {
        // base_ and end_ bound the resource tree in the file. end_ is clipped to the section's raw
        // data and to the file, so a section claiming more bytes than exist is cut short.
        base_ = static_cast<qint64>(s.raw) + (rva - s.va);
        end_ = static_cast<qint64>(s.raw) + std::min(s.rawSize, span);
        end_ = std::min(end_, b_.size());
        if (base_ >= end_) return false;
        Walk();
        return true;
      }
    }
    return false;
  }

 private:
  // Maps an RVA to a file offset only when all len bytes lie in the section's raw data and in the
  // file. For a section at VA 0x1000 with raw data at 0x400, RVA 0x1010 gives 0x410. Any miss
  // gives -1.
  qint64 FileOffset(uint32_t rva, uint32_t len) const {
    for (const Section& s : sections_) {
      const uint32_t span = std::max(s.vsize, s.rawSize);
      if (rva >= s.va && rva - s.va < span) {
        const qint64 off = static_cast<qint64>(s.raw) + (rva - s.va);
        if (rva - s.va > s.rawSize || len > s.rawSize - (rva - s.va) || !b_.Has(off, len)) return -1;
        return off;
      }
    }
    return -1;
  }
  // rel is relative to base_; the whole range must end at or before end_.
  bool InTree(qint64 rel, qint64 len) const { return rel >= 0 && base_ + rel + len <= end_; }

  // A name word with its high bit clear is a number, kept as its low 16 bits. With the high bit
  // set it points to a length-prefixed UTF-16 string in the tree. An unreadable string becomes
  // "0".
  QString Name(uint32_t raw) const {
    if (!(raw & 0x80000000u)) return QString::number(raw & 0xFFFF);
    const qint64 rel = raw & 0x7FFFFFFF;
    if (!InTree(rel, 2)) return QStringLiteral("0");
    const int len = b_.U16(base_ + rel);
    if (!InTree(rel + 2, 2LL * len)) return QStringLiteral("0");
    QString s;
    for (int i = 0; i < len; ++i) s += QChar(b_.U16(base_ + rel + 2 + 2 * i));
    return s;
  }

  // Visits the entries of one directory: (name word, offset word).
  template <typename F>
  void Entries(qint64 rel, F f) {
    if (!InTree(rel, 16)) return;
    // A directory has a 16-byte header holding its named and id entry counts at +12 and +14,
    // followed by 8-byte entries.
    const int n = b_.U16(base_ + rel + 12) + b_.U16(base_ + rel + 14);
    // budget_ is shared by every level, so a tree that keeps looping back stops after kEntryBudget
    // entries in all.
    for (int i = 0; i < n && budget_ > 0; ++i, --budget_) {
      const qint64 e = rel + 16 + 8LL * i;
      if (!InTree(e, 8)) return;
      f(b_.U32(base_ + e), b_.U32(base_ + e + 4));
    }
  }

  void Walk() {
    Entries(0, [&](uint32_t type, uint32_t sub) {
      // At the type level only numeric types that point to a subdirectory are followed.
      if (type & 0x80000000u || !(sub & 0x80000000u)) return;
      if (type != kCursor && type != kIcon && type != kGroupCursor && type != kGroupIcon) return;
      Entries(sub & 0x7FFFFFFF, [&](uint32_t name, uint32_t langs) {
        if (!(langs & 0x80000000u)) return;
        Entries(langs & 0x7FFFFFFF, [&](uint32_t language, uint32_t leaf) {
          if (leaf & 0x80000000u || !InTree(leaf, 16)) return;  // no fourth level
          // A leaf is a data entry whose first two words are the data's RVA and size.
          const uint32_t dataRva = b_.U32(base_ + leaf), size = b_.U32(base_ + leaf + 4);
          const qint64 off = FileOffset(dataRva, size);
          if (off < 0 || size == 0) return;
          const Res r{off, size, language};
          // Groups keep string or numeric names. Images need a numeric id, because group
          // directories refer to them by number.
          if (type == kGroupIcon || type == kGroupCursor) t_.groups.push_back({Name(name), r, type == kGroupCursor});
          else if (!(name & 0x80000000u) && type == kIcon) AddImage(t_.icons, t_.iconOrder, t_.iconIn, name & 0xFFFF, r);
          else if (!(name & 0x80000000u)) AddImage(t_.cursors, t_.cursorOrder, t_.cursorIn, name & 0xFFFF, r);
        });
      });
    });
  }

  const Bytes& b_;
  Table& t_;
  std::vector<Section> sections_;
  qint64 base_ = 0, end_ = 0;
  int budget_ = kEntryBudget;
};

// ---- NE ------------------------------------------------------------------

bool ReadNe(const Bytes& b, qint64 ne, Table& t) {
  // The resource table offset at NE header +0x24 is relative to the NE header. Its first word is
  // an alignment shift: with shift 4, an offset word 0x20 means file offset 0x200, and lengths
  // scale the same way.
  const qint64 rt = ne + b.U16(ne + 0x24);
  if (!b.Has(rt, 2)) return false;
  const int shift = b.U16(rt);
  // The cap keeps each shifted 16-bit value within qint64.
  if (shift > 16) return false;
  qint64 at = rt + 2;
  int budget = kEntryBudget;
  while (b.Has(at, 8) && budget > 0) {
    const uint16_t type = b.U16(at);
    if (type == 0) break;
    const int count = b.U16(at + 2);
    at += 8;
    for (int i = 0; i < count && budget > 0; ++i, --budget, at += 12) {
      // A table cut short still counts as read when something was already found.
      if (!b.Has(at, 12)) return !t.groups.empty() || !t.iconOrder.empty();
      const qint64 off = static_cast<qint64>(b.U16(at)) << shift;
      const qint64 len = static_cast<qint64>(b.U16(at + 2)) << shift;
      const uint16_t id = b.U16(at + 6);
      // Only numeric types, those with the high bit set, are considered.
      if (!(type & 0x8000) || len == 0 || !b.Has(off, len)) continue;
      const int kind = type & 0x7FFF;
      const Res r{off, len};
      if (kind == kGroupIcon || kind == kGroupCursor) {
        QString name = QStringLiteral("0");
        // An id with the high bit set is a number. Otherwise it is an offset from the table to a
        // length-prefixed byte string.
        if (id & 0x8000) {
          name = QString::number(id & 0x7FFF);
        } else if (b.Has(rt + id, 1) && b.Has(rt + id + 1, b.U8(rt + id))) {
          name.clear();
          for (int c = 0; c < b.U8(rt + id); ++c) name += QChar(b.U8(rt + id + 1 + c));
        }
        t.groups.push_back({name, r, kind == kGroupCursor});
      } else if ((id & 0x8000) && kind == kIcon) {
        AddImage(t.icons, t.iconOrder, t.iconIn, id & 0x7FFF, r);
      } else if ((id & 0x8000) && kind == kCursor) {
        AddImage(t.cursors, t.cursorOrder, t.cursorIn, id & 0x7FFF, r);
      }
    }
  }
  return true;
}

// ---- the images ------------------------------------------------------------

void TakeImage(FoundList& list, const QByteArray& data, const Res& r, bool cursor, const QString& group) {
  // A cursor resource starts with two 16-bit hotspot words before the image. The caller already
  // checked that the offset and length lie in the file, so these reads stay inside it.
  qint64 off = r.offset, len = r.length;
  uint16_t hotX = 0, hotY = 0;
  if (cursor) {
    if (len < 4) return;
    hotX = qFromLittleEndian<uint16_t>(data.constData() + off);
    hotY = qFromLittleEndian<uint16_t>(data.constData() + off + 2);
    off += 4;
    len -= 4;
  }
  // When the list hands back no entry, for example once it is full, the image is simply not
  // recorded.
  FoundImage* f = list.Take(off, len);
  if (!f) return;
  f->cursor = cursor;
  f->hotX = hotX;
  f->hotY = hotY;
  f->group = group;
}

}  // namespace

bool ReadResourceIcons(const QByteArray& data, std::vector<FoundImage>& found) {
  found.clear();
  const Bytes b(data);
  // 0x5A4D is "MZ" read as a little-endian word; the new header's offset is at 0x3C.
  if (b.U16(0) != 0x5A4D) return false;  // "MZ"
  const qint64 header = b.U32(0x3C);
  if (!b.Has(header, 64)) return false;
  Table t;
  const uint32_t sig = b.U32(header);
  if (sig == 0x00004550) {  // "PE\0\0"
    PeReader pe(b, t);
    if (!pe.Read(header)) return false;
  } else if ((sig & 0xFFFF) == 0x454E) {  // "NE"
    if (!ReadNe(b, header, t)) return false;
  } else {
    return false;
  }
  // (cursor, id) pairs that some group names, so the final pass skips them.
  std::set<std::pair<bool, uint32_t>> named;
  const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
  FoundList list(data, found);
  // Groups may overlap and name the same images again and again: what is
  // read of them is bounded like the directories, what is listed by the
  // list's limits.
  int budget = kEntryBudget;
  for (const Group& g : t.groups) {
    const Res& r = g.data;
    if (r.length < 6) continue;
    // A group directory has a 6-byte header with its count at +4, then 14-byte entries with the
    // image id at +12. Entry k = 2 starts at 34, and its id is at 46, which needs a length of at
    // least 48.
    const int count = qFromLittleEndian<uint16_t>(d + r.offset + 4);
    for (int k = 0; k < count && budget > 0 && !list.Full(); ++k, --budget) {
      const qint64 e = 6 + 14LL * k;
      if (e + 14 > r.length) break;
      const uint16_t id = qFromLittleEndian<uint16_t>(d + r.offset + e + 12);
      const auto& map = g.cursor ? t.cursors : t.icons;
      const auto it = map.find(id);
      if (it == map.end()) continue;
      named.insert({g.cursor, id});
      // The image in the group's own language, else its first version.
      const auto& in = g.cursor ? t.cursorIn : t.iconIn;
      // The image version in the group's own language is used if there is one, otherwise the id's
      // first version.
      const auto same = in.find({id, r.language});
      TakeImage(list, data, same != in.end() ? same->second : it->second.front(), g.cursor, g.name);
    }
  }
  // An ungrouped id lists every language version it has.
  for (const uint32_t id : t.iconOrder)
    if (!named.count({false, id}))
      for (const Res& r : t.icons[id]) TakeImage(list, data, r, false, QStringLiteral("0"));
  for (const uint32_t id : t.cursorOrder)
    if (!named.count({true, id}))
      for (const Res& r : t.cursors[id]) TakeImage(list, data, r, true, QStringLiteral("0"));
  return !found.empty();
}

}  // namespace gly
