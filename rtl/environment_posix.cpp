/*
 * Looks the variable up with getenv and copies its value, keeping empty apart from unset.
 */
#include <cstdlib>

#include "rtl/environment.h"

namespace rtl {

std::optional<std::string> EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace rtl
