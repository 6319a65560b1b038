/*
 * Holds the gradient tool, text gradient and paint bucket settings in three file-scope records,
 * and loads and saves them through GradientColor.src and TextGradientColor.src in the data folder.
 * SetupGradColor seeds the group files that are missing. It then reads each record, or writes
 * defaults when its file is too short, and tells the paint bucket and the gradient tool. Each save
 * rewrites its own record only. The bucket fields live in the gradient file at
 * kBucketGradientPosition, past the gradient record.
 */
#include "gradient/GradientColor.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "colour/ColourPanel.h"
#include "document/DocumentCalls.h"
#include "document/Workspace.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

// The accessors below hand these out by reference, and ResetGradientRecords puts back their
// defaults.
GradientColorRecord g_gradient;
TextGradientColorRecord g_text;
BucketGradientRecord g_bucket;

QString DataFile(const char* name) { return DataFolder() + QStringLiteral("/") + QString::fromLatin1(name); }

// The 52 leading bytes the two colour records share.
void PutCommon(QByteArray& b, const Checked<Rgb, 8>& colors, const Checked<int16_t, 8>& used, uint8_t fillArea,
               uint8_t style, uint8_t group, uint8_t reserved) {
  // Layout: colours at 0 .. 31, used flags at 32 .. 47, then four single bytes at 48 .. 51;
  // record-specific fields start at 52.
  for (int k = 0; k < 8; ++k) PutLE32(b, 4 * k, colors[k]);
  for (int k = 0; k < 8; ++k) PutLE16(b, 32 + 2 * k, used[k]);
  b[48] = static_cast<char>(fillArea);
  b[49] = static_cast<char>(style);
  b[50] = static_cast<char>(group);
  b[51] = static_cast<char>(reserved);
}

template <typename R>
void GetCommon(const uint8_t* p, R& r) {
  for (int k = 0; k < 8; ++k) r.Colors[k] = static_cast<Rgb>(GetLE32(p + 4 * k));
  for (int k = 0; k < 8; ++k) r.ColorUsed[k] = static_cast<int16_t>(GetLE16(p + 32 + 2 * k));
  r.FillArea = p[48];
  r.Style = p[49];
  r.Group = p[50];
  r.Reserved1 = p[51];
  // Out of range (a damaged file): the defaults, in memory only.
  if (r.FillArea > 100) r.FillArea = 50;
  if (r.Group > 99) r.Group = 0;
}

QByteArray GradientBytes(const GradientColorRecord& g) {
  QByteArray b(kGradientColorBytes, '\0');
  PutCommon(b, g.Colors, g.ColorUsed, g.FillArea, g.Style, g.Group, g.Reserved1);
  PutLE16(b, 52, g.Reserved2);
  PutLE16(b, 54, g.Transpose);
  PutLE16(b, 56, g.DrawSelected);
  return b;
}

QByteArray TextBytes(const TextGradientColorRecord& t) {
  QByteArray b(kTextGradientColorBytes, '\0');
  PutCommon(b, t.Colors, t.ColorUsed, t.FillArea, t.Style, t.Group, t.Reserved1);
  PutLE16(b, 52, t.GradientOn);
  PutLE16(b, 54, t.OffsetX);
  PutLE16(b, 56, t.OffsetY);
  PutLE16(b, 58, t.Angle);
  PutLE16(b, 60, t.SizePercent);
  PutLE16(b, 62, t.Transpose);
  return b;
}

QByteArray BucketBytes(const BucketGradientRecord& k) {
  // Three bytes: FillOn as a 16-bit value at 0, then the direction byte at 2.
  QByteArray b(3, '\0');
  PutLE16(b, 0, k.FillOn);
  b[2] = static_cast<char>(k.Direction);
  return b;
}

int16_t At16(const uint8_t* p, int offset) { return static_cast<int16_t>(GetLE16(p + offset)); }

// The records read from files long enough to hold them.
void ReadGradient(RecordFile& f) {
  // The caller has checked that the file is at least kGradientColorBytes long.
  const QByteArray b = f.ReadBytes(1, kGradientColorBytes);
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  GetCommon(p, g_gradient);
  g_gradient.Reserved2 = At16(p, 52);
  g_gradient.Transpose = At16(p, 54);
  g_gradient.DrawSelected = At16(p, 56);
  const QByteArray k = f.ReadBytes(kBucketGradientPosition, 3);
  const auto* q = reinterpret_cast<const uint8_t*>(k.constData());
  g_bucket.FillOn = static_cast<int16_t>(GetLE16(q));
  // A direction above 7 is read as 0.
  g_bucket.Direction = q[2] > 7 ? 0 : q[2];
}

