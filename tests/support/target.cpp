/*
 * Lets the same tests drive either the native program or a Windows build under wine. The
 * environment variable QUENDLE_TEST_WINDOWS_BUILD decides: when it names a folder, the program and
 * the fake libraries come from there, and commands and paths are rewritten for wine. The functions
 * about Windows itself run helper programs from that folder without checking that it is set, so
 * call them only when TargetIsWindows is true.
 */
#include "tests/support/target.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "rtl/sys_error.h"

namespace test_support {

namespace {

// Unset and empty are the same: the target is then native.
std::string WindowsBuild() {
  const char* folder = std::getenv("QUENDLE_TEST_WINDOWS_BUILD");
  return folder != nullptr ? folder : "";
}

std::vector<std::string> SystemTextLines(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"wine", WindowsBuild() + "/tests/system_text.exe"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const RunResult result = Run(argv);
  if (result.exitCode != 0) throw std::runtime_error("system_text failed: " + result.err);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Takes only lines ended by '\n': "a\nb" gives just "a".
  for (std::size_t end; (end = result.out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(result.out.substr(start, end - start));
  return lines;
}

}  // namespace

bool TargetIsWindows() { return !WindowsBuild().empty(); }

std::string TargetProgram() {
  return TargetIsWindows() ? WindowsBuild() + "/command/quendle.exe" : QUENDLE_PROGRAM;
}

std::vector<std::string> TargetCommand(const std::string& program,
                                       const std::vector<std::string>& arguments) {
  std::vector<std::string> argv;
  if (TargetIsWindows()) argv.push_back("wine");
  argv.push_back(program);
  // Only an argument that begins with '/' is converted; a path inside a switch, as in "-o/tmp",
  // stays as it is. The program's own path is left for wine to resolve.
  for (const std::string& argument : arguments) argv.push_back(TargetPath(argument));
  return argv;
}

std::string TargetPath(const std::string& path) {
  if (!TargetIsWindows() || !path.starts_with('/')) return path;
  // Wine maps Z: to the root folder by default, so "/tmp/a" becomes "Z:\tmp\a". Relative paths
  // were returned unchanged above.
  std::string windows = "Z:" + path;
  for (char& c : windows)
    if (c == '/') c = '\\';
  return windows;
}

std::string FakeLibrary(const std::string& name) {
  // The name is not checked here, while the native branch throws for an unknown one.
  if (TargetIsWindows()) return WindowsBuild() + "/tests/fake_" + name + ".dll";
  if (name == "no_create_object") return FAKE_NO_CREATE_OBJECT_LIBRARY;
  if (name == "no_handler_property") return FAKE_NO_HANDLER_PROPERTY_LIBRARY;
  if (name == "create_object_fails") return FAKE_CREATE_OBJECT_FAILS_LIBRARY;
  if (name == "faulty_extract") return FAKE_FAULTY_EXTRACT_LIBRARY;
  throw std::invalid_argument("no fake library " + name);
}

std::string WindowsSystemText(std::uint32_t code) {
  static std::map<std::uint32_t, std::string> texts;
  // Each start of wine is slow, so a code's text is kept after the first successful lookup.
  if (const auto known = texts.find(code); known != texts.end()) return known->second;
  const std::vector<std::string> lines = SystemTextLines({std::to_string(code)});
  return texts[code] = rtl::TrimSystemText(lines.empty() ? "" : lines[0]);
}

unsigned WindowsAnsiCodePage() {
  // Initialised on the first call. If the helper fails, the exception leaves it unset and the next
  // call tries again; no output gives 0.
  static const unsigned codePage = [] {
    const std::vector<std::string> lines = SystemTextLines({"acp"});
    return lines.empty() ? 0u : static_cast<unsigned>(std::stoul(lines[0]));
  }();
  return codePage;
}

RunResult RunWindowsCommandLine(const std::string& program, const std::string& commandLine,
                                RunOptions options, const std::string& heldFile) {
  // Passed in the environment, because wine would quote an argument anew when it builds the
  // command line. Added last, it overrides an entry of the same name in options, which is a copy,
  // so the caller's stays unchanged.
  options.environment.emplace_back(
      "QUENDLE_TEST_COMMAND_LINE", "\"" + TargetPath(program) + "\" " + commandLine);
  if (!heldFile.empty()) options.environment.emplace_back("QUENDLE_TEST_HOLD_FILE", TargetPath(heldFile));
  return Run({"wine", WindowsBuild() + "/tests/run_command_line.exe"}, options);
}

}  // namespace test_support
