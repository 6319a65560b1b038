// Default palettes, palette files (.pal) and the favourite-colours backups.
#include <QDir>
#include <QFile>

#include "ColourFixture.h"
#include "colour/Palettes.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/RecordFile.h"

namespace gly::test {
namespace {

// A, B and C are three distinct pure colours; D is a dark grey that no palette in these tests
// holds, so a pixel of D shows what happens to a colour outside the palette.
const Rgb A = RGB(200, 0, 0), B = RGB(0, 200, 0), C = RGB(0, 0, 200), D = RGB(9, 9, 9);

// A file that cannot be opened reads as an empty array, so a comparison against expected content
// fails rather than stopping the test.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// ASSERT_TRUE inside a void helper returns only from this helper on failure; the test goes on, and
// its later checks fail on the missing or empty file.
void WriteAll(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}
// Entry k is the signed little-endian 32-bit word at byte 4 * k, with no bounds check: callers
// stay inside the 274 entries, e.g. k = 273 reads bytes 1092..1095, just before the count at 1096.
int32_t Entry(const QByteArray& b, int k) {
  return static_cast<int32_t>(GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + 4 * k));
}

class PalettesTest : public ColourTest {
 protected:
  void SetUp() override {
    ColourTest::SetUp();
    // The scripted dialogs answer every file dialog during the test; TearDown uninstalls them
    // before the fixture, and with it this member, is destroyed.
    Dialogs::Install(&dialogs);
  }
  void TearDown() override {
    Dialogs::Install(nullptr);
    ColourTest::TearDown();
  }
  // Queues one answer for the next file dialog; the calls made without a queued answer are the
  // cancelled dialogs at the end of SixteenColourFileAndBack.
  void Choose(const QString& path) { dialogs.files.push_back(FileDialogResult{path, 1}); }
  // The current slot as a saved (named) icon.
  static void Named() {
    // A name other than Untitled marks the icon as not new, so a loaded palette also remaps a
    // 4-bit icon's pixels, as the loop in LoadingRemapsOldColourKToNewColourK shows.
    W().File().FileName = QStringLiteral("mine.ico");
    W().File().FilePath = QStringLiteral("/x/");
  }
  ScriptedDialogs dialogs;
};

// The palette starts at entry 18, so 16 colours fill entries 18..33 and entry 34 is the kNoColour
// that ends them; the file holds all 274 entries (1096 bytes) plus a 16-bit count, 1098 bytes in
// all.
TEST_F(PalettesTest, SixteenColourFileAndBack) {
  SetSlot(4, Picture(2, 2));
  std::vector<Rgb> sixteen;
  for (int k = 0; k < 16; ++k) sixteen.push_back(kStandardColours[k]);
  SetPalette(sixteen);
  const QString path = Home() + "/sixteen.pal";
  Choose(path);
  SaveGetColorPalette(QStringLiteral("SAVE"), false);

  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  const FileDialogRequest& r = dialogs.fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.title, QStringLiteral("Save Color Palette to file"));
  EXPECT_EQ(r.filter, QStringLiteral("Color Palette(*.pal)|*.pal|All Files(*.*)|*.*"));
  EXPECT_EQ(r.initDir, AppFolder());

