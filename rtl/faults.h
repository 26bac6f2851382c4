// Faults that the processor raises while the program runs, in our code or inside the 7-Zip
// library: an access violation, a stack overflow, an integer division by zero, an illegal
// instruction, a breakpoint.
#pragma once

namespace rtl {

// From here on such a fault ends the run as a failure with its error line, as an exception
// caught by the main block would, and with exit code 0; never with 1. Called once, at start-up.
//
// POSIX learns of the fault by a signal, after which nothing in the process can be trusted:
// the line is fixed text, it is written with a bare system call, and the process ends at once,
// with no clean-up (a file that was being written may stay). A fault that was sent rather than
// raised (kill) takes the system's default action. Windows hands an unhandled structured
// exception (a fault, or a C++ exception of a library built by another compiler) to the same
// report, with no clean-up either, and shows no error dialog.
void InstallFaultReport();

}  // namespace rtl
