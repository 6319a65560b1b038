/*
 * Keeps the program's record files in one of two ways. One is opened in place as a QFile, where
 * each write seeks, writes and flushes at once. The other is read whole into memory, where writes
 * change the buffer and the file is replaced by WriteScratchFile, or by WriteFlushedFile after a
 * setting. Batch counts nested holders in held_ so that writes wait until the last one ends.
 * dirty_ marks bytes not yet written, and result_ keeps the outcome that Close returns and resets.
 * The typed readers and writers build little-endian numbers and fixed-length Windows-1252 text on
 * ReadBytes and WriteBytes.
 */
#include "platform/RecordFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "platform/SafeFile.h"

namespace gly {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where undefined).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

// Each character gives one byte. Characters below 0x80 and from 0xA0 to 0xFF map to themselves.
// Any other character is looked up in the table and becomes 0x80 plus its index, or '?' when the
// table lacks it.
QByteArray ToAnsi(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.append(static_cast<char>(u));
      continue;
    }
    char b = '?';
    for (int i = 0; i < 32; ++i)
      if (kCp1252High[i] == u && u != 0) b = static_cast<char>(0x80 + i);
    // The five bytes Windows-1252 leaves undefined were read as the code
    // points of the same value: they go back as those bytes.
    if (u >= 0x80 && u < 0xA0 && kCp1252High[u - 0x80] == 0) b = static_cast<char>(u);
    out.append(b);
  }
  return out;
}

// Does the inverse of ToAnsi. Bytes 0x80 to 0x9F go through the table, and an empty slot becomes
// the code point of the byte itself, so ToAnsi gives the same byte back.
QString FromAnsi(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    if (b >= 0x80 && b < 0xA0) out.append(QChar(kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : b));
    else out.append(QChar(b));
  }
  return out;
}

// The cut counts converted bytes: "Hello" with length 3 gives "Hel", and with length 7 it gives
// "Hello" followed by two blanks.
QByteArray FixedAnsi(const QString& text, int length) {
  QByteArray b = ToAnsi(text).left(length);
  while (b.size() < length) b.append(' ');
  return b;
}

// The read-write try creates a missing file. The read-only retry is made only for an existing
// file, so a missing file that cannot be made leaves file_ empty and returns false.
bool RecordFile::Open(const QString& path) {
  Close();
  file_ = std::make_unique<QFile>(path);
  if (file_->open(QIODevice::ReadWrite)) return true;
  if (file_->exists() && file_->open(QIODevice::ReadOnly)) return true;
  file_.reset();
  return false;
}

bool RecordFile::OpenWhole(const QString& path) {
  Close();
  // The program's own small file: anything far larger is no file of it.
  constexpr qint64 kMaxBytes = 1 << 20;
  QByteArray bytes;
  const QFileInfo info(path);
  if (info.exists()) {
    // A file that is not regular, or that is over kMaxBytes, fails the open, and the earlier file
    // has already been closed.
    if (!ReadWholeFile(path, bytes, kMaxBytes)) return false;
    // This only decides whether later writes are allowed: the bytes of a read-only file are still
    // kept for reading.
    wholeWritable_ = !IsReadOnlyFile(path);
  } else {
    // Written whole by its first write: a file cut to nothing is a damaged one.
    wholeWritable_ = true;
  }
  whole_ = std::make_unique<QByteArray>(bytes);
  path_ = path;
  return true;
}

WorkingWriteResult RecordFile::WriteWhole() {
  // Cleared only once the bytes are on disk: a failed write goes out again
  // with the next one.
  result_ = flushed_ ? WriteFlushedFile(path_, *whole_) : WriteScratchFile(path_, *whole_);
  // Both flags clear only on success, so a failed setting write keeps flushed_ and goes out
  // flushed again.
  if (result_) dirty_ = flushed_ = false;
  return result_;
}

WorkingWriteResult RecordFile::Batch::End() {
  if (ended_) return f_.result_;
  ended_ = true;
  // Only the outermost batch, with held_ back at 0, writes, and only if a write is waiting. ended_
  // makes the destructor's call after an explicit End do nothing, so held_ drops once per batch.
  if (--f_.held_ == 0 && f_.dirty_ && f_.whole_) return f_.WriteWhole();
  return f_.result_;
}

WorkingWriteResult RecordFile::Close() {
  if (file_) {
    if (file_->isWritable() && !file_->flush()) result_ = WorkingWriteResult::Failed(EIO);
    file_->close();
  }
  file_.reset();
  // Waiting bytes go out before the buffer is dropped. Any failure is returned, then result_ is
  // reset, so the next file opened starts at Ok.
  if (whole_ && dirty_) WriteWhole();
  const WorkingWriteResult result = result_;
  whole_.reset();
  path_.clear();
  dirty_ = flushed_ = false;
  result_ = {};
  return result;
}