  const QByteArray b = ReadAll(path);
  ASSERT_EQ(b.size(), 1098);
  const PaletteRow& row = W().Palette();
  // Entries 0..34 are written as the row holds them, the entries before the palette included.
  for (int k = 0; k <= 34; ++k) EXPECT_EQ(Entry(b, k), row[k]) << k;
  EXPECT_EQ(Entry(b, 34), kNoColour);
  for (int k = 35; k <= 273; ++k) EXPECT_EQ(Entry(b, k), kNoColour) << k;
  EXPECT_EQ(GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + 1096), 16);

  // Back into another slot.
  W().CurIndex = 1;
  SetSlot(4, Picture(2, 2));
  SetPalette({A});
  Choose(path);
  SaveGetColorPalette(QStringLiteral("GET"), false);
  EXPECT_EQ(dialogs.fileRequests.back().title, QStringLiteral("Get Color Palette from file"));
  EXPECT_FALSE(dialogs.fileRequests.back().save);
  EXPECT_EQ(W().Icon().ColorsUsed, 16);
  EXPECT_EQ(PaletteColours(), sixteen);
  // One undo level in all for the save and the load together.
  EXPECT_EQ(undoCalls, (std::vector<QString>{"SAVE"}));
  EXPECT_EQ(W().EditedSinceUndo[1], kTrue);
  EXPECT_EQ(W().File().Changed, kTrue);

  // A cancelled dialog changes nothing.
  SaveGetColorPalette(QStringLiteral("GET"), false);
  SaveGetColorPalette(QStringLiteral("SAVE"), false);
  // A mode that is neither SAVE nor GET takes no undo level either.
  SaveGetColorPalette(QStringLiteral("OTHER"), false);
  EXPECT_EQ(undoCalls.size(), 1u);
}

// An icon without a palette of its own (24 or 32 bits, or 8 bits with no colours counted) writes
// the whole default table of slot 0 with the count 255.
TEST_F(PalettesTest, DefaultPaletteIsSavedWithTheCount255) {
  for (int bits : {24, 32, 8}) {
    SetSlot(bits, Picture(2, 2));
    if (bits == 8) SetPalette({});  // a palette icon with no colours counted
    const QString path = Home() + QStringLiteral("/default%1.pal").arg(bits);
    Choose(path);
    SaveGetColorPalette(QStringLiteral("SAVE"), false);
    const QByteArray b = ReadAll(path);
    ASSERT_EQ(b.size(), 1098) << bits;
    for (int k = 0; k <= 273; ++k) ASSERT_EQ(Entry(b, k), W().PaletteTable[0][k]) << k;
    EXPECT_EQ(GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + 1096), 255);
  }
}

// With 256 colours the file grows to 1100 bytes; the decoder still reads 274 entries and the count
// 256, and loading into a named two-colour icon restores all 256.
TEST_F(PalettesTest, TwoHundredFiftySixColoursMakeThe1100ByteFile) {
  SetSlot(8, Picture(2, 2));
  std::vector<Rgb> all;
  for (int k = 0; k < 256; ++k) all.push_back(k == 0 ? 0 : RGB(k, 255 - k, 7));
  SetPalette(all);
  const QString path = Home() + "/all.pal";
  Choose(path);
  SaveGetColorPalette(QStringLiteral("SAVE"), false);
  const QByteArray b = ReadAll(path);
  ASSERT_EQ(b.size(), 1100);
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  EXPECT_EQ(GetLE16(p + 1096), 256);
  EXPECT_EQ(GetLE16(p + 1098), 0);  // the upper half of the unused entry 274
  const std::optional<PaletteFileData> d = DecodePaletteFile(b);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->count, 256);
  EXPECT_EQ(d->entriesRead, 274);

  SetPalette({A, B});
  Named();
  Choose(path);
  SaveGetColorPalette(QStringLiteral("GET"), false);
  EXPECT_EQ(PaletteColours(), all);
}

