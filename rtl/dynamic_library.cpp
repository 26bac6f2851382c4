/*
 * Passes a library handle on by leaving null in the source, whose destructor then unloads nothing.
 */
#include "rtl/dynamic_library.h"

#include <utility>

namespace rtl {

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  // Moving an object onto itself would otherwise unload its library.
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

DynamicLibrary::~DynamicLibrary() { Unload(); }

}  // namespace rtl
