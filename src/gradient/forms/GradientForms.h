#pragma once
// Installs the gradient area's modal forms (the gradient, text and 3D
// dialogs) as the runners that its logic shows them through: modally
// (exec()).  Called once by the start-up.
namespace gly {

void InstallGradientForms();

}  // namespace gly