// Old palette 0, A, B, C gives A index 1, B 2, C 3; the new file with count 3 holds 0, X, Y, so A
// becomes X, B becomes Y and C, index 3, is kept, while D, in neither palette, and both blacks
// stay.
TEST_F(PalettesTest, LoadingRemapsOldColourKToNewColourK) {
  Picture img(3, 2);
  img.PSet(0, 0, A);
  img.PSet(1, 0, B);
  img.PSet(2, 0, C);
  img.PSet(0, 1, 0);  // transparent: black under a white mask
  img.PSet(1, 1, 0);  // opaque black
  img.PSet(2, 1, D);
  Picture mask(3, 2, 0);
  mask.PSet(0, 1, RGB(255, 255, 255));
  const Rgb X = RGB(10, 20, 30), Y = RGB(40, 50, 60), Z = RGB(70, 80, 90);
  // The new file: black, X, Y, Z with the count 3.
  PaletteRow newRow{};
  // Every entry is black rather than kNoColour, so only the count 3 ends the colours and Z at
  // entry 21 is left out.
  for (int e = 0; e < kPaletteEntries; ++e) newRow[e] = 0;
  newRow[18] = 0;
  newRow[19] = X;
  newRow[20] = Y;
  newRow[21] = Z;
  const QString path = Home() + "/new.pal";
  WriteAll(path, EncodePaletteFile(newRow, 3));

  SetSlot(4, img, &mask);
  SetPalette({0, A, B, C});
  Named();
  Choose(path);
  SaveGetColorPalette(QStringLiteral("GET"), false);
  const Workspace& w = W();
  EXPECT_EQ(w.Icon().ColorsUsed, 3);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), X);
  EXPECT_EQ(w.Pic_Image.Point(1, 0), Y);
  EXPECT_EQ(w.Pic_Image.Point(2, 0), C);  // colour 3 lies beyond the new count
  EXPECT_EQ(w.Pic_Image.Point(0, 1), 0);
  EXPECT_EQ(w.Pic_Image.Point(1, 1), 0);  // black is colour 0 in both
  EXPECT_EQ(w.Pic_Image.Point(2, 1), D);
  // The remapped image is also stored back into the slot and drawn once.
  EXPECT_TRUE(w.ImageImageTemp[0] == w.Pic_Image);
  EXPECT_EQ(redraws, 1);

  // An untouched new icon, a 24-bit and a monochrome icon take the table and
  // the count only.
  for (int bits : {4, 24, 1}) {
    SetSlot(bits, img, &mask);
    SetPalette({0, A, B, C});
    // The 4-bit case stays Untitled and unchanged, an untouched new icon; the other depths are
    // named, so only their depth keeps the pixels as they were.
    W().File().FileName = QStringLiteral("Untitled");
    W().File().Changed = 0;
    if (bits != 4) Named();
    Choose(path);
    SaveGetColorPalette(QStringLiteral("GET"), false);
    EXPECT_EQ(W().Pic_Image.Point(0, 0), A) << bits;
    EXPECT_EQ(W().Palette()[19], X);
    // A 1-bit icon holds at most two colours, so the count 3 is clamped to 2.
    EXPECT_EQ(W().Icon().ColorsUsed, bits == 1 ? 2 : 3);
  }
}

TEST_F(PalettesTest, MalformedFilesAreRefusedAndChangeNothing) {
  PaletteRow row{};
  // Entries 18..37 hold 20 greys with the count 20, which an 8-bit slot can take, so the good file
  // loads.
  for (int k = 0; k < 20; ++k) row[18 + k] = RGB(k, k, k);
  const QByteArray good = EncodePaletteFile(row, 20);
  QByteArray badEntry = good;
  // Entry 20 lies among the 20 colours; entry 100 lies far beyond them.
  PutLE32(badEntry, 4 * 20, 0x7F000000);
  QByteArray badEntryAfterEnd = good;
  PutLE32(badEntryAfterEnd, 4 * 100, 0x7F000000);  // after the first -1: not read
  struct Case {
    const char* what;
    QByteArray bytes;
    bool refused;
  };
  // Any size other than 1098 is refused here: 1000 bytes cut the table, 1096 bytes lack the count,
  // 1101 bytes are three too many.
  const Case cases[] = {
      {"empty", QByteArray(), true},
      {"truncated", good.left(1000), true},
      {"count cut off", good.left(1096), true},
      {"one byte too many", good + QByteArray(3, '\0'), true},
      {"an entry that is no colour", badEntry, true},
      {"garbage after the end", badEntryAfterEnd, false},
      {"the good file", good, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetSlot(8, Picture(2, 2, A));
    SetPalette({0, A});
    Named();
    // Cleared per case so that each check sees only this case's prompts and undo levels.
    prompter.shown.clear();
    undoCalls.clear();
    const QString path = Home() + "/case.pal";
    WriteAll(path, c.bytes);
    Choose(path);
    SaveGetColorPalette(QStringLiteral("GET"), false);
    // A refused file shows one exclamation message and leaves both the palette 0, A and the undo
    // history untouched.
    if (c.refused) {
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, QStringLiteral("The file is not compatible with Glyphora Editor."));
      EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(PaletteColours(), (std::vector<Rgb>{0, A}));
      EXPECT_TRUE(undoCalls.empty());
    } else {
      EXPECT_TRUE(prompter.shown.empty());
      EXPECT_EQ(W().Icon().ColorsUsed, 20);
    }
  }
}

