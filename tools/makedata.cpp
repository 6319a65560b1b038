// Makes the binary data files that ship beside the program, so that their
// content is readable here rather than committed as opaque bytes.
//
//   System/Duzode.tab  the 240 default palette colours at 1-based position
//                      3000 (four bytes each, R + 256*G + 65536*B) and the
//                      icon-scan pattern 28 00 00 00 at position 23.
//   Data/PNGhead.dat   the icon-file pattern 00 00 01 00 at position 1.
//   Data/Zuzarodate.dat the 3D effects' default settings record at offset 0
//                      and forty button-edge line tables at 1-based
//                      positions 1000 k (k = 1 .. 40), 300 bytes each.
//   Data/Zuzarodatg.dat the 100 colour groups of the gradient dialogs: per
//                      group 100 bytes, the name ended by three backslashes
//                      and blank-padded to 68 bytes, then eight colours
//                      XOR the group mask (negated for a slot that is off).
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

void Put16(std::vector<uint8_t>& b, size_t at0, int v) {
  if (b.size() < at0 + 2) b.resize(at0 + 2, 0);
  b[at0] = static_cast<uint8_t>(v & 0xFF);
  b[at0 + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

uint32_t Grey(int v) { return v + 256u * v + 65536u * v; }

// One line of a button edge: from (x1, y1) to (x2, y2), both ends drawn.
struct EdgeLine {
  int x1, y1, x2, y2;
  uint32_t colour;
};

// The four sides of the ring at inset i of a 32 x 32 icon.  Coordinates up
// to 10 stay where they are on other sizes and larger ones move with the
// right or bottom edge, so every ring keeps its distance from its edge.
enum Side { kTop, kLeft, kBottom, kRight };
EdgeLine SideLine(Side side, int i, uint32_t colour) {
  const int far = 31 - i;
  switch (side) {
    case kTop: return {i, i, far, i, colour};
    case kLeft: return {i, i, i, far, colour};
    case kBottom: return {i, far, far, far, colour};
    default: return {far, i, far, far, colour};
  }
}

// The lit sides of each direction: 1 top and left, 2 top and right,
// 3 bottom and right, 4 bottom and left.
void LitSides(int direction, Side lit[2], Side unlit[2]) {
  switch (direction) {
    case 1: lit[0] = kTop; lit[1] = kLeft; unlit[0] = kBottom; unlit[1] = kRight; break;
    case 2: lit[0] = kTop; lit[1] = kRight; unlit[0] = kBottom; unlit[1] = kLeft; break;
    case 3: lit[0] = kBottom; lit[1] = kRight; unlit[0] = kTop; unlit[1] = kLeft; break;
    default: lit[0] = kBottom; lit[1] = kLeft; unlit[0] = kTop; unlit[1] = kRight; break;
  }
}

// The lines of one table.  "Protrudent" (raised): light on the lit sides,
// dark on the others, one to three rings and a soft inner shade.
// "Concave" (sunken): the lit sides in shade and the others light, two to
// six rings fading inwards.
std::vector<EdgeLine> EdgeLines(int style, int direction, int edge) {
  Side lit[2], unlit[2];
  LitSides(direction, lit, unlit);
  std::vector<EdgeLine> lines;
  auto ring = [&](int i, uint32_t litColour, uint32_t unlitColour) {
    lines.push_back(SideLine(unlit[0], i, unlitColour));
    lines.push_back(SideLine(unlit[1], i, unlitColour));
    lines.push_back(SideLine(lit[0], i, litColour));
    lines.push_back(SideLine(lit[1], i, litColour));
  };
  if (style == 1) {
    static const int kLight[3] = {255, 232, 214};
    static const int kDark[3] = {64, 112, 148};
    if (edge == 1) {
      ring(0, Grey(232), Grey(128));
    } else {
      const int rings = edge <= 3 ? 1 : edge - 2;  // 1, 1, 1, 2, 3
      for (int i = 0; i < rings; ++i) ring(i, Grey(kLight[i]), Grey(kDark[i]));
      if (edge >= 3) {
        lines.push_back(SideLine(unlit[0], rings, Grey(168)));
        lines.push_back(SideLine(unlit[1], rings, Grey(168)));
      }
    }
  } else {
    const int rings = edge + 1;  // 2 .. 6
    for (int i = 0; i < rings; ++i) {
      const int shade = 64 + (112 * i) / rings;
      const int light = 255 - (48 * i) / rings;
      ring(i, Grey(shade), Grey(light));
    }
  }
  return lines;
}

std::vector<uint8_t> EffectsFile() {
  std::vector<uint8_t> f(40299, 0);
  // The default settings: both effects, "Protrudent", direction 1, "Normal"
  // edge, offsets 2, transparency 75 %, depth 2, size 100 %, a black shadow
  // on RGB(192, 192, 192).
  Put16(f, 0, -1);
  Put16(f, 2, -1);
  const int flags[6] = {-1, 0, -1, 0, 0, 0};
  for (int i = 0; i < 6; ++i) Put16(f, 4 + 2 * i, flags[i]);
  f[16] = 3;
  Put16(f, 18, 2);
  Put16(f, 20, 2);
  Put16(f, 22, 75);
  Put16(f, 24, 2);
  Put16(f, 26, 100);
  Put32(f, 29, 0);
  Put32(f, 33, Grey(192));
  for (int style = 1; style <= 2; ++style)
    for (int direction = 1; direction <= 4; ++direction)
      for (int edge = 1; edge <= 5; ++edge) {
        const size_t k = 20 * (style - 1) + 5 * (direction - 1) + edge;
        const size_t base = 1000 * k - 1;
        const std::vector<EdgeLine> lines = EdgeLines(style, direction, edge);
        for (size_t i = 0; i < lines.size() && i < 25; ++i) {
          Put16(f, base + 2 * i, lines[i].x1);
          Put16(f, base + 50 + 2 * i, lines[i].x2);
          Put16(f, base + 100 + 2 * i, lines[i].y1);
          Put16(f, base + 150 + 2 * i, lines[i].y2);
          Put32(f, base + 200 + 4 * i + 1, lines[i].colour);
        }
      }
  return f;
}

// The group mask; the same constant as GroupColorMask in
// src/gradient/ColourGroups.h (a test reads this file through it).
constexpr int32_t kGroupColorMask = 0x5A3C9;

constexpr uint32_t Rgb(int r, int g, int b) { return r + 256u * g + 65536u * b; }

struct Group {
  std::string name;
  std::vector<uint32_t> colours;  // the slots that are on, from slot 0
};

// Named schemes first; the rest are two-colour blends around the colour
// wheel, each named by its hue.
std::vector<Group> Groups() {
  std::vector<Group> g = {
      {"Current Colors", {Rgb(0, 0, 0), Rgb(255, 255, 255)}},
      {"Black and White", {Rgb(0, 0, 0), Rgb(255, 255, 255)}},
      {"Sunset", {Rgb(255, 94, 0), Rgb(255, 180, 60), Rgb(120, 30, 90)}},
      {"Ocean", {Rgb(0, 30, 90), Rgb(0, 120, 200), Rgb(150, 230, 255)}},
      {"Forest", {Rgb(10, 60, 20), Rgb(60, 140, 50), Rgb(190, 230, 120)}},
      {"Fire", {Rgb(128, 0, 0), Rgb(255, 60, 0), Rgb(255, 200, 0), Rgb(255, 255, 200)}},
      {"Ice", {Rgb(255, 255, 255), Rgb(180, 220, 255), Rgb(60, 120, 200)}},
      {"Rainbow",
       {Rgb(255, 0, 0), Rgb(255, 128, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(75, 0, 130),
        Rgb(148, 0, 211)}},
      {"Chrome", {Rgb(80, 80, 80), Rgb(240, 240, 240), Rgb(120, 120, 120), Rgb(220, 220, 220)}},
      {"Gold", {Rgb(120, 80, 0), Rgb(255, 215, 0), Rgb(255, 250, 200)}},
      {"Silver", {Rgb(100, 100, 110), Rgb(230, 230, 240)}},
      {"Copper", {Rgb(90, 40, 20), Rgb(200, 110, 60), Rgb(250, 200, 160)}},
      {"Desert", {Rgb(194, 154, 108), Rgb(237, 201, 175), Rgb(255, 240, 210)}},
      {"Night Sky", {Rgb(0, 0, 20), Rgb(25, 25, 112), Rgb(72, 61, 139)}},
      {"Dawn", {Rgb(40, 40, 100), Rgb(255, 150, 150), Rgb(255, 230, 180)}},
      {"Lavender", {Rgb(230, 230, 250), Rgb(150, 120, 200)}},
      {"Mint", {Rgb(240, 255, 245), Rgb(60, 200, 140)}},
      {"Cherry", {Rgb(90, 0, 20), Rgb(220, 20, 60), Rgb(255, 190, 200)}},
      {"Steel", {Rgb(40, 50, 60), Rgb(112, 128, 144), Rgb(200, 210, 220)}},
      {"Autumn", {Rgb(120, 40, 0), Rgb(210, 105, 30), Rgb(240, 200, 60)}},
      {"Spring", {Rgb(255, 240, 245), Rgb(170, 230, 120), Rgb(60, 160, 60)}},
      {"Violet", {Rgb(41, 10, 89), Rgb(200, 160, 255)}},
      {"Orange", {Rgb(255, 124, 0), Rgb(255, 230, 180)}},
      {"Red", {Rgb(255, 0, 0), Rgb(60, 0, 0)}},
      {"Green", {Rgb(0, 255, 0), Rgb(0, 60, 0)}},
      {"Blue", {Rgb(0, 0, 255), Rgb(0, 0, 60)}},
      {"Yellow", {Rgb(255, 255, 0), Rgb(100, 80, 0)}},
      {"Gray", {Rgb(64, 64, 64), Rgb(192, 192, 192)}},
      {"Glass", {Rgb(200, 230, 255), Rgb(255, 255, 255), Rgb(160, 200, 240)}},
      {"Lava", {Rgb(30, 0, 0), Rgb(200, 30, 0), Rgb(255, 120, 0), Rgb(30, 0, 0)}},
  };
  // Two-colour blends around the wheel: a full colour to its light tint.
  auto hue = [](int degrees, double light) {
    const double h = degrees / 60.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - static_cast<int>(h);
    double r = 0, gr = 0, b = 0;
    switch (sector) {
      case 0: r = 1, gr = f, b = 0; break;
      case 1: r = 1 - f, gr = 1, b = 0; break;
      case 2: r = 0, gr = 1, b = f; break;
      case 3: r = 0, gr = 1 - f, b = 1; break;
      case 4: r = f, gr = 0, b = 1; break;
      default: r = 1, gr = 0, b = 1 - f; break;
    }
    auto c = [light](double v) { return static_cast<int>(255 * (v + (1 - v) * light) + 0.5); };
    return Rgb(c(r), c(gr), c(b));
  };
  for (int k = 0; g.size() < 100; ++k) {
    const int degrees = (k * 5) % 360;
    g.push_back({"Hue " + std::to_string(degrees), {hue(degrees, 0.0), hue(degrees, 0.8)}});
  }
  return g;
}

std::vector<uint8_t> GroupFile() {
  std::vector<uint8_t> b;
  for (const Group& g : Groups()) {
    std::string field = g.name.substr(0, 65) + "\\\\\\";
    field.resize(68, ' ');
    b.insert(b.end(), field.begin(), field.end());
    for (size_t k = 0; k < 8; ++k) {
      const bool on = k < g.colours.size();
      const int32_t masked = static_cast<int32_t>(on ? g.colours[k] : 0) ^ kGroupColorMask;
      const uint32_t stored = static_cast<uint32_t>(on ? masked : -masked);
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(stored >> (8 * i)));
    }
  }
  return b;
}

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

  bool written = Write(out / "System" / "Duzode.tab", tab) && Write(out / "Data" / "PNGhead.dat", head) &&
                 Write(out / "Data" / "Zuzarodate.dat", EffectsFile()) && Write(out / "Data" / "Zuzarodatg.dat", GroupFile());
  for (const Sample& sample : SamplePalettes()) written = written && Write(out / "Data" / sample.file, PaletteFile(sample.colours));
  if (!written) {
    std::fprintf(stderr, "makedata: cannot write into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
