/*
 * Keeps the exit code, the stored arguments and the frame around the main block. RunProgram stores
 * the arguments first, then starts up, installs the fault report and runs the block; an exception
 * that leaves it becomes a report on standard error, and shutdown follows either way. ParamStr
 * reads the stored arguments, so it gives an empty string until RunProgram has filled them.
 */
#include "rtl/program.h"

#include <cstdint>
#include <cstdio>

#include "rtl/console.h"
#include "rtl/exceptions.h"
#include "rtl/faults.h"

namespace rtl {

int ExitCode = 0;
bool IsConsole = false;

namespace {

std::vector<std::string> Arguments;

void ReportUncaught(const char* className, const std::string& message, const void* address) {
  // Two hex digits for each byte and the terminator: an 8-byte pointer takes 17 characters, and a
  // null address prints as 16 zeros.
  char where[2 * sizeof(void*) + 1];
  std::snprintf(where, sizeof where, "%0*jX", static_cast<int>(2 * sizeof(void*)),
                static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(address)));
  const std::string report = "Exception " + OneLine(className) + " in module " +
                             OneLine(ModuleName()) + " at " + where + ".\r\n" + OneLine(message) +
                             ".\r\n";
  WriteStandardFile(TextFile::ErrOutput, report);
}

}  // namespace

std::string ParamStr(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Arguments.size()) return {};
  return Arguments[static_cast<std::size_t>(index)];
}

int RunProgram(int argc, char** argv, void (*mainBlock)()) {
  IsConsole = true;
  Arguments = CommandLineArguments(argc, argv);
  StartUp();
  InstallFaultReport();
  try {
    mainBlock();
  } catch (const EInOutError& e) {
    ReportUncaught(e.ClassName(), e.Message(), e.RaiseAddress());
    ExitCode = 0;  // 1 would read as success
  } catch (const Exception& e) {
    ReportUncaught(e.ClassName(), e.Message(), nullptr);
    ExitCode = 0;
  } catch (const std::exception& e) {
    ReportUncaught("Exception", e.what(), nullptr);
    ExitCode = 0;
  } catch (...) {
    ReportUncaught("EExternalException", "External exception", nullptr);
    ExitCode = 0;
  }
  ShutDown();
  return ExitCode;
}

}  // namespace rtl
