#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <map>
#include <memory>

namespace gly {

void* ProgramModuleFunction(const QString& module, const char* function) {
  // Loaded modules stay for the run: what they made may live until the end.
  static std::map<QString, std::unique_ptr<QLibrary>> loaded;
  auto& library = loaded[module];
  if (!library) {
    library = std::make_unique<QLibrary>(QCoreApplication::applicationDirPath() + QLatin1Char('/') + module);
    library->load();
  }
  if (!library->isLoaded()) return nullptr;
  return reinterpret_cast<void*>(library->resolve(function));
}

}  // namespace gly
