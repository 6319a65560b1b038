/*
 * Holds the palette arithmetic of palette icons, all of it working on the current slot's palette
 * row. AddPaletteColor appends a colour unless it is already in the row, and records the entry in
 * PickedEntry. ClassifyPalette files each used colour into red, green and blue groups by its
 * largest channel; a colour that ties two or three channels goes into each group it ties.
 * SortPalette rewrites the row from those groups. FindNearestInGroup searches one or two groups
 * for the colour closest by ColorDistance.
 */
#include "colour/ColourValues.h"

#include <cstdlib>
#include <vector>

#include "document/SharedProcs.h"

namespace gly {

namespace {
// Reached through PickedEntry(); the run reset puts it back to 0.
int16_t g_pickedEntry = 0;

// Every palette read and write here is guarded by this, so entries outside 0..kPaletteEntries-1
// are skipped rather than indexed.
bool InPalette(int entry) { return entry >= 0 && entry < kPaletteEntries; }
}  // namespace

int16_t& PickedEntry() { return g_pickedEntry; }

int32_t ColorDistance(int r1, int g1, int b1, int r2, int g2, int b2) {
  const int s = std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2);
  // Example: (10,20,30) against (0,0,0) gives s = 60 and 20. A sum of 1 gives 0.33, which rounds
  // to 0; a sum of 2 gives 0.67, which rounds to 1.
  return static_cast<int32_t>(std::nearbyint(s / 3.0));
}

bool IsWhite(Rgb c) {
  uint8_t r, g, b;
  SplitRGB(c, r, g, b);
  return r > 220 && g > 220 && b > 220;
}

void AddPaletteColor(Rgb colour, bool& isNew, bool& full) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  // True-colour slots have no palette, so the call returns with isNew and full left as the caller
  // had them.
  if (ic.BitCount >= 24) return;
  isNew = false;
  full = false;
  // A count of 0 is stored as 1. The first entry is therefore always compared, and the first new
  // colour goes to kPaletteBase + 1.
  if (ic.ColorsUsed == 0) ic.ColorsUsed = 1;
  PaletteRow& row = w.Palette();
  for (int k = 0; k < ic.ColorsUsed; ++k)
    if (InPalette(kPaletteBase + k) && row[kPaletteBase + k] == colour) return;
  isNew = true;
  // PickedEntry is set before the full test, so a full palette still reports where the colour
  // would have gone. Example: at 4 bits with 16 used, PickedEntry becomes kPaletteBase + 16, full
  // is set and nothing is written.
  PickedEntry() = static_cast<int16_t>(kPaletteBase + ic.ColorsUsed);
  if (ic.ColorsUsed >= (1 << ic.BitCount)) {
    full = true;
    return;
  }
  if (!InPalette(PickedEntry())) return;  // a step outside the palette is skipped
  ic.ColorsUsed += 1;
  row[PickedEntry()] = colour;
}

void ClassifyPalette(ColourGroups& g) {
  Workspace& w = W();
  const PaletteRow& row = w.Palette();
  const int used = std::min<int>(w.Icon().ColorsUsed, 256);
  // Items are 1-based: count is raised before the write, so item 0 stays unused and a group stops
  // at 256 items.
  auto add = [](std::array<ColourGroupItem, 257>& items, int16_t& count, int r, int gr, int b, int k) {
    if (count >= 256) return;
    ++count;
    items[count] = ColourGroupItem{static_cast<uint8_t>(b), static_cast<uint8_t>(gr), static_cast<uint8_t>(r),
                                   static_cast<uint8_t>(k)};
  };
  // The colour with number i - 1 sits at row[17 + i]. A grey such as (50,50,50) ties all three
  // channels and lands in all three groups.
  for (int i = 1; i <= used; ++i) {
    int r, gr, b;
    SplitRGB(row[17 + i], r, gr, b);
    if (r >= gr && r >= b) add(g.red, g.redCount, r, gr, b, i - 1);
    if (gr >= r && gr >= b) add(g.green, g.greenCount, r, gr, b, i - 1);
    if (b >= r && b >= gr) add(g.blue, g.blueCount, r, gr, b, i - 1);
  }
}

