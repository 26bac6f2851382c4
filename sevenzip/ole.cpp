#include "sevenzip/ole.h"

namespace sevenzip {

BSTR Ole::AllocString(const std::wstring& text) const {
  return sysAllocString_ != nullptr ? sysAllocString_(text.c_str()) : nullptr;
}

void Ole::ClearVariant(PROPVARIANT& value) const {
  if (variantClear_ != nullptr) {
    variantClear_(&value);
  } else if (value.vt == VT_BSTR && sysFreeString_ != nullptr) {
    sysFreeString_(value.bstrVal);
  }
  value.vt = VT_EMPTY;
}

}  // namespace sevenzip
