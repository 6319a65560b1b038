#pragma once
// RecordFile: a file read and written at explicit 1-based byte positions,
// the way every settings and state file of the program is kept.
//
// Numbers are little-endian; booleans are 16-bit -1 (True) or 0 (False);
// fixed-length strings are Windows-1252, blank-padded, counted in bytes.
// Reads past the end give zeros.  Opening creates a missing file but never
// truncates an existing one, and every write is flushed at once so that the
// state survives a crash.  Every write says whether it reached the file.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/WorkingFile.h"

namespace gly {

class RecordFile {
 public:
  RecordFile() = default;
  explicit RecordFile(const QString& path) { Open(path); }
  ~RecordFile() { Close(); }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens for reading and writing (creating the file when missing); false
  // when it cannot be opened at all.  A read-only file is opened for reading.
  bool Open(const QString& path);
  // The same for a file that is read back after a crash: it is read once
  // and kept whole, and every write replaces it by a new file put in its
  // place (WriteScratchFile), so that a kill leaves the old or the new file.
  // A missing file is made by the first write (never left empty).
  // A write that fails stays waiting and goes out with the next one.
  bool OpenWhole(const QString& path);
  // What was still waiting is written first: the result says whether it was.
  WorkingWriteResult Close();
  // A file kept whole that cannot be read as it is (cut short) is taken for
  // missing: it has no bytes from now on, and the next write replaces it.
  void StartEmpty() {
    if (whole_) whole_->clear();
  }
  bool IsOpen() const { return (file_ && file_->isOpen()) || whole_; }
  QString Path() const { return whole_ ? path_ : file_ ? file_->fileName() : QString(); }

  // While one lives, the writes to a file kept whole wait and go out
  // together when the last one ends: records that belong together are
  // replaced at once.  Their writes only take the bytes; End says whether
  // they reached the file (the file's WriteResult too, after the end).
  class Batch {
   public:
    explicit Batch(RecordFile& f) : f_(f) { ++f_.held_; }
    ~Batch() { End(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends the batch now (once): the waiting writes go out when it was the
    // last one; a batch inside another reports what the file had so far.
    WorkingWriteResult End();

   private:
    RecordFile& f_;
    bool ended_ = false;
  };
  // The result of the last write that went to the file (Ok when it is whole
  // on disk with every write so far).
  WorkingWriteResult WriteResult() const { return result_; }
  int64_t Length() const;  // LOF

  QByteArray ReadBytes(int64_t pos, int64_t count);
  bool WriteBytes(int64_t pos, const QByteArray& bytes);
  // The same for a setting: a file kept whole goes out (with this write and
  // the writes waiting with it) flushed to the disk before it replaces the
  // old one (WriteFlushedFile).
  bool WriteSetting(int64_t pos, const QByteArray& bytes);

  uint8_t ReadByte(int64_t pos);
  int16_t ReadInt16(int64_t pos);
  int32_t ReadInt32(int64_t pos);
  bool ReadBool(int64_t pos) { return ReadInt16(pos) != 0; }
  QString ReadString(int64_t pos, int length);

  bool WriteByte(int64_t pos, uint8_t v);
  bool WriteInt16(int64_t pos, int16_t v);
  bool WriteInt32(int64_t pos, int32_t v);
  bool WriteBool(int64_t pos, bool v) { return WriteInt16(pos, v ? -1 : 0); }
  // Writes exactly `length` bytes: the text cut or padded with blanks.
  bool WriteString(int64_t pos, int length, const QString& text);

 private:
  WorkingWriteResult WriteWhole();

  std::unique_ptr<QFile> file_;
  // A file kept whole: its bytes, its path, whether it may be written.
  std::unique_ptr<QByteArray> whole_;
  QString path_;
  bool wholeWritable_ = false;
  int held_ = 0;
  bool dirty_ = false;
  bool flushed_ = false;  // the waiting writes hold a setting
  WorkingWriteResult result_;
};

// Windows-1252 text conversion (the ANSI code page of the files).
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
// A fixed-length ANSI field: cut or blank-padded to exactly `length` bytes.
QByteArray FixedAnsi(const QString& text, int length);

// Little-endian helpers for building and parsing byte buffers.
inline void PutLE16(QByteArray& b, int at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void PutLE32(QByteArray& b, int at, int64_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline int GetLE16(const uint8_t* p) { return p[0] | (p[1] << 8); }
inline uint32_t GetLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace gly