// A file kept whole reports its buffer size, including writes not yet on disk. With no file open,
// the length is 0.
int64_t RecordFile::Length() const { return whole_ ? whole_->size() : file_ ? file_->size() : 0; }

QByteArray RecordFile::ReadBytes(int64_t pos, int64_t count) {
  // Always returns max(count, 0) bytes, with zeros where the file has none. For example, with a
  // 10-byte buffer, pos 9 and count 4 copy 2 bytes (clamp(10-8, 0, 4)) and leave two zeros.
  QByteArray out(static_cast<qsizetype>(std::max<int64_t>(count, 0)), '\0');
  if (whole_ && pos >= 1 && count > 0) {
    const int64_t from = pos - 1;
    const int64_t n = std::clamp<int64_t>(whole_->size() - from, 0, count);
    if (n > 0) std::copy_n(whole_->constData() + from, n, out.data());
    return out;
  }
  if (!file_ || pos < 1 || count <= 0) return out;
  if (!file_->seek(pos - 1)) return out;
  const qint64 got = file_->read(out.data(), count);
  // After a short read, or -1, the rest stays zero.
  if (got < count) std::fill(out.begin() + std::max<qint64>(got, 0), out.end(), '\0');
  return out;
}

bool RecordFile::WriteBytes(int64_t pos, const QByteArray& bytes) {
  if (whole_) {
    // The 1 MiB cap matches the limit that OpenWhole reads.
    if (pos < 1 || !wholeWritable_ || pos - 1 + bytes.size() > (int64_t{1} << 20)) return false;
    const int64_t end = pos - 1 + bytes.size();
    // A gap past the end is filled with zeros first, so the replace always falls inside the
    // buffer.
    if (whole_->size() < end) whole_->append(QByteArray(static_cast<qsizetype>(end - whole_->size()), '\0'));
    whole_->replace(static_cast<qsizetype>(pos - 1), bytes.size(), bytes);
    dirty_ = true;
    // Inside a batch, the write counts once the buffer has it. Outside one, the whole file is
    // written now, and that result is returned.
    return held_ > 0 || static_cast<bool>(WriteWhole());
  }
  if (!file_ || pos < 1 || !file_->isWritable()) return false;
  // Writing past the end fills the gap with zeros, as a seek beyond the end does.
  if (!file_->seek(pos - 1)) return false;
  // The bytes are written only once the flush has taken them.
  const bool ok = file_->write(bytes) == bytes.size() && file_->flush();
  // Each write overwrites result_, so WriteResult reflects only the latest write to an open file.
  result_ = ok ? WorkingWriteResult{} : WorkingWriteResult::Failed(EIO);
  return ok;
}

bool RecordFile::WriteSetting(int64_t pos, const QByteArray& bytes) {
  // Set before the write, so that the whole-file write it starts, or the batch end it waits for,
  // uses the flushed writer.
  if (whole_ && wholeWritable_) flushed_ = true;
  return WriteBytes(pos, bytes);
}

uint8_t RecordFile::ReadByte(int64_t pos) { return static_cast<uint8_t>(ReadBytes(pos, 1)[0]); }

int16_t RecordFile::ReadInt16(int64_t pos) {
  const QByteArray b = ReadBytes(pos, 2);
  // The low byte comes first: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1 after the cast.
  return static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(b.constData())));
}

int32_t RecordFile::ReadInt32(int64_t pos) {
  const QByteArray b = ReadBytes(pos, 4);
  return static_cast<int32_t>(GetLE32(reinterpret_cast<const uint8_t*>(b.constData())));
}

QString RecordFile::ReadString(int64_t pos, int length) { return FromAnsi(ReadBytes(pos, length)); }

bool RecordFile::WriteByte(int64_t pos, uint8_t v) { return WriteBytes(pos, QByteArray(1, static_cast<char>(v))); }

bool RecordFile::WriteInt16(int64_t pos, int16_t v) {
  QByteArray b(2, '\0');
  PutLE16(b, 0, v);
  return WriteBytes(pos, b);
}

bool RecordFile::WriteInt32(int64_t pos, int32_t v) {
  QByteArray b(4, '\0');
  PutLE32(b, 0, v);
  return WriteBytes(pos, b);
}

// Always writes exactly length bytes, so a shorter text blanks whatever a longer one left.
bool RecordFile::WriteString(int64_t pos, int length, const QString& text) {
  return WriteBytes(pos, FixedAnsi(text, length));
}

}  // namespace gly
