// The allocator of the strings (BSTR) and property values (PROPVARIANT) that pass between us
// and the library: a string handed to it must come from the allocator it frees with, and a
// value it hands out is freed the same way.
#pragma once

#include <string>

#include "rtl/dynamic_library.h"
#include "sevenzip/abi.h"

namespace sevenzip {

// Copyable: it is three function pointers, valid while the library is loaded.
class StringAllocator {
 public:
  // Looks the functions up where the platform keeps them; `library` is the loaded 7-Zip library.
  explicit StringAllocator(const rtl::DynamicLibrary& library);

  // A new BSTR holding `text`, or null when it cannot be made.
  BSTR AllocString(const std::wstring& text) const;
  void ClearVariant(PROPVARIANT& value) const;

 private:
  using SysAllocStringFunc = BSTR(QUENDLE_STDCALL*)(const wchar_t*);
  using SysFreeStringFunc = void(QUENDLE_STDCALL*)(BSTR);
  using VariantClearFunc = HRESULT(QUENDLE_STDCALL*)(PROPVARIANT*);
  SysAllocStringFunc sysAllocString_ = nullptr;
  SysFreeStringFunc sysFreeString_ = nullptr;
  VariantClearFunc variantClear_ = nullptr;
};

}  // namespace sevenzip
