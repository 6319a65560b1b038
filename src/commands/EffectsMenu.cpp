#include "commands/EffectsMenu.h"

#include "canvas/OneStepTransforms.h"
#include "canvas/StopGrasp.h"
#include "canvas/ToolModel.h"
#include "commands/CommandFrame.h"
#include "gradient/Effect3D.h"

namespace gly {

bool IsOneStepEffectsItem(int index) { return (index >= 0 && index <= 3) || index == 5 || index == 6 || index == 9 || index == 10; }

void Menu_EffectsSelection_Click(int16_t index) {
  if (index == 30) {
    StopGrasp(TimerGraspEnabled);
    Menu3DEffects();
    return;
  }
  if (!IsOneStepEffectsItem(index)) return;
  // A menu command ends a running screen capture.
  StopGrasp(TimerGraspEnabled);
  CopyPasteMoveEnd1(false);
  if (index <= 3) ToolClick(static_cast<int16_t>(index + 12));
  else if (index <= 6) RotateIcon90(index);
  else FlipIcon(index);
}

void ImageMove_Click(int16_t index) {
  if (index < 0 || index > 3) return;
  ToolClick(static_cast<int16_t>(index + kToolShiftLeft));
}

}  // namespace gly
