// Where an item of the archive is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sevenzip {

// `destination` (ending in the path delimiter) joined with the item's path inside the archive,
// with "." components and doubled delimiters dropped and ".." resolved within the item's own
// path. nullopt when the target would not lie below the destination: the path is absolute,
// names a drive, climbs above its start, or names nothing at all.
std::optional<std::string> ItemTarget(const std::string& destination, std::string_view itemPath);

}  // namespace sevenzip
