/*
 * Makes scratch folders and writes, reads and lists files for tests. Paths come in and go out as
 * UTF-8 strings, and Native and Utf8 convert them where they meet std::filesystem. A TempDir owns
 * its folder from constructor to destructor.
 */
#include "tests/support/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace test_support {

namespace {

// The char8_t string makes fs::path read the bytes as UTF-8; a plain std::string would be read in
// the ANSI code page on Windows.
fs::path Native(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8(const std::u8string& text) { return std::string(text.begin(), text.end()); }

}  // namespace

TempDir::TempDir() {
  std::random_device random;
  for (;;) {
    const fs::path candidate = fs::temp_directory_path() / ("quendle-test-" + std::to_string(random()));
    // False means that the folder already exists, so another random name is tried; other failures
    // throw.
    if (fs::create_directory(candidate)) {
      // A separate step, because the umask cuts down the mode that create_directory asks for.
      fs::permissions(candidate, fs::perms::all);
      path_ = Utf8(candidate.u8string());
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Restore access to whatever a test locked, so that everything can go.
  for (auto it = fs::recursive_directory_iterator(Native(path_), ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Runs before the increment enters the folder, which needs these rights. Links are left out
    // because permissions would follow them and change the target, perhaps outside this folder.
    if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(Native(path_), ignored);
}

std::string TempDir::operator/(std::string_view relative) const {
  return path_ + static_cast<char>(fs::path::preferred_separator) + std::string(relative);
}

void WriteFile(const std::string& path, std::string_view content) {
  fs::create_directories(Native(path).parent_path());
  std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(Native(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  // For an empty file this inserts nothing and sets the stream's failbit; the result is still "".
  content << in.rdbuf();
  return content.str();
}

bool Exists(const std::string& path) {
  std::error_code error;
  // symlink_status looks at the link itself, not its target. On an error the status is unknown,
  // which counts as not existing.
  return fs::exists(fs::symlink_status(Native(path), error));
}

std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> entries;
  std::error_code error;
  // A root that cannot be opened gives the end iterator, hence an empty list.
  for (auto it = fs::recursive_directory_iterator(Native(root), error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::string relative = Utf8(it->path().lexically_relative(Native(root)).generic_u8string());
    // is_directory follows links, so a link to a folder must be ruled out; it is listed without
    // '/' and not entered.
    if (it->is_directory() && !it->is_symlink()) relative += '/';
    entries.push_back(relative);
  }
  // Directory order is unspecified. The sort is by bytes, so "a-b" comes before "a/".
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace test_support
