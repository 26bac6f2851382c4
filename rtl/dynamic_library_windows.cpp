#include "rtl/windows_api.h"

#include <utility>

#include "rtl/dynamic_library.h"
#include "rtl/file_system.h"
#include "rtl/text.h"

namespace rtl {

namespace {

// The loader appends ".dll" to a name without an extension, even in a full path, and
// GetFullPathNameW has stripped any dot the caller put there; a trailing dot is the loader's
// own way of naming exactly the file.
std::wstring ExactLoaderPath(std::wstring path) {
  const std::size_t delimiter = path.find_last_of(L"\\/");
  const std::size_t name = delimiter == std::wstring::npos ? 0 : delimiter + 1;
  if (path.find(L'.', name) == std::wstring::npos) path += L'.';
  return path;
}

}  // namespace

DynamicLibrary DynamicLibrary::Load(const std::string& path) {
  // A bare name would be looked for in the program's folder and the system's first; a full
  // path is taken as it is.
  return DynamicLibrary(LoadLibraryW(ExactLoaderPath(Utf8ToWide(ExpandFileName(path))).c_str()));
}

void* DynamicLibrary::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void DynamicLibrary::Unload() noexcept {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(std::exchange(handle_, nullptr)));
}

}  // namespace rtl
