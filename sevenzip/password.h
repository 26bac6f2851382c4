// The archive password as the library takes it: UTF-16 units in its wide strings.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace sevenzip {

// Each copy is wiped from memory when it goes, so that no freed block keeps the password.
class Password {
 public:
  Password() = default;
  // An empty `text` means that no password is given.
  explicit Password(std::string_view text);
  Password(const Password& other) : units_(other.units_) {}
  Password& operator=(const Password& other) {
    if (this != &other) {
      Wipe();
      units_ = other.units_;
    }
    return *this;
  }
  ~Password() { Wipe(); }

  bool Empty() const noexcept { return units_.empty(); }
  const std::wstring& Units() const noexcept { return units_; }

 private:
  void Wipe() noexcept { std::fill(units_.begin(), units_.end(), L'\0'); }

  std::wstring units_;
};

}  // namespace sevenzip
