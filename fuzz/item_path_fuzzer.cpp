// Item paths come from the archive, which may be made to attack. Whatever the path, a target
// must be the destination itself or lie below it as the system will read it (up to its first
// NUL): each of its parts a name, never "." or "..", and on Windows never a drive or a stream,
// nor ending in the dots and blanks that the system would drop. Which names are devices is the
// table test's to say, so that a wrong list is not copied here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "sevenzip/item_path.h"

namespace {

const std::string kPosixDestination = "/dest/";
const std::string kWindowsDestination = "C:\\dest\\";

// Every part, empty ones included.
std::vector<std::string_view> Split(std::string_view path, std::string_view delimiters) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t end = path.find_first_of(delimiters);
    parts.push_back(path.substr(0, end));
    if (end == std::string_view::npos) return parts;
    path.remove_prefix(end + 1);
  }
}

bool IsName(std::string_view part) { return !part.empty() && part != "." && part != ".."; }

// Every device name (CON, NUL, COM1 and the like) has from 3 to 7 bytes before its extension
// and the blanks before that; which ones they are is the table test's to say.
bool MayNameADevice(std::string_view part) {
  std::string_view base = part.substr(0, part.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  return base.size() >= 3 && base.size() <= 7;
}

std::string_view WithoutEndingDotsAndBlanks(std::string_view part) {
  while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.remove_suffix(1);
  return part;
}

// Never a drive or a stream, nor a name that the system would shorten.
bool IsWindowsName(std::string_view part) {
  return IsName(part) && part.find(':') == std::string_view::npos && part.back() != '.' &&
         part.back() != ' ';
}

// The target lies below the destination; taken as an item path again, it stays where it is.
template <class Target, class Valid>
void CheckTarget(Target itemTarget, const std::string& destination, std::string_view delimiters,
                 Valid valid, std::string_view item) {
  const std::optional<std::string> target = itemTarget(destination, item);
  if (!target) return;
  FUZZ_CHECK(target->starts_with(destination));
  const std::string_view read = target->c_str();
  FUZZ_CHECK(read.size() == target->size());
  if (*target == destination) return;  // names nothing: no file can be made there
  for (const std::string_view part : Split(read.substr(destination.size()), delimiters))
    FUZZ_CHECK(valid(part));
  FUZZ_CHECK(itemTarget(destination, std::string_view(*target).substr(destination.size())) == target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view item(reinterpret_cast<const char*>(data), size);
  CheckTarget(sevenzip::PosixItemTarget, kPosixDestination, "/", IsName, item);
  CheckTarget(sevenzip::WindowsItemTarget, kWindowsDestination, "\\/", IsWindowsName, item);

  // A path of plain names is taken as it stands.
  bool plain = item.find('\0') == std::string_view::npos;
  for (const std::string_view part : Split(item, "/")) plain = plain && IsName(part);
  if (plain) FUZZ_CHECK(sevenzip::PosixItemTarget(kPosixDestination, item) == kPosixDestination + std::string(item));

  // On Windows each part is written under the name the system gives it; one that is left
  // empty (". ", ".. ") refuses the item unless a ".." takes it away.
  // A path of such names is refused only for a device.
  bool names = item.find('\0') == std::string_view::npos;
  bool emptied = false, climbs = false, device = false;
  std::string named = kWindowsDestination;
  for (const std::string_view part : Split(item, "\\/")) {
    const std::string_view name = WithoutEndingDotsAndBlanks(part);
    names = names && IsWindowsName(name);
    emptied = emptied || (name.empty() && !part.empty() && part != ".");
    climbs = climbs || part == "..";
    device = device || MayNameADevice(name);
    named += std::string(name) + '\\';
  }
  named.pop_back();
  const std::optional<std::string> windows = sevenzip::WindowsItemTarget(kWindowsDestination, item);
  if (names && (windows || !device)) FUZZ_CHECK(windows == named);
  if (emptied && !climbs) FUZZ_CHECK(!windows);
  return 0;
}
