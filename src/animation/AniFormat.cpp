#include "animation/AniFormat.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "iconfile/IconFormat.h"
#include "iconfile/IconFound.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

// The frame files of one opened animation together may not outgrow this
// (a short "seq " list over a large picture would otherwise fill the disk).
constexpr qint64 kMaxAniFrameBytes = qint64(256) << 20;

bool Fail(QString* why, const char* text) {
  if (why) *why = QString::fromLatin1(text);
  return false;
}

bool TagIs(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Span {
  qint64 at = 0;  // offset of the chunk's data
  qint64 size = 0;
};

struct ChunkWalk {
  const uint8_t* p = nullptr;
  bool haveHeader = false;
  int64_t headerRate = 0;  // the header's jifRate
  std::optional<Span> rate;
  std::optional<Span> seq;
  std::vector<Span> icons;
};

// Walks the chunks in [from, end).  Inside the "fram" list only "icon"
// chunks count; at the top "anih", "rate", "seq " and the "fram" list, any
// other chunk or list is passed over.  A chunk whose size runs past its list
// refuses the file; an odd chunk's pad byte is skipped when it is there.
bool WalkChunks(ChunkWalk& w, qint64 from, qint64 end, bool inFrameList, QString* why) {
  const uint8_t* p = w.p;
  qint64 at = from;
  while (at < end) {
    if (end - at < 8) {
      // Zero bytes after the last chunk are padding; anything else is a
      // chunk cut short.
      for (qint64 i = at; i < end; ++i)
        if (p[i] != 0) return Fail(why, "a chunk runs past its list or the file");
      return true;
    }
    const uint8_t* tag = p + at;
    const qint64 size = GetLE32(p + at + 4);
    const qint64 data = at + 8;
    if (size > end - data) return Fail(why, "a chunk runs past its list or the file");
    if (inFrameList) {
      if (TagIs(tag, "icon")) w.icons.push_back({data, size});
    } else if (TagIs(tag, "anih")) {
      if (!w.haveHeader) {
        if (size != 36 || GetLE32(p + data) != 36) return Fail(why, "the header is not 36 bytes");
        w.haveHeader = true;
        w.headerRate = static_cast<int32_t>(GetLE32(p + data + 28));
      }
    } else if (TagIs(tag, "rate")) {
      if (!w.rate) w.rate = Span{data, size};
    } else if (TagIs(tag, "seq ")) {
      if (!w.seq) w.seq = Span{data, size};
    } else if (TagIs(tag, "LIST") && size >= 4 && TagIs(p + data, "fram")) {
      if (!WalkChunks(w, data + 4, data + size, true, why)) return false;
    }
    at = data + size;
    // A pad byte is 0; a file written without pad bytes goes on with the
    // next tag, which never begins with 0.
    if ((size & 1) && at < end && p[at] == 0) ++at;
  }
  return true;
}

// The first image of the icon directory in an "icon" chunk as a one-image
// icon file carrying the chunk's hot-spot bytes, checked by the icon reader.
// Where the image ends is the rule of every icon file's entries: its own
// header says, inside the chunk.  `picture` is set to the image's own size.
std::optional<QByteArray> FrameFromChunk(const uint8_t* c, qint64 size, QSize& picture, QString* why) {
  if (size < 22) {
    Fail(why, "an icon chunk is shorter than its directory");
    return std::nullopt;
  }
  const int type = GetLE16(c + 2);
  const int count = GetLE16(c + 4);
  if ((type != 1 && type != 2) || count < 1) {
    Fail(why, "an icon chunk holds no icon directory");
    return std::nullopt;
  }
  const QByteArray chunk = QByteArray::fromRawData(reinterpret_cast<const char*>(c), static_cast<qsizetype>(size));
  const qint64 offset = GetLE32(c + 18);
  const ImageProbe image = offset < 22 ? ImageProbe{} : ProbeListedImage(chunk, offset, GetLE32(c + 14));
  if (!image.ok || image.length > kMaxIconFileBytes) {
    Fail(why, "an icon chunk's image lies outside the chunk");
    return std::nullopt;
  }
  QByteArray file(22, '\0');
  PutLE16(file, 2, 1);
  PutLE16(file, 4, 1);
  file[6] = static_cast<char>(c[6]);
  file[7] = static_cast<char>(c[7]);
  file[8] = static_cast<char>(c[8]);
  // A cursor's entry holds its hot spot where an icon's holds planes and
  // bit count: a frame stored as an icon has the hot spot (0, 0).
  if (type == 2) {
    file[10] = static_cast<char>(c[10]);
    file[12] = static_cast<char>(c[12]);
  }
  PutLE32(file, 14, image.length);
  PutLE32(file, 18, 22);
  file.append(chunk.mid(offset, image.length));
  if (!ParseSingleImageIcon(file, why)) return std::nullopt;
  picture = QSize(image.width, image.height);
  return file;
}

void Put32(QByteArray& b, int64_t v) {
  const int at = static_cast<int>(b.size());
  b.resize(at + 4);
  PutLE32(b, at, v);
}

}  // namespace

