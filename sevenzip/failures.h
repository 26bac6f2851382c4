// Carrying failures across the library: no C++ exception may unwind through its frames, so a
// callback keeps what it caught and answers with a failing result, and the caller raises the
// kept exception once the library call has returned.
#pragma once

#include <exception>
#include <mutex>

#include "sevenzip/abi.h"

namespace sevenzip {

class FailureSlot {
 public:
  // Keeps the first exception; it names the cause, later ones are consequences.
  void Keep(std::exception_ptr failure) noexcept;
  bool Empty() const;
  // Rethrows the kept exception, if any, and empties the slot.
  void RethrowIfAny();

 private:
  mutable std::mutex mutex_;  // progress may be reported from the library's own threads
  std::exception_ptr first_;
};

// Runs the body of a callback: what it throws is kept in `slot` and answered with kAbort.
template <class Body>
HRESULT Guarded(FailureSlot& slot, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    slot.Keep(std::current_exception());
    return kAbort;
  }
}

// Raises the Exception that carries the system's text for `result`.
[[noreturn]] void RaiseResult(HRESULT result);

// In the handler that caught what the library itself threw: that failure as one of the
// run-time library's classes, EOutOfMemory for memory exhaustion and the class for foreign
// exceptions otherwise. The object itself is not kept: its code may go with the library.
std::exception_ptr ForeignException();

// Calls into the library and raises what its callbacks kept; otherwise returns its result.
template <class Call>
HRESULT CallLibrary(FailureSlot& slot, Call&& call) {
  HRESULT result;
  try {
    result = call();
  } catch (...) {
    // Our callbacks let nothing out, so this came from the library itself.
    slot.Keep(ForeignException());
    result = kFail;
  }
  slot.RethrowIfAny();
  return result;
}

inline void RaiseIfFailed(HRESULT result) {
  if (result != kOk) RaiseResult(result);
}

}  // namespace sevenzip
