// Archives for the tests, made with the 7z command at test time, and the real 7-Zip library
// that reads them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The password the program uses unless told otherwise.
std::string DefaultPassword();
// The real 7-Zip library file.
std::string RealLibrary();

struct Item {
  std::string path;  // a trailing '/' makes a folder
  std::string content;
};

// Makes a 7z archive of `items` with the 7z command; `switches` come before the archive name
// (by default, encryption with the default password).
void MakeArchive(const std::string& archive, const std::vector<Item>& items,
                 std::vector<std::string> switches = {"-p" + DefaultPassword()});
// Gives items new names, whatever they are: renames[i].first becomes renames[i].second.
void RenameItems(const std::string& archive,
                 const std::vector<std::pair<std::string, std::string>>& renames,
                 const std::string& password = DefaultPassword());
// Makes `diff`, the changes from the archive `base` to `after`: items new or changed in `after`,
// and a deletion marker (an "anti" item) for each item of `base` that `after` lacks.
void MakeDifferentialArchive(const std::string& base, const std::string& diff,
                             const std::vector<Item>& after,
                             const std::string& password = DefaultPassword());

// Gives items names that the 7z command cannot give, such as a lone surrogate, in an archive
// made with "-mhc=off" (its list of items plain): the UTF-16 units of each name renames[i].first
// are overwritten in place by those of renames[i].second, which has as many, and the header's
// checksums are made anew.
void PatchItemNames(const std::string& archive,
                    const std::vector<std::pair<std::u16string, std::u16string>>& renames);

}  // namespace test_support
