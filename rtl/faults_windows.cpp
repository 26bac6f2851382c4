#include <string_view>

#include "rtl/faults.h"
#include "rtl/file_handle.h"
#include "rtl/windows_api.h"

namespace rtl {

namespace {

// The error line of each fault, under the class that names it; a code without a class of its
// own (a C++ exception of a library built with another compiler among them) is an external
// one.
std::string_view FaultLine(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "EAccessViolation: Access violation\r\n";
    case EXCEPTION_STACK_OVERFLOW: return "EStackOverflow: Stack overflow\r\n";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "EDivByZero: Division by zero\r\n";
    default: return "EExternalException: External exception\r\n";
  }
}

bool WriteLine(DWORD which, std::string_view line) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         WriteAll(reinterpret_cast<std::intptr_t>(handle), line.data(), line.size()) == 0;
}

LONG WINAPI OnFault(EXCEPTION_POINTERS* fault) {
  // Faults in two threads at once: one line; the other waits for the end.
  static volatile LONG reporting = 0;
  if (InterlockedExchange(&reporting, 1) != 0) Sleep(INFINITE);
  const std::string_view line = FaultLine(fault->ExceptionRecord->ExceptionCode);
  if (!WriteLine(STD_OUTPUT_HANDLE, line)) WriteLine(STD_ERROR_HANDLE, line);
  // Nothing in the process can be trusted now: no clean-up, which could hang.
  TerminateProcess(GetCurrentProcess(), 0);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void InstallFaultReport() {
  // Nobody watches the installers' runs: no dialog box may stop one.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // Room for the report after the main thread's stack has overflowed.
  ULONG guarantee = 64 * 1024;
  SetThreadStackGuarantee(&guarantee);
  SetUnhandledExceptionFilter(OnFault);
}

}  // namespace rtl
