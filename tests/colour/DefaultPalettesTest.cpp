// The default palette row built at start-up and its copies in the slot rows.
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "document/Workspace.h"
#include "colour/Palettes.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

// The 16 standard colours each row holds twice, at entries 2 to 17 and again as the first palette
// colours at 18 to 33.
const Rgb kStandard[16] = {RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
                           RGB(128, 0, 0),     RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
                           RGB(128, 128, 128), RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
                           RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};

// Rows 0 to 10 all hold the same defaults: entries 0, 1 and 274 are 0, and palette colour 16 + i
// comes from the 4-byte value at offset 3000 + 4 * i of Duzode.tab, so entry 34 reads offset 3000
// and entry 273 offset 3956.
TEST(DefaultPalettes, RowZeroAndEverySlotRow) {
  test::StartRun();
  RecordFile tab(SystemFolder() + "/Duzode.tab");
  const Workspace& w = W();
  for (int row = 0; row <= 10; ++row) {
    const PaletteRow& r = w.PaletteTable[row];
    EXPECT_EQ(r[0], 0) << row;
    EXPECT_EQ(r[1], 0) << row;
    EXPECT_EQ(r[274], 0) << row;
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(r[2 + k], kStandard[k]) << "row " << row << " standard colour " << k;
      EXPECT_EQ(r[18 + k], kStandard[k]) << "row " << row << " colour " << k;
    }
    for (int i = 0; i < 240; ++i) EXPECT_EQ(r[34 + i], tab.ReadInt32(3000 + 4 * i)) << "row " << row << " colour " << 16 + i;
  }
}

TEST(DefaultPalettes, MissingTableLeavesTheStandardColours) {
  ResetWorkspace();
  AppFolder();
  // ASSERT stops the test if the table cannot be removed, since the later checks would then read
  // its colours.
  ASSERT_TRUE(QFile::remove(SystemFolder() + "/Duzode.tab"));
  InitSlots();
  // Without the table the 240 colours after the standard 16 stay kNoColour; row 5 stands for every
  // slot row.
  InitDefaultPalettes();
  const PaletteRow& r = W().PaletteTable[5];
  EXPECT_EQ(r[18 + 15], RGB(255, 255, 255));
  EXPECT_EQ(r[34], kNoColour);
  EXPECT_EQ(r[273], kNoColour);
}

}  // namespace
}  // namespace gly
