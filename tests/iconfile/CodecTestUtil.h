#pragma once
// Helpers of the codec tests: files, chunk lists, a reference PNG encoder
// with chosen row filters, and the outside readers (Pillow, gdk-pixbuf,
// ImageMagick) run through a small Python script.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "iconfile/Memory.h"

namespace gly::test {

ByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const ByteArray& bytes);
ByteArray RandomBytes(size_t n, uint32_t seed);

struct PngChunk {
  std::string type;
  ByteArray data;
  uint32_t crc = 0;
  bool crcOk = false;
};
// The chunks of a PNG stream after its signature (empty on malformed input).
std::vector<PngChunk> PngChunks(const ByteArray& png);

// A PNG stream of 8-bit samples (`samples`: all samples of each pixel,
// interleaved, rows top to bottom) whose rows use the given filter types in
// turn (row r takes filters[r % size]; with Adam7 the counter runs over all
// pass rows).  Extra chunks go between IHDR and IDAT.
ByteArray EncodeFilteredPng(int w, int h, int colorType, const ByteArray& samples, const std::vector<int>& filters,
                            bool adam7, const std::vector<std::pair<std::string, ByteArray>>& extra = {},
                            int idatPiece = 1 << 30);
// A chunk as bytes: length, type, data, CRC.
ByteArray PngChunkBytes(const std::string& type, const ByteArray& data);

// Decoded pixels as one RGBA byte string per file, read by an outside reader:
// "pil" (Pillow), "pixbuf" (gdk-pixbuf).  Width and height come back too.
struct DecodedImage {
  int width = 0, height = 0;
  ByteArray rgba;
  std::string error;
};
std::map<QString, DecodedImage> DecodeOutside(const QString& reader, const QStringList& files);
// Runs a Python program with the system's interpreter (Pillow, gi); returns
// its exit code, its output in `out`.
int RunPython(const QString& program, const QStringList& args, QString* out);
// A Python program after the small PNG encoder's pieces: chunk(type, data),
// paeth(a, b, c) and filt(type, row, prev, bpp).
QString WithPngPythonHelpers(const char* program);

}  // namespace gly::test
