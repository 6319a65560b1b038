#pragma once
// Unloading the modeless effects dialog Dialog2 from other areas (a tool
// change ends the Hammer pick mode this way).
namespace gly {

// Unloads the effects dialog when it is loaded (its Form_Unload).
void UnloadEffectsDialog();

}  // namespace gly
