// A stand-in for a 7-Zip library whose handler opens any archive, writes the first of its two
// items and then fails inside Extract, as FAKE_EXTRACT_FAULT tells it: what a real library
// does only when it is broken, or when the disk changes under it.
//   throw    a C++ exception leaves Extract
//   null     a read through a null pointer (SIGSEGV)
//   stack    unbounded recursion (SIGSEGV on the stack's guard page)
//   divide   an integer division by zero (SIGFPE)
//   trap     an illegal instruction (SIGILL)
//   breakpoint  a breakpoint instruction (SIGTRAP)
//   bus      a read of a mapped file beyond its end (SIGBUS)
//   nomem    std::bad_alloc leaves Extract, as when the library's memory runs out
//   noresult the first item is written but its result never reported, and Extract succeeds
//   abort    abort() (SIGABRT)
//   raise    SIGSEGV sent to the process itself, as kill would
//   vanish   the folder FAKE_DESTINATION is moved away, to FAKE_DESTINATION-gone
//   lock     the folder FAKE_DESTINATION is made read-only
// Anything else: no fault, both items are written. On Windows only throw (as a library built
// by Microsoft's compiler throws: a structured exception), null, stack, divide, breakpoint and
// noresult.
#if defined(_WIN32)
void RaiseMicrosoftCppException();  // throw_windows.cpp
#else
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "sevenzip/com.h"

using namespace sevenzip;

#if defined(_WIN32)
#define EXPORT extern "C" __declspec(dllexport)
#else
#define EXPORT extern "C" __attribute__((visibility("default")))
#endif
// The faults must reach the processor; the sanitizers would report them first.
#define UNCHECKED __attribute__((noinline, no_sanitize("address", "undefined")))

namespace {

struct FakeItem {
  const wchar_t* path;
  const char* content;
};
const FakeItem kItems[] = {{L"first.txt", "first item\n"}, {L"second.txt", "second item\n"}};

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

UNCHECKED int ReadNull() {
  int* volatile pointer = nullptr;
  return *pointer;
}

UNCHECKED int Recurse(volatile char* caller) {
  volatile char frame[4096];
  frame[0] = caller != nullptr ? static_cast<char>(caller[0] + 1) : 0;
  if (frame[0] == 0 && caller == frame) return 0;  // never: keeps the recursion unbounded
  return Recurse(frame) + frame[1];
}

UNCHECKED void Breakpoint() { asm volatile("int3"); }

UNCHECKED int DivideByZero() {
  volatile int dividend = 1;
  volatile int zero = 0;
  return dividend / zero;
}

#if !defined(_WIN32)
UNCHECKED int ReadPastMappedEnd() {
  std::FILE* file = std::tmpfile();
  const int fd = fileno(file);
  const long page = sysconf(_SC_PAGESIZE);
  if (ftruncate(fd, page) != 0) return -1;
  void* map = mmap(nullptr, static_cast<std::size_t>(page), PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED || ftruncate(fd, 0) != 0) return -1;
  return *static_cast<volatile char*>(map);
}
#endif

void Fault() {
  const std::string fault = Setting("FAKE_EXTRACT_FAULT");
  volatile int sink = 0;
  if (fault == "null") sink = ReadNull();
  if (fault == "stack") sink = Recurse(nullptr);
  if (fault == "divide") sink = DivideByZero();
  if (fault == "breakpoint") Breakpoint();
#if defined(_WIN32)
  if (fault == "throw") RaiseMicrosoftCppException();
#else
  const std::string destination = Setting("FAKE_DESTINATION");
  if (fault == "throw") throw std::runtime_error("thrown inside the library");
  if (fault == "nomem") throw std::bad_alloc();
  if (fault == "trap") __builtin_trap();
  if (fault == "bus") sink = ReadPastMappedEnd();
  if (fault == "abort") std::abort();
  if (fault == "raise") raise(SIGSEGV);
  if (fault == "vanish") std::rename(destination.c_str(), (destination + "-gone").c_str());
  if (fault == "lock") chmod(destination.c_str(), 0555);
#endif
  (void)sink;
}

// As the real handler does: ask for the stream, write, report the result (unless told not to).
HRESULT WriteItem(IArchiveExtractCallback& callback, std::uint32_t index, bool report = true) {
  ISequentialOutStream* stream = nullptr;
  HRESULT result = callback.GetStream(index, &stream, NAskMode::kExtract);
  if (result != kOk) return result;
  callback.PrepareOperation(NAskMode::kExtract);
  if (stream != nullptr) {
    const char* content = kItems[index].content;
    std::uint32_t written = 0;
    result = stream->Write(content, static_cast<std::uint32_t>(std::strlen(content)), &written);
    stream->Release();
    if (result != kOk) return result;
  }
  return report ? callback.SetOperationResult(NExtOperationResult::kOK) : kOk;
}

class FakeArchive final : public ComObject<IInArchive> {
 public:
  HRESULT QUENDLE_STDCALL Open(IInStream*, const std::uint64_t*, IArchiveOpenCallback*) override {
    return kOk;
  }
  HRESULT QUENDLE_STDCALL Close() override { return kOk; }
  HRESULT QUENDLE_STDCALL GetNumberOfItems(std::uint32_t* count) override {
    *count = 2;
    return kOk;
  }
  // The library exports no string functions, so the binding frees nothing it is handed.
  HRESULT QUENDLE_STDCALL GetProperty(std::uint32_t index, PROPID property,
                                      PROPVARIANT* value) override {
    value->vt = VT_EMPTY;
    if (property == kpidPath && index < 2) {
      value->vt = VT_BSTR;
      value->bstrVal = const_cast<wchar_t*>(kItems[index].path);
    }
    return kOk;
  }
  HRESULT QUENDLE_STDCALL Extract(const std::uint32_t*, std::uint32_t, std::int32_t,
                                  IArchiveExtractCallback* callback) override {
    if (Setting("FAKE_EXTRACT_FAULT") == "noresult") return WriteItem(*callback, 0, false);
    if (const HRESULT result = WriteItem(*callback, 0); result != kOk) return result;
    Fault();
    return WriteItem(*callback, 1);
  }
  HRESULT QUENDLE_STDCALL GetArchiveProperty(PROPID, PROPVARIANT* value) override {
    value->vt = VT_EMPTY;
    return kOk;
  }
  HRESULT QUENDLE_STDCALL GetNumberOfProperties(std::uint32_t* count) override {
    *count = 0;
    return kOk;
  }
  HRESULT QUENDLE_STDCALL GetPropertyInfo(std::uint32_t, BSTR*, PROPID*, VARTYPE*) override {
    return kNotImplemented;
  }
  HRESULT QUENDLE_STDCALL GetNumberOfArchiveProperties(std::uint32_t* count) override {
    *count = 0;
    return kOk;
  }
  HRESULT QUENDLE_STDCALL GetArchivePropertyInfo(std::uint32_t, BSTR*, PROPID*, VARTYPE*) override {
    return kNotImplemented;
  }
};

}  // namespace

EXPORT HRESULT QUENDLE_STDCALL CreateObject(const GUID*, const GUID* iid, void** object) {
  *object = nullptr;
  if (*iid != IInArchive::kIid) return kNoInterface;
  *object = static_cast<IInArchive*>(new FakeArchive);
  return kOk;
}

EXPORT HRESULT QUENDLE_STDCALL GetHandlerProperty(PROPID, PROPVARIANT* value) {
  value->vt = VT_EMPTY;
  return kOk;
}
