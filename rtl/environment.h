#pragma once

#include <optional>
#include <string>

namespace rtl {

// The value of environment variable `name`; nullopt when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);

}  // namespace rtl
