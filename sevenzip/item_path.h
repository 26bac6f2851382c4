// Where an item of the archive is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sevenzip {

// `destination` (ending in the path delimiter) joined with the item's path inside the archive,
// with "." components and empty ones dropped and ".." resolved within the item's own path.
// nullopt when the target would not lie below the destination: the path is absolute, names a
// drive, climbs above its start, or holds a NUL (where the system would take the name to end).
// A path that names nothing (empty, ".", "a/..") gives the destination itself, where no file
// can be created. By this platform's path rules.
std::optional<std::string> ItemTarget(const std::string& destination, std::string_view itemPath);

// The same by each platform's rules. Both are pure, so each can be tested anywhere.
std::optional<std::string> PosixItemTarget(const std::string& destination,
                                           std::string_view itemPath);
// Windows reads '/' as a delimiter too, and names each part without the dots and blanks that
// end it, as the system does ("config./README." is config\README). It also refuses what the
// system would take for something else than a file below the destination: a drive or stream
// colon, a device name, a part that is nothing but dots and blanks.
std::optional<std::string> WindowsItemTarget(const std::string& destination,
                                             std::string_view itemPath);

}  // namespace sevenzip
