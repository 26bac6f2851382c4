// Built into the program in the sanitizer build only. A sanitizer's report ends the program
// with the sanitizers' exit code, 1 unless told otherwise: the code that means success here.
extern "C" const char* __asan_default_options() { return "exitcode=99"; }
extern "C" const char* __ubsan_default_options() { return "exitcode=99"; }