void SortPalette() {
  Workspace& w = W();
  const int bits = w.Icon().BitCount;
  // Monochrome and true-colour slots keep their order.
  if (bits == 1 || bits == 24) return;
  SetBusyPointer(true);
  ColourGroups g;
  ClassifyPalette(g);
  // One pass per group: each item moves to the first earlier place whose
  // channel value is smaller.
  auto pass = [](std::array<ColourGroupItem, 257>& items, int count, auto channel) {
    // This is not a full sort: each item from the second on swaps with the first earlier item
    // whose channel is smaller. Example, reds 10, 30, 20: item 2 swaps with item 1, giving 30, 10,
    // 20; item 3 then swaps with item 2, giving 30, 20, 10.
    for (int i = 2; i <= count; ++i) {
      const int key = channel(items[i]);
      for (int j = 1; j < i; ++j) {
        if (channel(items[j]) < key) {
          std::swap(items[i], items[j]);
          break;
        }
      }
    }
  };
  pass(g.red, g.redCount, [](const ColourGroupItem& c) { return c.r; });
  pass(g.green, g.greenCount, [](const ColourGroupItem& c) { return c.g; });
  pass(g.blue, g.blueCount, [](const ColourGroupItem& c) { return c.b; });
  std::vector<Rgb> list;
  for (int i = 1; i <= g.redCount; ++i) list.push_back(RGB(g.red[i].r, g.red[i].g, g.red[i].b));
  for (int i = 1; i <= g.greenCount; ++i) list.push_back(RGB(g.green[i].r, g.green[i].g, g.green[i].b));
  for (int i = 1; i <= g.blueCount; ++i) list.push_back(RGB(g.blue[i].r, g.blue[i].g, g.blue[i].b));
  PaletteRow& row = w.Palette();
  // The row is cleared to kNoColour up to entry 273, and entry kPaletteBase gets black. The
  // grouped colours follow in red, green, blue order; a repeat, such as a grey held in several
  // groups, is dropped, and so is anything past entry 273.
  for (int e = kPaletteBase; e <= 273; ++e) row[e] = kNoColour;
  row[kPaletteBase] = 0;
  int next = kPaletteBase + 1;
  for (Rgb c : list) {
    bool seen = false;
    for (int e = kPaletteBase; e < next && !seen; ++e) seen = row[e] == c;
    if (seen || next > 273) continue;
    row[next++] = c;
  }
  SetBusyPointer(false);
}

void FindNearestInGroup(Rgb colour, int16_t& entry, Rgb& nearest, const ColourGroups& g) {
  int r, gr, b;
  SplitRGB(colour, r, gr, b);
  enum Which { kRed, kGreen, kBlue };
  auto search = [&](Which which, int16_t& result) -> bool {
    const auto& items = which == kRed ? g.red : which == kGreen ? g.green : g.blue;
    const int count = which == kRed ? g.redCount : which == kGreen ? g.greenCount : g.blueCount;
    int best = -1;
    bool took = false;
    for (int k = 1; k <= count && k <= 256; ++k) {
      const ColourGroupItem& it = items[k];
      bool excluded = false;
      // An item is skipped when the target has 0 in a channel and the item has 255 there. For
      // example, target (200,0,0) never takes a red item whose green is 255.
      if (which == kRed) excluded = (gr == 0 && it.g == 255) || (b == 0 && it.b == 255);
      if (which == kGreen) excluded = (r == 0 && it.r == 255) || (b == 0 && it.b == 255);
      if (which == kBlue) excluded = (r == 0 && it.r == 255) || (gr == 0 && it.g == 255);
      if (excluded) continue;
      const int d = ColorDistance(r, gr, b, it.r, it.g, it.b);
      // With <=, a later item at the same distance replaces an earlier one, so the last of several
      // equal items wins.
      if (best == -1 || d <= best) {
        best = d;
        result = it.k;
        took = true;
      }
    }
    return took;
  };
  const bool redEmpty = g.redCount == 0, greenEmpty = g.greenCount == 0, blueEmpty = g.blueCount == 0;
  // If no search takes an item, the caller's entry comes back unchanged.
  int16_t found = entry;
  // The red group is searched when red dominates the target or another group is empty; in that
  // case green and blue are not searched at all.
  if (!redEmpty && ((r >= gr && r >= b) || greenEmpty || blueEmpty)) {
    search(kRed, found);
  } else {
    // Green, then blue; a blue search that takes an item replaces the green
    // result, one that takes none keeps it.
    if (!greenEmpty && ((gr >= r && gr >= b) || redEmpty || blueEmpty)) search(kGreen, found);
    if (!blueEmpty && ((b >= r && b >= gr) || redEmpty || greenEmpty)) search(kBlue, found);
  }
  entry = found;
  const int at = kPaletteBase + entry;
  // entry is a colour number, so its colour is read at kPaletteBase + entry, or 0 when that index
  // lies outside the row.
  nearest = InPalette(at) ? W().Palette()[at] : 0;
}

void FindNearestPaletteColor(Rgb colour, int16_t& entry, Rgb& nearest) {
  ColourGroups g;
  ClassifyPalette(g);
  FindNearestInGroup(colour, entry, nearest, g);
}

}  // namespace gly