TEST_F(PalettesTest, CountIsClampedToTheDepthAndTheColoursPresent) {
  struct Case {
    int bits;
    int colours;        // colours before the first empty entry
    int32_t count;      // the count field
    int32_t usedBefore;
    int32_t expected;
  };
  // For 8 bits, 40 colours and count 300, the count is cut to the 256 the table holds, then to the
  // 40 colours before the empty entry; a count of 0 keeps the old 16 but cut to 5, a negative
  // count keeps the old 3 whole.
  const Case cases[] = {
      {4, 40, 40, 3, 16},    // more than a 4-bit icon holds
      {1, 40, 40, 2, 2},
      {8, 40, 300, 3, 40},   // above the table: clamped, then to the colours present
      {8, 5, 20, 3, 5},      // an empty entry inside the count
      {8, 5, 0, 16, 5},      // no count: the old count, but not over the empty entry
      {8, 5, -7, 3, 3},
      {24, 40, 40, 1 << 24, 40},
  };
  for (const Case& c : cases) {
    PaletteFileData d;
    // Entries 0..17 are black, the colours start at 18 and the first kNoColour after them is the
    // empty entry; entriesRead counts through it, e.g. 5 colours give 18 + 5 + 1 = 24.
    d.entries.fill(kNoColour);
    for (int k = 0; k < 18; ++k) d.entries[static_cast<size_t>(k)] = 0;
    for (int k = 0; k < c.colours; ++k) d.entries[static_cast<size_t>(18 + k)] = RGB(k, 1, 1);
    d.entriesRead = 18 + c.colours + 1;
    d.count = c.count;
    PaletteRow target{};
    // Distinct old values make kept entries recognisable: entry 18 + k starts as RGB(0, k, 2).
    for (int k = 0; k < 256; ++k) target[18 + k] = RGB(0, k, 2);
    int32_t used = c.usedBefore;
    ApplyPaletteFile(d, target, used, c.bits);
    EXPECT_EQ(used, c.expected) << c.bits << " " << c.colours << " " << c.count;
    for (int k = 0; k < std::min<int32_t>(used, 256); ++k) EXPECT_NE(target[18 + k], kNoColour);
    // The entry one past the empty one keeps its old value, so nothing from the file was copied
    // there.
    EXPECT_EQ(target[18 + c.colours + 1], RGB(0, c.colours + 1, 2));  // after the empty entry: kept
  }
}

// A first save writes the favourites without asking; once they exist, a save offers to back up the
// old ones first.
TEST_F(PalettesTest, FavouriteBackups) {
  const QString fav = FavoriteColorsPath();
  const QString dir = AppFolder();
  SetSlot(4, Picture(2, 2));
  SetPalette({0, A});

  // No favourites yet: nothing asked.
  SaveGetColorPalette(QStringLiteral("SAVE"), true);
  EXPECT_TRUE(prompter.shown.empty());
  ASSERT_TRUE(QFile::exists(fav));
  const QByteArray first = ReadAll(fav);

  // 001 and 002 taken: the backup becomes 003.
  WriteAll(dir + "/favocolor_001.pal", "x");
  WriteAll(dir + "/favocolor_002.pal", "x");
  SetPalette({0, B});
  prompter.answers = {MsgResult::Yes};
  SaveGetColorPalette(QStringLiteral("SAVE"), true);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text,
            QStringLiteral("Favorite Colors exist.\r\rDo you want to save the old Favorite Colors to a PAL file?"));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompter.shown[1].text, "Old Favorite Colors has been saved to " + dir + "/favocolor_003.pal");
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Information);
  EXPECT_EQ(ReadAll(dir + "/favocolor_003.pal"), first);
  // Palette 0, B puts B in entry 19, one past black at 18.
  EXPECT_EQ(Entry(ReadAll(fav), 19), B);

  // No deletes the old favourites.
  prompter.shown.clear();
  // Answering No deletes the old favourites and writes no backup, and the call still returns true.
  prompter.answers = {MsgResult::No};
  EXPECT_TRUE(BackupFavoriteColors());
  EXPECT_FALSE(QFile::exists(fav));
  EXPECT_FALSE(QFile::exists(dir + "/favocolor_004.pal"));
}