std::optional<AniContent> ParseAniFile(const QByteArray& file, QString* why) {
  const auto* p = reinterpret_cast<const uint8_t*>(file.constData());
  const qint64 fileSize = file.size();
  if (fileSize < 12 || !TagIs(p, "RIFF") || !TagIs(p + 8, "ACON")) {
    Fail(why, "not a RIFF ACON file");
    return std::nullopt;
  }
  // The RIFF size is trusted only as far as the file goes.
  const qint64 end = std::min<qint64>(8 + qint64(GetLE32(p + 4)), fileSize);
  ChunkWalk w;
  w.p = p;
  if (!WalkChunks(w, 12, end, false, why)) return std::nullopt;
  if (!w.haveHeader) {
    Fail(why, "no header");
    return std::nullopt;
  }
  const qint64 images = static_cast<qint64>(w.icons.size());
  if (images == 0) {
    Fail(why, "no frame");
    return std::nullopt;
  }
  if (images > kMaxAniSteps) {
    Fail(why, "too many frames");
    return std::nullopt;
  }

  // The steps: the "seq " list of 0-based picture indexes, or every picture
  // in file order.
  std::vector<qint64> steps;
  if (w.seq) {
    const qint64 count = w.seq->size / 4;
    if (count > kMaxAniSteps) {
      Fail(why, "too many steps");
      return std::nullopt;
    }
    for (qint64 i = 0; i < count; ++i) {
      const qint64 index = GetLE32(p + w.seq->at + 4 * i);
      if (index >= images) {
        Fail(why, "a step names a frame past the last");
        return std::nullopt;
      }
      steps.push_back(index);
    }
    if (steps.empty()) {
      Fail(why, "no frame");
      return std::nullopt;
    }
  } else {
    for (qint64 i = 0; i < images; ++i) steps.push_back(i);
  }

  AniContent out;
  std::map<qint64, QByteArray> made;
  qint64 total = 0;
  bool oneSize = true;
  for (qint64 index : steps) {
    auto found = made.find(index);
    if (found == made.end()) {
      const Span chunk = w.icons[static_cast<size_t>(index)];
      QSize picture;
      auto frame = FrameFromChunk(p + chunk.at, chunk.size, picture, why);
      if (!frame) return std::nullopt;
      found = made.emplace(index, *frame).first;
      if (GetLE16(p + chunk.at + 4) > 1) out.severalImages = true;
      if (made.size() == 1) out.pictureSize = picture;
      else if (picture != out.pictureSize) oneSize = false;
    }
    total += found->second.size();
    if (total > kMaxAniFrameBytes) {
      Fail(why, "the frames are too large");
      return std::nullopt;
    }
    out.frames.push_back(found->second);
  }
  if (!oneSize) out.pictureSize = QSize();
  const QByteArray& first = out.frames.front();
  out.hotSpotX = static_cast<uint8_t>(first[10]);
  out.hotSpotY = static_cast<uint8_t>(first[12]);

  // One delay per step, as written up to the longest a frame takes (what
  // our builder writes reads back as it was; a longer one stays the
  // slowest we hold).  0 and negative values say nothing: 10.  A step
  // without a "rate" entry plays at the header's rate, as every reader of
  // the format plays it; surplus entries are ignored.
  auto delayOf = [](int64_t v, int16_t otherwise) {
    if (v < 1) return otherwise;
    return static_cast<int16_t>(std::min<int64_t>(v, kMaxFrameDelay));
  };
  const int16_t headerDelay = delayOf(w.headerRate, kDefaultFrameDelay);
  const qint64 rates = w.rate ? w.rate->size / 4 : 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (static_cast<qint64>(i) < rates) {
      const auto v = static_cast<int32_t>(GetLE32(p + w.rate->at + 4 * static_cast<qint64>(i)));
      out.delays.push_back(delayOf(v, kDefaultFrameDelay));
    } else {
      out.delays.push_back(headerDelay);
    }
  }
  return out;
}

QByteArray AniInfoText() {
  QByteArray text("Created or Modified by Glyphora Editor - ");
  text.append(QByteArray(88 - text.size(), ' '));
  return text;
}

QByteArray BuildAniFile(const std::vector<QByteArray>& frameFiles, const std::vector<int16_t>& delays,
                        uint8_t hotSpotX, uint8_t hotSpotY) {
  const int64_t n = static_cast<int64_t>(frameFiles.size());
  QByteArray b;
  b.append("RIFF");
  Put32(b, 0);  // patched at the end
  b.append("ACON");
  // The header first: readers take the INFO list only after it.
  b.append("anih");
  Put32(b, 36);
  Put32(b, 36);  // cbSize
  Put32(b, n);   // cFrames
  Put32(b, n);   // cSteps
  for (int i = 0; i < 4; ++i) Put32(b, 0);  // cx, cy, cBitCount, cPlanes: each frame has its own
  Put32(b, kDefaultFrameDelay);  // jifRate
  Put32(b, 1);                   // flags: icon data, no sequence
  b.append("LIST");
  Put32(b, 100);
  b.append("INFO");
  b.append("IART");
  Put32(b, 88);
  b.append(AniInfoText());
  b.append("rate");
  Put32(b, 4 * n);
  for (int64_t k = 0; k < n; ++k)
    Put32(b, k < static_cast<int64_t>(delays.size()) ? delays[static_cast<size_t>(k)] : kDefaultFrameDelay);
  b.append("LIST");
  const int listSizeAt = static_cast<int>(b.size());
  Put32(b, 0);  // patched at the end
  b.append("fram");
  for (const QByteArray& frame : frameFiles) {
    QByteArray bytes = frame;
    if (bytes.size() >= 13) {
      bytes[2] = 2;  // a cursor
      bytes[10] = static_cast<char>(hotSpotX);
      bytes[12] = static_cast<char>(hotSpotY);
    }
    b.append("icon");
    Put32(b, bytes.size());
    b.append(bytes);
    if (bytes.size() & 1) b.append('\0');
  }
  PutLE32(b, 4, b.size() - 8);
  PutLE32(b, listSizeAt, b.size() - listSizeAt - 4);
  return b;
}

}  // namespace gly
