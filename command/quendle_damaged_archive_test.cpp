// Damaged archives, as users may hand them over: cut short anywhere, or with a byte changed in
// the headers or in the data. Whatever the damage, the program ends with 1 or 0, never by a
// signal; says at most one line, and one exactly when it ends with 0; writes nothing outside
// the destination; leaves no temporary file, no part of a file and no file spoilt; and ends
// with 1 only when every file of the archive is there whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <regex>

#include "tests/support/archives.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

using test_support::Item;
using test_support::ListTree;
using test_support::ReadFile;
using test_support::RunResult;
using test_support::TempDir;
using test_support::WriteFile;

// Every how many-th damage is tried: the sanitizer build runs fewer of them.
#ifndef QUENDLE_DAMAGE_EVERY
#define QUENDLE_DAMAGE_EVERY 1
#endif

std::string Bytes(std::size_t size, std::uint32_t seed) {
  std::minstd_rand random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i * 7919 % 1000) + "\n";
  return text;
}

// Several files, nested folders, one of them empty; the dll does not compress.
const std::vector<Item> kItems = {
    {"readme.txt", "read me\n"},
    {"lib/Aspose.Words.dll", Lines(3000)},
    {"lib/x86/native.dll", Bytes(6000, 42)},
    {"docs/a/b/deep.txt", "deep down\n"},
    {"empty/", ""},
};

// Every other run finds older files of the archive and a file of the user's in the destination.
const std::map<std::string, std::string> kStanding = {
    {"readme.txt", "an older readme\n"},
    {"lib/x86/native.dll", "an older dll"},
    {"mine.txt", "not the archive's"},
};

struct ArchiveKind {
  const char* name;
  std::vector<std::string> switches;
};

void PrintTo(const ArchiveKind& kind, std::ostream* os) { *os << kind.name; }

const ArchiveKind kKinds[] = {
    {"Solid", {"-p" QUENDLE_DEFAULT_ARCHIVE_PASSWORD}},
    {"EncryptedHeaders", {"-mhe=on", "-p" QUENDLE_DEFAULT_ARCHIVE_PASSWORD}},
    {"FilePerBlock", {"-ms=off", "-p" QUENDLE_DEFAULT_ARCHIVE_PASSWORD}},
};

struct Damage {
  std::string name;
  std::string archive;
};

// Offsets where every byte counts: the start header, and everything from shortly before the
// end header on (with encrypted headers, their packed stream lies just before it). Between
// them, in the data, `dataSamples` offsets spread evenly.
std::vector<std::size_t> Offsets(const std::string& archive, std::size_t dataSamples) {
  std::uint64_t next = 0;
  for (int i = 7; i >= 0; --i) next = next << 8 | static_cast<unsigned char>(archive[12 + i]);
  const std::size_t size = archive.size();
  const std::size_t dense = std::clamp<std::size_t>(32 + next, 32 + 256, size) - 256;
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at < 32; ++at) offsets.push_back(at);
  const std::size_t stride = std::max<std::size_t>(1, (dense - 32) / dataSamples);
  for (std::size_t at = 32; at < dense; at += stride) offsets.push_back(at);
  for (std::size_t at = dense; at < size; ++at) offsets.push_back(at);
  return offsets;
}

std::vector<Damage> Truncations(const std::string& archive) {
  std::vector<Damage> damages;
  for (const std::size_t length : Offsets(archive, 40))
    damages.push_back({"cut to " + std::to_string(length) + " bytes", archive.substr(0, length)});
  return damages;
}

std::vector<Damage> Flips(const std::string& archive) {
  std::minstd_rand random(7);
  std::vector<Damage> damages;
  for (const std::size_t offset : Offsets(archive, 60)) {
    const auto mask = static_cast<unsigned char>(1 + random() % 255);
    Damage damage{"byte " + std::to_string(offset) + " ^ " + std::to_string(mask), archive};
    damage.archive[offset] = static_cast<char>(damage.archive[offset] ^ mask);
    damages.push_back(std::move(damage));
  }
  return damages;
}

