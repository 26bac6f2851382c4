#include "rtl/windows_api.h"

#include <utility>

#include "rtl/dynamic_library.h"
#include "rtl/file_system.h"
#include "rtl/text.h"

namespace rtl {

DynamicLibrary DynamicLibrary::Load(const std::string& path) {
  // A bare name would be looked for in the program's folder and the system's first; a full
  // path is taken as it is.
  return DynamicLibrary(LoadLibraryW(Utf8ToWide(ExpandFileName(path)).c_str()));
}

void* DynamicLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void DynamicLibrary::Unload() noexcept {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(std::exchange(handle_, nullptr)));
}

}  // namespace rtl
