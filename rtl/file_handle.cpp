#include "rtl/file_handle.h"

#include <utility>

namespace rtl {

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(std::exchange(other.native_, kNone)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    native_ = std::exchange(other.native_, kNone);
  }
  return *this;
}

FileHandle::~FileHandle() { Close(); }

bool FileHandle::IsOpen() const noexcept { return native_ != kNone; }

}  // namespace rtl
