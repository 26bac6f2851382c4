#include "sevenzip/string_allocator.h"

namespace sevenzip {

// Off Windows the library brings its own allocator and exports it.
StringAllocator::StringAllocator(const rtl::DynamicLibrary& library)
    : sysAllocString_(reinterpret_cast<SysAllocStringFunc>(library.Symbol("SysAllocString"))),
      sysFreeString_(reinterpret_cast<SysFreeStringFunc>(library.Symbol("SysFreeString"))),
      variantClear_(reinterpret_cast<VariantClearFunc>(library.Symbol("VariantClear"))) {}

}  // namespace sevenzip
