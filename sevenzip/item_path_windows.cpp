#include "sevenzip/item_path.h"

namespace sevenzip {

std::optional<std::string> ItemTarget(const std::string& destination, std::string_view itemPath) {
  return WindowsItemTarget(destination, itemPath);
}

}  // namespace sevenzip
