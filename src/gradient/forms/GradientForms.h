#pragma once
// Installs the gradient area's modal forms as the runners that its logic
// shows them through.  Called once by the start-up.
namespace gly {

void InstallGradientForms();

}  // namespace gly
