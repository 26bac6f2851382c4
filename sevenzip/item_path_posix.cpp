#include <vector>

#include "sevenzip/item_path.h"

namespace sevenzip {

std::optional<std::string> ItemTarget(const std::string& destination, std::string_view itemPath) {
  if (itemPath.empty() || itemPath.front() == '/') return std::nullopt;
  std::vector<std::string_view> parts;
  while (!itemPath.empty()) {
    const std::size_t slash = itemPath.find('/');
    const std::string_view part = itemPath.substr(0, slash);
    itemPath.remove_prefix(slash == std::string_view::npos ? itemPath.size() : slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return std::nullopt;
  std::string target = destination;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) target += '/';
    target += parts[i];
  }
  return target;
}

}  // namespace sevenzip
