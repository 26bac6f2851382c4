// Stand-ins for a 7-Zip library, for what the real one never does: lack an export, or fail
// to create its handler. Which one is built is chosen by a definition.
#include <cstdint>

#if defined(_WIN32)
#define EXPORT extern "C" __declspec(dllexport)
#else
#define EXPORT extern "C" __attribute__((visibility("default")))
#endif

#if !defined(FAKE_NO_CREATE_OBJECT)
EXPORT std::int32_t QUENDLE_STDCALL CreateObject(const void*, const void*, void** object) {
  *object = nullptr;
  // CLASS_E_CLASSNOTAVAILABLE, which CreateObject gives for a class it does not have.
  return static_cast<std::int32_t>(0x80040111);
}
#endif

#if !defined(FAKE_NO_HANDLER_PROPERTY)
EXPORT std::int32_t QUENDLE_STDCALL GetHandlerProperty(std::uint32_t, void*) { return 0; }
#endif
