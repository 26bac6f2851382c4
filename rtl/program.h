// The process frame: start-up, the command line, the exit code, the handler of last resort
// and shutdown.
#pragma once

#include <string>
#include <vector>

namespace rtl {

// The process ends with its last value.
extern int ExitCode;

// Marks the process as a console program: reports of errors that nothing catches go to the
// standard files.
extern bool IsConsole;

// Argument `index` of the command line, or the empty string when there is none.
std::string ParamStr(int index);

// Runs `mainBlock` between start-up and shutdown and returns the exit code. An exception that
// leaves the main block is reported on standard error, and the run then ends as a failure.
int RunProgram(int argc, char** argv, void (*mainBlock)());

// Platform parts of the frame. The arguments, the program's own first: POSIX takes them as the
// C run-time passes them; Windows splits the system's command line by its own rules
// (SplitCommandLine), argv not being used there.
std::vector<std::string> CommandLineArguments(int argc, char** argv);
void StartUp();
void ShutDown();
std::string ModuleName();

}  // namespace rtl
