// A library file loaded at run time, unloaded when the object goes.
#pragma once

#include <string>

namespace rtl {

class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  ~DynamicLibrary();

  // Loads exactly the file that `path` names, never one found by a search of the system's
  // library paths. Returns an unloaded object on failure.
  static DynamicLibrary Load(const std::string& path);

  bool IsLoaded() const noexcept { return handle_ != nullptr; }
  // The address of an exported symbol, or null.
  void* Symbol(const char* name) const;
  void Unload() noexcept;

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_ = nullptr;
};

}  // namespace rtl
