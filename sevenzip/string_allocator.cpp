/*
 * Makes and frees strings and property values through function pointers that may each be null, in
 * which case that step is skipped.
 */
#include "sevenzip/string_allocator.h"

namespace sevenzip {

BSTR StringAllocator::AllocString(const std::wstring& text) const {
  return sysAllocString_ != nullptr ? sysAllocString_(text.c_str()) : nullptr;
}

void StringAllocator::ClearVariant(PROPVARIANT& value) const {
  if (variantClear_ != nullptr) {
    variantClear_(&value);
  } else if (value.vt == VT_BSTR && sysFreeString_ != nullptr) {
    sysFreeString_(value.bstrVal);
  }
  // Set on every path, so a second call finds no string to free.
  value.vt = VT_EMPTY;
}

}  // namespace sevenzip
