#include "tests/support/archives.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace fs = std::filesystem;

namespace test_support {

std::string DefaultPassword() { return QUENDLE_DEFAULT_ARCHIVE_PASSWORD; }

std::string RealLibrary() {
  const char* library = std::getenv("QUENDLE_TEST_LIBRARY");
  return library != nullptr ? library : "/usr/lib/p7zip/7z.so";
}

namespace {

void Run7z(const std::vector<std::string>& argv, const std::string& workingDirectory = {}) {
  RunOptions options;
  options.workingDirectory = workingDirectory;
  // 7z reads the names of the files it adds in the locale's encoding.
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  const RunResult result = Run(argv, options);
  if (result.exitCode != 0)
    throw std::runtime_error("7z failed: " + result.out + result.err);
}

// Puts `items` where the 7z command will find them.
void Stage(const TempDir& staging, const std::vector<Item>& items) {
  for (const Item& item : items) {
    if (item.path.ends_with('/')) fs::create_directories(staging / item.path);
    else WriteFile(staging / item.path, item.content);
  }
}

}  // namespace

void MakeArchive(const std::string& archive, const std::vector<Item>& items,
                 std::vector<std::string> switches) {
  TempDir staging;
  Stage(staging, items);
  std::vector<std::string> argv = {"7z", "a", "-bd", "-y"};
  argv.insert(argv.end(), switches.begin(), switches.end());
  // "." stores every name relative to the staging folder.
  argv.insert(argv.end(), {archive, "."});
  Run7z(argv, staging.Path());
}

void MakeDifferentialArchive(const std::string& base, const std::string& diff,
                             const std::vector<Item>& after, const std::string& password) {
  TempDir staging;
  Stage(staging, after);
  // Leave the base as it is (-u-); write to `diff` what is new or changed (states p0 q3 r2 x2
  // y2 z0 w2), with deletion markers for what is gone (q3).
  Run7z({"7z", "u", "-bd", "-y", "-p" + password, base, "-u-", "-up0q3r2x2y2z0w2!" + diff, "."},
        staging.Path());
}

void RenameItems(const std::string& archive,
                 const std::vector<std::pair<std::string, std::string>>& renames,
                 const std::string& password) {
  std::vector<std::string> argv = {"7z", "rn", "-bd", "-y", "-p" + password, archive};
  for (const auto& [from, to] : renames) {
    argv.push_back(from);
    argv.push_back(to);
  }
  Run7z(argv);
}

namespace {

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::uint64_t ReadLittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

void WriteLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes + std::string(2, '\0');  // as the header ends each name
}

}  // namespace

void PatchItemNames(const std::string& archive,
                    const std::vector<std::pair<std::u16string, std::u16string>>& renames) {
  // The signature header: 6 bytes of signature, 2 of version, the CRC of the 20 bytes that
  // follow, then the offset, size and CRC of the header proper, which lies after these 32.
  std::string bytes = ReadFile(archive);
  if (bytes.size() < 32) throw std::runtime_error("not a 7z archive: " + archive);
  const std::uint64_t offset = 32 + ReadLittleEndian(std::string_view(bytes).substr(12, 8));
  const std::uint64_t size = ReadLittleEndian(std::string_view(bytes).substr(20, 8));
  if (offset + size > bytes.size()) throw std::runtime_error("cut short: " + archive);
  for (const auto& [from, to] : renames) {
    if (from.size() != to.size()) throw std::invalid_argument("names of different lengths");
    const std::size_t at = bytes.find(Utf16Le(from), offset);
    if (at == std::string::npos || at >= offset + size)
      throw std::runtime_error("no such name in a plain header: " + archive);
    bytes.replace(at, 2 * to.size(), Utf16Le(to), 0, 2 * to.size());
  }
  WriteLittleEndian32(bytes, 28, Crc32(std::string_view(bytes).substr(offset, size)));
  WriteLittleEndian32(bytes, 8, Crc32(std::string_view(bytes).substr(12, 20)));
  std::ofstream out(archive, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + archive);
}

}  // namespace test_support
