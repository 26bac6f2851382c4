#include "sevenzip/item_path.h"

#include <algorithm>
#include <array>
#include <vector>

namespace sevenzip {

namespace {

using Parts = std::vector<std::string_view>;

// Splits at any of `delimiters`, dropping empty and "." parts and resolving "..". False when
// the path climbs above its start.
bool Resolve(std::string_view path, std::string_view delimiters, Parts& parts) {
  while (!path.empty()) {
    const std::size_t end = std::min(path.find_first_of(delimiters), path.size());
    const std::string_view part = path.substr(0, end);
    path.remove_prefix(std::min(end + 1, path.size()));
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  return true;
}

std::string Join(const std::string& destination, const Parts& parts, char delimiter) {
  std::string target = destination;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) target += delimiter;
    target += parts[i];
  }
  return target;
}

// The system reads a name only up to a NUL: "..\0x" would name the folder above.
bool HoldsNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// CON, NUL, COM1 and the like name devices in any folder, with any extension.
bool IsWindowsDeviceName(std::string_view part) {
  const std::string_view base = part.substr(0, part.find('.'));
  std::string name;
  for (const char c : base.substr(0, base.find_last_not_of(' ') + 1)) name += Upper(c);
  static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL",
                                                            "CONIN$", "CONOUT$"};
  if (std::find(kPlain.begin(), kPlain.end(), name) != kPlain.end()) return true;
  if (name.size() < 4 || (name.compare(0, 3, "COM") != 0 && name.compare(0, 3, "LPT") != 0))
    return false;
  const std::string_view number = std::string_view(name).substr(3);
  // A digit, or a superscript one, two or three (UTF-8 C2 B9, C2 B2, C2 B3).
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
         number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

// The system drops the dots and blanks that end a name: "README." names the file README, and
// ".. " names no folder above.
std::string_view WithoutTrailingDotsAndBlanks(std::string_view part) {
  return part.substr(0, part.find_last_not_of(". ") + 1);  // npos + 1: none left
}

bool IsWindowsFileName(std::string_view part) {
  if (part.empty()) return false;
  if (part.find(':') != std::string_view::npos) return false;  // a drive, or a stream
  return !IsWindowsDeviceName(part);
}

}  // namespace

std::optional<std::string> PosixItemTarget(const std::string& destination,
                                           std::string_view itemPath) {
  Parts parts;
  if (itemPath.starts_with('/') || HoldsNul(itemPath) || !Resolve(itemPath, "/", parts))
    return std::nullopt;
  return Join(destination, parts, '/');
}

std::optional<std::string> WindowsItemTarget(const std::string& destination,
                                             std::string_view itemPath) {
  Parts parts;
  if (itemPath.starts_with('/') || itemPath.starts_with('\\') || HoldsNul(itemPath) ||
      !Resolve(itemPath, "\\/", parts))
    return std::nullopt;
  // Checked as the system will name them, so that the target is the path it will use.
  for (std::string_view& part : parts) {
    part = WithoutTrailingDotsAndBlanks(part);
    if (!IsWindowsFileName(part)) return std::nullopt;
  }
  return Join(destination, parts, '\\');
}

}  // namespace sevenzip