// With every name from 001 to 999 taken the backup fails, and the old favourites are kept rather
// than overwritten.
TEST_F(PalettesTest, AllBackupNamesTakenKeepsTheOldFavourites) {
  const QString dir = AppFolder();
  // The numbers are padded to three digits with leading zeros.
  for (int n = 1; n <= 999; ++n) WriteAll(dir + QStringLiteral("/favocolor_%1.pal").arg(n, 3, 10, QLatin1Char('0')), "x");
  const QByteArray old = QByteArray(1098, '\x11');
  WriteAll(FavoriteColorsPath(), old);
  SetSlot(4, Picture(2, 2));
  SetPalette({0, A});
  prompter.answers = {MsgResult::Yes};
  SaveGetColorPalette(QStringLiteral("SAVE"), true);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Exclamation);
  EXPECT_EQ(prompter.shown[1].text, QStringLiteral("The old Favorite Colors could not be saved to a PAL file.\r\r"
                                                   "They have been kept and not replaced."));
  EXPECT_EQ(ReadAll(FavoriteColorsPath()), old);
  EXPECT_EQ(ReadAll(dir + "/favocolor_999.pal"), QByteArray("x"));
}

// Entries 2..17 and 18..33 take the 16 standard colours whatever the file holds; entries from 34
// on come from the tab file, one 32-bit colour each.
TEST_F(PalettesTest, DefaultPalettesFromDuzodeTab) {
  // Six colours at position 3000, the rest of the file missing.
  QByteArray tab(2999, '\0');
  // Colours i = 0..5 land in entries 34..39, e.g. i = 5 gives RGB(200, 7, 9) at entry 39.
  for (int i = 0; i < 6; ++i) {
    QByteArray v(4, '\0');
    PutLE32(v, 0, RGB(i * 40, 7, 9));
    tab += v;
  }
  WriteAll(SystemFolder() + "/Duzode.tab", tab);
  ResetWorkspace();
  InitSlots();
  InitDefaultPalettes();
  const Workspace& w = W();
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(w.PaletteTable[0][2 + k], kStandardColours[k]);
    EXPECT_EQ(w.PaletteTable[0][18 + k], kStandardColours[k]);
  }
  EXPECT_EQ(w.PaletteTable[0][34], RGB(0, 7, 9));
  EXPECT_EQ(w.PaletteTable[0][39], RGB(200, 7, 9));
  EXPECT_EQ(w.PaletteTable[0][40], 0);  // not in the file: black
  EXPECT_EQ(w.PaletteTable[0][273], 0);
  // Slots 1..10 match slot 0, checked on every 17th entry: 2, 19, ..., 257.
  for (int s = 1; s <= 10; ++s)
    for (int e = 2; e <= 273; e += 17) EXPECT_EQ(w.PaletteTable[s][e], w.PaletteTable[0][e]);

  // The shipped file gives 240 colours, none of them empty.
  QFile::remove(SystemFolder() + "/Duzode.tab");
  CopyShippedData(AppFolder());
  InitDefaultPalettes();
  // Entries 34..273 are the 240 colours read from the shipped file.
  for (int e = 34; e <= 273; ++e) EXPECT_NE(w.PaletteTable[0][e], kNoColour);
  EXPECT_NE(w.PaletteTable[0][273], 0);
}

}  // namespace
}  // namespace gly::test