class DamagedArchiveTest : public ::testing::TestWithParam<ArchiveKind> {
 protected:
  void SetUp() override {
    const std::string made = dir / "made.7z";
    test_support::MakeArchive(made, kItems, GetParam().switches);
    original = ReadFile(made);
    std::filesystem::remove(made);
    for (const Item& item : kItems)
      if (!item.path.ends_with('/')) files[item.path] = item.content;
    const RunResult whole = RunOn(original, true);
    ASSERT_EQ(whole.exitCode, 1) << "the undamaged archive: " << whole.out;
    ASSERT_EQ(Problem(whole, true), "");
  }

  RunResult RunOn(const std::string& content, bool standing) {
    std::filesystem::remove_all(out);
    if (standing)
      for (const auto& [path, text] : kStanding) WriteFile(out + "/" + path, text);
    WriteFile(archive, content);
    test_support::RunOptions options;
    options.environment = {{"QUENDLE_ARCHIVE_PASSWORD", std::nullopt}};
    return test_support::Run({QUENDLE_PROGRAM, test_support::RealLibrary(), archive, out}, options);
  }

  // Runs the program on each damage and lists what went wrong, at most a few.
  std::vector<std::string> Problems(const std::vector<Damage>& damages) {
    EXPECT_GT(damages.size(), 100u);
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < damages.size() && problems.size() < 10; i += QUENDLE_DAMAGE_EVERY) {
      const bool standing = i % 2 == 1;
      const RunResult r = RunOn(damages[i].archive, standing);
      if (const std::string problem = Problem(r, standing); !problem.empty())
        problems.push_back(damages[i].name + (standing ? " over standing files: " : ": ") + problem);
    }
    return problems;
  }

  // What the run got wrong, or nothing.
  std::string Problem(const RunResult& r, bool standing) const {
    static const std::regex kErrorLine("[A-Za-z][A-Za-z0-9]*: [^\r\n]*\r\n");
    if (r.signal != 0) return "ended by signal " + std::to_string(r.signal);
    if (r.exitCode != 0 && r.exitCode != 1) return "exit code " + std::to_string(r.exitCode);
    if (!r.err.empty()) return "standard error: " + r.err;
    if (r.exitCode == 1 && !r.out.empty()) return "exit code 1 with the line " + r.out;
    if (r.exitCode == 0 && !std::regex_match(r.out, kErrorLine))
      return "exit code 0 without one error line: \"" + r.out + "\"";
    for (const std::string& entry : ListTree(dir.Path()))
      if (entry != "damaged.7z" && !entry.starts_with("out/")) return "wrote " + entry;
    std::size_t whole = 0;
    for (const std::string& entry : ListTree(out)) {
      if (entry.ends_with('/')) continue;
      const std::string content = ReadFile(out + "/" + entry);
      const auto file = files.find(entry);
      const auto old = kStanding.find(entry);
      if (file != files.end() && content == file->second) {
        ++whole;
      } else if (!standing || old == kStanding.end() || content != old->second) {
        return "left " + entry + " with " + std::to_string(content.size()) + " bytes not its own";
      }
    }
    if (standing && ReadFile(out + "/mine.txt") != kStanding.at("mine.txt")) return "spoilt mine.txt";
    if (r.exitCode == 1 && whole != files.size())
      return "exit code 1 with " + std::to_string(whole) + " of " + std::to_string(files.size()) +
             " files whole";
    return {};
  }

  TempDir dir;
  std::string archive = dir / "damaged.7z";
  std::string out = dir / "out";
  std::string original;
  std::map<std::string, std::string> files;
};

TEST_P(DamagedArchiveTest, CutShort) {
  EXPECT_EQ(Problems(Truncations(original)), std::vector<std::string>{});
}

TEST_P(DamagedArchiveTest, WithAByteChanged) {
  EXPECT_EQ(Problems(Flips(original)), std::vector<std::string>{});
}

std::string KindName(const ::testing::TestParamInfo<ArchiveKind>& kind) { return kind.param.name; }

INSTANTIATE_TEST_SUITE_P(, DamagedArchiveTest, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
