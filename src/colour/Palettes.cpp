#include "colour/Palettes.h"

#include "app/Workspace.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"

namespace gly {

void InitDefaultPalettes() {
  Workspace& w = W();
  PaletteRow& row0 = w.PaletteTable[0];
  for (int k = 0; k < 16; ++k) row0[2 + k] = kStandardColours[k];
  for (int e = kPaletteBase; e <= 273; ++e) row0[e] = kNoColour;
  for (int k = 0; k < 16; ++k) row0[kPaletteBase + k] = kStandardColours[k];
  QFile f(SystemFolder() + "/Duzode.tab");
  if (f.open(QIODevice::ReadOnly)) {
    // 240 colours of four bytes from 1-based position 3000; missing bytes read as 0.
    f.seek(2999);
    QByteArray b = f.read(240 * 4);
    b.append(QByteArray(240 * 4 - b.size(), '\0'));
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    for (int i = 0; i < 240; ++i) row0[34 + i] = static_cast<int32_t>(GetLE32(p + 4 * i));
  }
  for (int s = 1; s <= 10; ++s)
    for (int e = 2; e <= 273; ++e) w.PaletteTable[s][e] = row0[e];
}

}  // namespace gly
