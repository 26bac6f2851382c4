#include <dlfcn.h>
#include <sys/stat.h>

#include <utility>

#include "rtl/dynamic_library.h"
#include "rtl/file_system.h"

namespace rtl {

DynamicLibrary DynamicLibrary::Load(const std::string& path) {
  // dlopen searches the library paths for a name without a slash; a full path never is.
  const std::string fullPath = ExpandFileName(path);
  // Only a regular file holds a library; opening a FIFO would wait for a writer forever.
  struct stat st;
  if (stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return DynamicLibrary(dlopen(fullPath.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* DynamicLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

void DynamicLibrary::Unload() noexcept {
  if (handle_ != nullptr) dlclose(std::exchange(handle_, nullptr));
}

}  // namespace rtl
