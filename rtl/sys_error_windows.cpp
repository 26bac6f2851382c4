#include "rtl/windows_api.h"

#include "rtl/sys_error.h"
#include "rtl/text.h"

namespace rtl {

namespace {

// A buffer that the system allocated for us with LocalAlloc, freed when the holder goes.
class LocalBuffer {
 public:
  LocalBuffer() = default;
  LocalBuffer(const LocalBuffer&) = delete;
  LocalBuffer& operator=(const LocalBuffer&) = delete;
  ~LocalBuffer() {
    if (text_ != nullptr) LocalFree(text_);
  }
  // The place for the system to put the buffer's address.
  wchar_t** Put() noexcept { return &text_; }
  const wchar_t* Get() const noexcept { return text_; }

 private:
  wchar_t* text_ = nullptr;
};

std::string SystemText(DWORD code) {
  LocalBuffer buffer;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.Put()), 0, nullptr);
  if (length == 0 || buffer.Get() == nullptr) return {};
  return TrimSystemText(WideToUtf8(std::wstring_view(buffer.Get(), length)));
}

}  // namespace

std::string SysErrorMessage(int osError) { return SystemText(static_cast<DWORD>(osError)); }

int GetLastOSError() { return static_cast<int>(GetLastError()); }
void SetLastOSError(int osError) { SetLastError(static_cast<DWORD>(osError)); }

}  // namespace rtl
