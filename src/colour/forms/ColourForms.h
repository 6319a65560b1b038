#pragma once
// Installs the colour area's modal forms (Dialog3, Dialog5, FormNewIcon) as the runners
// that the colour logic shows them through.  Called once by the start-up.
namespace gly {

void InstallColourForms();

}  // namespace gly
