#pragma once
// The program's way of showing the two gradient dialogs: modally (exec()).
namespace gly {

void InstallGradientForms();

}  // namespace gly
