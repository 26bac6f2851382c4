#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <string_view>

#include "rtl/faults.h"
#include "rtl/file_handle.h"

namespace rtl {

namespace {

// The error line of each fault, under the class that names it; a fault without a class of
// its own is an external exception.
std::string_view FaultLine(const siginfo_t& info) {
  switch (info.si_signo) {
    case SIGSEGV:
      return "EAccessViolation: Access violation\r\n";
    case SIGFPE:
      if (info.si_code == FPE_INTDIV) return "EDivByZero: Division by zero\r\n";
      break;
  }
  return "EExternalException: External exception\r\n";
}

std::atomic<bool> Reporting{false};
static_assert(std::atomic<bool>::is_always_lock_free, "used inside a signal handler");

// Only async-signal-safe calls: the fault may have struck anywhere, the allocator included.
void OnFault(int signal, siginfo_t* info, void*) {
  if (info->si_code <= 0) {  // sent by a process, not raised by the processor
    ::signal(signal, SIG_DFL);
    raise(signal);  // delivered once the handler returns
    return;
  }
  // Faults in two threads at once: one line; the other waits for the end.
  if (Reporting.exchange(true)) {
    for (;;) pause();
  }
  const std::string_view line = FaultLine(*info);
  if (WriteAll(STDOUT_FILENO, line.data(), line.size()) != 0)
    WriteAll(STDERR_FILENO, line.data(), line.size());
  _exit(0);
}

// A stack that is still there when the main thread's own has overflowed (a library thread
// that overflows its stack dies of the signal). 64 KiB is well above what the handler needs,
// sanitizer builds included.
alignas(16) char AlternateStack[64 * 1024];

}  // namespace

void InstallFaultReport() {
  stack_t stack{};
  stack.ss_sp = AlternateStack;
  stack.ss_size = sizeof AlternateStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action{};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&action.sa_mask);
  sigset_t faults;
  sigemptyset(&faults);
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}) {
    sigaction(signal, &action, nullptr);
    sigaddset(&faults, signal);
  }
  // A mask inherited from the parent would have the system end the process at the fault
  // without calling the handler.
  sigprocmask(SIG_UNBLOCK, &faults, nullptr);
}

}  // namespace rtl
