#pragma once
// The program's own modules beside it: the parts that need a large library
// only some runs use (printing, the HTTPS fetch) are loaded when first used,
// so that every start does not load that library.  A module is looked for
// only in the program's own folder.
#include <QString>
#include <memory>

namespace gly {

// The module's function of that name, loaded with the module on the first
// call; nullptr when the module or the function is not there.
void* ProgramModuleFunction(const QString& module, const char* function);

// What the module's function `T* function()` makes, made at the first call
// and kept in `made`; nullptr without the module.  `tried` notes the call.
template <class T>
T* MadeByModule(std::unique_ptr<T>& made, bool& tried, const QString& module, const char* function) {
  if (!tried) {
    tried = true;
    using Make = T* (*)();
    if (auto make = reinterpret_cast<Make>(ProgramModuleFunction(module, function))) made.reset(make());
  }
  return made.get();
}

}  // namespace gly
