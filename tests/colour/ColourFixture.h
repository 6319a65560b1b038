#pragma once
// A fresh run for the colour tests, with helpers that set up a slot.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "TestSupport.h"
#include "document/Workspace.h"
#include "colour/ColourRun.h"
#include "document/EditorControls.h"
#include "colour/ShellServices.h"
#include "platform/Prompter.h"

namespace gly::test {

class ColourTest : public testing::Test {
 protected:
  void SetUp() override {
    StartRun();
    // The window's control model as a new run has it (its background grey
    // among others), whatever an earlier test set.
    ResetEditorControls();
    ResetColourState();
    Shell().SaveGetUndo = [this](const QString& mode, bool direction, bool) {
      undoCalls.push_back(mode + (direction ? "+" : ""));
    };
    Shell().RefreshRegion = [this](int, int, int, int) { ++redraws; };
  }
  void TearDown() override { ResetColourState(); }

  // Makes the current slot a w x h icon of the given depth whose colour
  // picture, mask and stores hold `image` and `mask` (mask black when none).
  static void SetSlot(int bits, const Picture& image, const Picture* mask = nullptr) {
    Workspace& w = W();
    IconRecord& ic = w.Icon();
    ic.BitCount = static_cast<int16_t>(bits);
    ic.Width = static_cast<int16_t>(image.Width());
    ic.Height = static_cast<int16_t>(image.Height());
    w.Pic_Image.Assign(image.Image());
    if (mask) w.Pic_Mask.Assign(mask->Image());
    else w.Pic_Mask = Picture(image.Width(), image.Height(), 0);
    w.Pic_TempImage.Assign(w.Pic_Image.Image());
    w.Pic_TempMask.Assign(w.Pic_Mask.Image());
    w.ImageImageTemp[w.CurIndex].Assign(w.Pic_Image.Image());
    w.ImageMaskTemp[w.CurIndex].Assign(w.Pic_Mask.Image());
    w.ImageUndoImage.Assign(w.Pic_Image.Image());
    w.ImageUndoMask.Assign(w.Pic_Mask.Image());
  }

  // Gives a 32-bit slot its alpha picture (grey 255 - alpha) and kept copy.
  static void SetAlpha(const std::vector<int>& alphaRowMajor) {
    Workspace& w = W();
    const int iw = w.Icon().Width, ih = w.Icon().Height;
    w.Pic_TempXP = Picture(iw, ih);
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) {
        const int g = 255 - alphaRowMajor[static_cast<size_t>(y * iw + x)];
        w.Pic_TempXP.Row(y)[x] = ToQRgb(RGB(g, g, g));
      }
    w.Imag_XpCopy[1].Assign(w.Pic_TempXP.Image());
    w.Imag_XpCopy[0].Assign(w.Pic_TempXP.Image());
  }

  // Sets the slot palette to the given colours.
  static void SetPalette(const std::vector<Rgb>& colours) {
    Workspace& w = W();
    for (int e = kPaletteBase; e <= 273; ++e) w.Palette()[e] = kNoColour;
    for (size_t k = 0; k < colours.size(); ++k) w.Palette()[kPaletteBase + static_cast<int>(k)] = colours[k];
    w.Icon().ColorsUsed = static_cast<int32_t>(colours.size());
  }
  static std::vector<Rgb> PaletteColours() {
    std::vector<Rgb> out;
    for (int k = 0; k < W().Icon().ColorsUsed; ++k) out.push_back(W().Palette()[kPaletteBase + k]);
    return out;
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  std::vector<QString> undoCalls;
  int redraws = 0;
};

}  // namespace gly::test
