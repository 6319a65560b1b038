// Makes the binary data files that ship beside the program, so that their
// content is readable here rather than committed as opaque bytes.
//
//   System/Duzode.tab  the 240 default palette colours at 1-based position
//                      3000 (four bytes each, R + 256*G + 65536*B) and the
//                      icon-scan pattern 28 00 00 00 at position 23.
//   Data/PNGhead.dat   the icon-file pattern 00 00 01 00 at position 1.
//   Data/*.pal         the seven sample palettes of Colors > Use Windows XP
//                      Sample Colors, in the palette-file layout: 274
//                      signed 32-bit entries (the sixteen standard colours
//                      at 2..17, colour k at 18 + k, -1 after the last) and
//                      the colour count as 16 bits at offset 1096.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& b, size_t pos1, uint32_t v) {
  if (b.size() < pos1 - 1 + 4) b.resize(pos1 - 1 + 4, 0);
  for (int i = 0; i < 4; ++i) b[pos1 - 1 + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool Write(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

uint32_t Rgb(int r, int g, int b) { return r + 256u * g + 65536u * b; }

// The sixteen standard colours of every palette row.
const uint32_t kStandard[16] = {Rgb(0, 0, 0),     Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
                                Rgb(0, 0, 128),   Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
                                Rgb(128, 128, 128), Rgb(255, 0, 0), Rgb(0, 255, 0),   Rgb(255, 255, 0),
                                Rgb(0, 0, 255),   Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255)};

std::vector<uint8_t> PaletteFile(const std::vector<uint32_t>& colours) {
  std::vector<uint8_t> b(1098, 0);
  for (int k = 0; k < 274; ++k) {
    uint32_t v = 0xFFFFFFFFu;  // -1: no entry
    if (k < 2) v = 0;
    else if (k < 18) v = kStandard[k - 2];
    else if (static_cast<size_t>(k - 18) < colours.size()) v = colours[k - 18];
    Put32(b, 1 + 4 * k, v);
  }
  b[1096] = static_cast<uint8_t>(colours.size() & 0xFF);
  b[1097] = static_cast<uint8_t>(colours.size() >> 8);
  return b;
}

// A run of `steps` colours from one colour to another.
void Ramp(std::vector<uint32_t>& out, int r0, int g0, int b0, int r1, int g1, int b1, int steps) {
  for (int i = 0; i < steps; ++i) {
    const int d = steps > 1 ? steps - 1 : 1;
    out.push_back(Rgb(r0 + (r1 - r0) * i / d, g0 + (g1 - g0) * i / d, b0 + (b1 - b0) * i / d));
  }
}

struct Sample {
  const char* file;
  std::vector<uint32_t> colours;
};

// Our own colour sets in the manner of the named themes: soft blues, greens
// and oranges with their light and dark shades.
std::vector<Sample> SamplePalettes() {
  std::vector<Sample> s(7);
  s[2].file = "XPBasecolors.pal";  // basic colours: the main hues, light to dark
  const int hues[8][3] = {{0, 84, 227}, {58, 152, 53}, {230, 120, 20}, {200, 30, 30},
                          {250, 210, 50}, {120, 60, 160}, {40, 160, 200}, {110, 110, 110}};
  for (const auto& h : hues) {
    Ramp(s[2].colours, 255, 255, 255, h[0], h[1], h[2], 4);
    Ramp(s[2].colours, h[0] * 3 / 4, h[1] * 3 / 4, h[2] * 3 / 4, h[0] / 4, h[1] / 4, h[2] / 4, 3);
  }
  s[3].file = "XPControlcolors.pal";  // buttons, boxes and their edges
  Ramp(s[3].colours, 255, 255, 255, 236, 233, 216, 6);
  Ramp(s[3].colours, 226, 223, 206, 172, 168, 153, 6);
  Ramp(s[3].colours, 250, 250, 255, 180, 200, 240, 6);
  Ramp(s[3].colours, 127, 157, 185, 0, 60, 116, 6);
  Ramp(s[3].colours, 255, 240, 200, 230, 140, 0, 6);
  s[4].file = "XPFrameTaskbar.pal";  // window frames and the task bar
  Ramp(s[4].colours, 166, 202, 240, 0, 84, 227, 10);
  Ramp(s[4].colours, 0, 70, 200, 0, 19, 140, 8);
  Ramp(s[4].colours, 60, 170, 60, 20, 90, 20, 8);
  Ramp(s[4].colours, 245, 245, 245, 100, 100, 110, 6);
  s[5].file = "XPScreencolors.pal";  // the welcome screen: deep blue and orange
  Ramp(s[5].colours, 90, 126, 220, 0, 48, 156, 12);
  Ramp(s[5].colours, 255, 200, 120, 220, 100, 0, 8);
  Ramp(s[5].colours, 255, 255, 255, 160, 180, 220, 6);
  s[6].file = "XPFoldercolors.pal";  // folders: yellows and browns
  Ramp(s[6].colours, 255, 250, 210, 250, 210, 90, 8);
  Ramp(s[6].colours, 240, 190, 60, 170, 110, 10, 8);
  Ramp(s[6].colours, 140, 90, 20, 70, 40, 0, 6);
  Ramp(s[6].colours, 230, 240, 255, 120, 150, 200, 6);
  s[0].file = "Xpicons.pal";  // the colours icons are mostly drawn with
  for (int k : {2, 3, 4, 5}) {
    const auto& c = s[k].colours;
    for (size_t i = 0; i < c.size(); i += 2) s[0].colours.push_back(c[i]);
  }
  s[1].file = "AllXpColors.pal";  // the other six together, at most 255
  for (int k = 2; k <= 6; ++k)
    for (uint32_t c : s[k].colours)
      if (s[1].colours.size() < 255) s[1].colours.push_back(c);
  Ramp(s[1].colours, 0, 0, 0, 250, 250, 250, 255 - static_cast<int>(s[1].colours.size()));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makedata OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];

  // Default colours: the 6x6x6 web-safe cube (216 colours, levels 0, 51, ...,
  // 255), then 24 greys between black and white, none repeating the cube's.
  std::vector<uint32_t> colours;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) colours.push_back((r * 51) + 256u * (g * 51) + 65536u * (b * 51));
  for (int i = 1; i <= 24; ++i) {
    int v = i * 10 + 5;  // 15, 25, ..., 245
    if (v % 51 == 0) v += 2;
    colours.push_back(v + 256u * v + 65536u * v);
  }
  std::vector<uint8_t> tab(3999 + 240 * 4, 0);
  Put32(tab, 23, 0x28);
  for (size_t i = 0; i < colours.size(); ++i) Put32(tab, 3000 + 4 * i, colours[i]);
  tab.resize(2999 + 240 * 4);

  std::vector<uint8_t> head(20, 0);
  Put32(head, 1, 0x00010000);  // 00 00 01 00

  bool written = Write(out / "System" / "Duzode.tab", tab) && Write(out / "Data" / "PNGhead.dat", head);
  for (const Sample& sample : SamplePalettes()) written = written && Write(out / "Data" / sample.file, PaletteFile(sample.colours));
  if (!written) {
    std::fprintf(stderr, "makedata: cannot write into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
