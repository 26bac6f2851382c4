#include "sevenzip/failures.h"

#include <new>
#include <utility>

#include "rtl/exceptions.h"
#include "sevenzip/result_message.h"

namespace sevenzip {

void FailureSlot::Keep(std::exception_ptr failure) noexcept {
  std::lock_guard lock(mutex_);
  if (!first_) first_ = std::move(failure);
}

bool FailureSlot::Empty() const {
  std::lock_guard lock(mutex_);
  return !first_;
}

void FailureSlot::RethrowIfAny() {
  std::exception_ptr failure;
  {
    std::lock_guard lock(mutex_);
    failure = std::exchange(first_, nullptr);
  }
  if (failure) std::rethrow_exception(failure);
}

void RaiseResult(HRESULT result) { throw rtl::Exception(ResultMessage(result)); }

std::exception_ptr ForeignException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return std::make_exception_ptr(rtl::EOutOfMemory());
  } catch (...) {
    return std::make_exception_ptr(rtl::EExternalException("External exception"));
  }
}

}  // namespace sevenzip
