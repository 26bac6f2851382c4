// A C++ exception as a library built by Microsoft's compiler throws it: a structured exception
// of its own code, which no other compiler's code can catch.
#include <windows.h>

void RaiseMicrosoftCppException() {
  constexpr DWORD kMicrosoftCppException = 0xE06D7363;
  RaiseException(kMicrosoftCppException, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}
