// quendle LIBRARY ARCHIVE DESTINATION: unpacks a password-protected 7z archive with the
// 7-Zip library file LIBRARY. Exit code 1 means success and 0 failure; an error that ends the
// run is printed as one line, "<class name>: <message>".
#include <new>
#include <string>

#include "command/release.h"
#include "rtl/console.h"
#include "rtl/exceptions.h"
#include "rtl/program.h"

using rtl::ExitCode;
using rtl::ParamStr;

namespace {

void WriteErrorLine(const rtl::Exception& E) {
  rtl::WriteLn(rtl::TextFile::Output, std::string(E.ClassName()) + ": " + E.Message());
  rtl::IOCheck();
}

void MainBlock() {
  try {
    ExitCode = 0;
    const std::string library = ParamStr(1);
    const std::string archive = ParamStr(2);
    const std::string destination = ParamStr(3);
    if (ReleaseAsposeDLL(library, archive, destination) != 0) ExitCode = 1;
  } catch (const rtl::Exception& E) {
    WriteErrorLine(E);
  } catch (const std::bad_alloc&) {
    // Memory ran out: the standard library's bad_alloc is our EOutOfMemory.
    WriteErrorLine(rtl::EOutOfMemory());
  }
}

}  // namespace

int main(int argc, char* argv[]) { return rtl::RunProgram(argc, argv, MainBlock); }
