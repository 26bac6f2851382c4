#include "rtl/windows_api.h"

#include <oleauto.h>

#include "sevenzip/string_allocator.h"

namespace sevenzip {

namespace {

HRESULT QUENDLE_STDCALL ClearPropertyValue(PROPVARIANT* value) {
  return ::VariantClear(reinterpret_cast<VARIANTARG*>(value));
}

}  // namespace

// On Windows the library takes its strings from OleAut32 and frees them there, so ours come
// from there too.
StringAllocator::StringAllocator(const rtl::DynamicLibrary&)
    : sysAllocString_(&::SysAllocString), sysFreeString_(&::SysFreeString),
      variantClear_(&ClearPropertyValue) {}

}  // namespace sevenzip
