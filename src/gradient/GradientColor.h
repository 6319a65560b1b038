#pragma once
// The three gradient settings records and their two files in the data
// folder: GradientColor (the gradient tool and the bucket's gradient) and
// BucketGradient in "GradientColor.src", TextGradientColor in
// "TextGradientColor.src".  Records are read and written field by field at
// their file offsets; a write touches only its own record's bytes.
#include <cstdint>

#include "document/Checked.h"
#include "platform/Rgb.h"

namespace gly {

struct GradientColorRecord {
  Checked<Rgb, 8> Colors{};
  Checked<int16_t, 8> ColorUsed{};  // -1: the slot takes part
  uint8_t FillArea = 0;             // percent, 0 .. 100
  uint8_t Style = 0;                // 21 linear, 22 .. 25 shaped; below 21 unset
  uint8_t Group = 0;                // 0: slots 0 and 1 follow the button colours
  uint8_t Reserved1 = 0;
  int16_t Reserved2 = 0;
  int16_t Transpose = 0;     // slots taken 7 .. 0
  int16_t DrawSelected = 0;  // a linear gradient changes the drag's rectangle only
};
constexpr int kGradientColorBytes = 58;

struct TextGradientColorRecord {
  Checked<Rgb, 8> Colors{};
  Checked<int16_t, 8> ColorUsed{};
  uint8_t FillArea = 0;
  uint8_t Style = 0;
  uint8_t Group = 0;
  uint8_t Reserved1 = 0;
  int16_t GradientOn = 0;  // typed text is filled with the gradient
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  int16_t Angle = 0;        // degrees, -90 .. 90
  int16_t SizePercent = 0;  // 0 .. 300
  int16_t Transpose = 0;
};
constexpr int kTextGradientColorBytes = 64;

struct BucketGradientRecord {
  int16_t FillOn = 0;     // the bucket fills with the gradient
  uint8_t Direction = 0;  // 0 .. 7; d and d + 4 mean the same direction
};
constexpr int kBucketGradientPosition = 100;  // 1-based, in "GradientColor.src"

// The gradient options dialog works for the paint bucket.
inline bool PaintBucketMode = false;

GradientColorRecord& GradientColor();
TextGradientColorRecord& TextGradientColor();
BucketGradientRecord& BucketGradient();
// All three records back to their zeroed start-up state.
void ResetGradientRecords();

// Makes the missing factory copies of the colour-group files, loads the
// three records (writing defaults into empty files) and shows the bucket
// and gradient tool buttons.
void SetupGradColor();
// Shows the picture of the current Style on the gradient tool's button.
void SetGradTool();
void SaveGradientColors();
void SaveTextGradientColors();
// Writes BucketGradient at its position, only into an existing
// "GradientColor.src" of at least 102 bytes.
void SaveBucketGradient();

// The style picture the gradient tool's button shows: 0 .. 4 for styles
// 21 .. 25, -1 before any style was shown.
int& GradToolPicture();

}  // namespace gly
