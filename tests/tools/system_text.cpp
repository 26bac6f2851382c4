// Prints what this system says for each code given (decimal or 0x hex), one line each, as
// UTF-8 and untrimmed; "acp" prints the ANSI code page. The expected error lines of the
// program tests take the system's texts from here, since Wine's differ from Windows'.
#include "rtl/windows_api.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "acp") {
      std::printf("%u\n", GetACP());
      continue;
    }
    const auto code = static_cast<DWORD>(std::strtoul(argv[i], nullptr, 0));
    wchar_t text[2048] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, 2048, nullptr);
    char utf8[8192] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8, sizeof utf8 - 1, nullptr, nullptr);
    // Line breaks inside the text would split it; the caller trims what is left.
    for (char* c = utf8; *c != '\0'; ++c)
      if (*c == '\r' || *c == '\n') *c = ' ';
    std::printf("%s\n", utf8);
  }
  return 0;
}
