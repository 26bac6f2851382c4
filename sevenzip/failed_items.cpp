#include "sevenzip/failed_items.h"

#include <utility>

#include "sevenzip/abi.h"

namespace sevenzip {

const char* EExtractError::ClassName() const noexcept { return "EExtractError"; }

std::string OperationResultText(std::int32_t result) {
  switch (result) {
    case NExtOperationResult::kUnSupportedMethod: return "Unsupported method";
    case NExtOperationResult::kDataError: return "Data error";
    case NExtOperationResult::kCRCError: return "CRC error";
    case NExtOperationResult::kUnavailable: return "Unavailable data";
    case NExtOperationResult::kUnexpectedEnd: return "Unexpected end of data";
    case NExtOperationResult::kDataAfterEnd: return "Data after the end of the payload";
    case NExtOperationResult::kIsNotArc: return "Not an archive";
    case NExtOperationResult::kHeadersError: return "Headers error";
    case NExtOperationResult::kWrongPassword: return "Wrong password";
    default: return "Error " + std::to_string(result);
  }
}

void FailedItems::Add(std::int32_t result, const std::string& path) {
  Add(OperationResultText(result), path);
}

void FailedItems::AddUnfinished(const std::string& path) { Add("Unfinished item", path); }

void FailedItems::Add(std::string kind, const std::string& path) {
  if (count_++ == 0) {
    firstKind_ = std::move(kind);
    firstPath_ = path;
  }
}

std::string FailedItems::Message() const {
  std::string message = firstKind_ + " in \"" + firstPath_ + "\"";
  if (count_ == 2) message += " (and 1 more item)";
  if (count_ > 2) message += " (and " + std::to_string(count_ - 1) + " more items)";
  return message;
}

}  // namespace sevenzip
