// Items that the library reported as failed through their per-item result.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/exceptions.h"

namespace sevenzip {

class EExtractError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const noexcept override;
};

class FailedItems {
 public:
  void Add(std::int32_t result, const std::string& path);
  // An item whose result never came although the library's extract call succeeded.
  void AddUnfinished(const std::string& path);
  bool Any() const noexcept { return count_ > 0; }
  // `<kind> in "<path>"` for the first failed item, then ` (and 1 more item)` or ` (and N more items)`.
  std::string Message() const;

 private:
  void Add(std::string kind, const std::string& path);

  std::string firstKind_;
  std::string firstPath_;
  std::uint64_t count_ = 0;
};

// What an item's result means, as the error line names it.
std::string OperationResultText(std::int32_t result);

}  // namespace sevenzip