void ReadText(RecordFile& f) {
  const QByteArray b = f.ReadBytes(1, kTextGradientColorBytes);
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  GetCommon(p, g_text);
  g_text.GradientOn = At16(p, 52);
  g_text.OffsetX = At16(p, 54);
  g_text.OffsetY = At16(p, 56);
  g_text.Angle = At16(p, 58);
  g_text.SizePercent = At16(p, 60);
  g_text.Transpose = At16(p, 62);
  // An angle outside -90 .. 90 becomes 0, and a size outside 0 .. 300 becomes 100.
  if (g_text.Angle < -90 || g_text.Angle > 90) g_text.Angle = 0;
  if (g_text.SizePercent < 0 || g_text.SizePercent > 300) g_text.SizePercent = 100;
}

void CopyIfMissing(const char* from, const char* to) {
  // The copy happens only when the target is missing, so an existing file is never replaced.
  if (QFileInfo::exists(DataFile(to))) return;
  QFile::copy(DataFile(from), DataFile(to));
}

}  // namespace

GradientColorRecord& GradientColor() { return g_gradient; }
TextGradientColorRecord& TextGradientColor() { return g_text; }
BucketGradientRecord& BucketGradient() { return g_bucket; }

int& GradToolPicture() {
  // -1 until SetGradTool meets a drawn style.
  static int picture = -1;
  return picture;
}

void ResetGradientRecords() {
  g_gradient = GradientColorRecord{};
  g_text = TextGradientColorRecord{};
  g_bucket = BucketGradientRecord{};
  GradToolPicture() = -1;
}

void SetupGradColor() {
  const Workspace& w = W();
  RecordFile file(DataFile("GradientColor.src"));
  // Order matters: the factory gradient groups are copied from the user file first, and the two
  // text group files are then seeded from that factory file.
  CopyIfMissing("Zuzarodatg.dat", "Zuzarodatgdef.dat");
  CopyIfMissing("Zuzarodatgdef.dat", "TextGradientColor.dat");
  CopyIfMissing("Zuzarodatgdef.dat", "TextGradientColorDef.dat");
  if (file.IsOpen()) {
    // A file too short for the record gets defaults: the first two colours come from the current
    // colours, and the record and bucket bytes are written. The text record also takes its colours
    // here.
    if (file.Length() >= kGradientColorBytes) {
      ReadGradient(file);
    } else {
      GradientColorRecord& g = g_gradient;
      g.Colors[0] = w.CurrentColors[0];
      g.Colors[1] = w.CurrentColors[1];
      g.ColorUsed[0] = g.ColorUsed[1] = -1;
      g.FillArea = 50;
      g.Style = 21;
      g.Transpose = 0;
      g.DrawSelected = -1;
      TextGradientColorRecord& t = g_text;
      t.Colors[0] = w.CurrentColors[0];
      t.Colors[1] = w.CurrentColors[1];
      t.ColorUsed[0] = t.ColorUsed[1] = -1;
      t.FillArea = 50;
      t.GradientOn = 0;
      g_bucket = BucketGradientRecord{};
      file.WriteBytes(1, GradientBytes(g_gradient));
      file.WriteBytes(kBucketGradientPosition, BucketBytes(g_bucket));
    }
  }
  file.Close();
  // Called after the gradient file is read and closed, so the paint bucket sees the bucket record
  // just loaded.
  SetPaintBucket();
  RecordFile text(DataFile("TextGradientColor.src"));
  if (text.IsOpen()) {
    // The text file follows the same rule: read it when it is long enough, otherwise set defaults
    // in memory and write them.
    if (text.Length() >= kTextGradientColorBytes) {
      ReadText(text);
    } else {
      TextGradientColorRecord& t = g_text;
      t.GradientOn = 0;
      t.Angle = 0;
      t.Group = 0;
      t.FillArea = 50;
      t.Style = 21;
      t.SizePercent = 100;
      t.OffsetX = t.OffsetY = 0;
      text.WriteBytes(1, TextBytes(t));
    }
  }
  SetGradTool();
}

void SetGradTool() {
  const int style = g_gradient.Style;
  if (style < 21 || style > 25) return;
  // Example: Style 23 selects tool picture 2. A style outside 21 .. 25 leaves the picture and the
  // tool as they were.
  GradToolPicture() = style - 21;
  DocCalls().ShowGradTool();
}

void SaveGradientColors() {
  RecordFile f(DataFile("GradientColor.src"));
  if (f.IsOpen()) f.WriteBytes(1, GradientBytes(g_gradient));
}

void SaveTextGradientColors() {
  RecordFile f(DataFile("TextGradientColor.src"));
  if (f.IsOpen()) f.WriteBytes(1, TextBytes(g_text));
}

void SaveBucketGradient() {
  const QString path = DataFile("GradientColor.src");
  // The three bytes at 1-based position p end at byte p + 2, so a file shorter than that is left
  // alone rather than extended.
  if (QFileInfo(path).size() < kBucketGradientPosition + 2) return;
  RecordFile f(path);
  if (f.IsOpen()) f.WriteBytes(kBucketGradientPosition, BucketBytes(g_bucket));
}

}  // namespace gly
