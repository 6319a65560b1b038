// Makes the binary data files that ship beside the program, so that their
// content is readable here rather than committed as opaque bytes.
//
//   System/Duzode.tab  the 240 default palette colours at 1-based position
//                      3000 (four bytes each, R + 256*G + 65536*B) and the
//                      icon-scan pattern 28 00 00 00 at position 23.
//   Data/PNGhead.dat   the icon-file pattern 00 00 01 00 at position 1.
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

  if (!Write(out / "System" / "Duzode.tab", tab) || !Write(out / "Data" / "PNGhead.dat", head)) {
    std::fprintf(stderr, "makedata: cannot write into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
