// What the 7-Zip library's binary interface is made of, declared from its published
// interface ids and method orders. Every interface is laid out as the library's vtables are:
// QueryInterface, AddRef, Release, then its own methods, with no destructor slot.
#pragma once

#include <cstdint>

// The library's calling convention: __stdcall on 32-bit Windows, the default elsewhere.
#ifndef QUENDLE_STDCALL
#error "QUENDLE_STDCALL is set by the build"
#endif
// Declares a method that returns HRESULT under the library's calling convention. An implementation
// must use the same convention, or 32-bit Windows would disagree on who clears the stack.
#define Q7_METHOD(name) virtual HRESULT QUENDLE_STDCALL name

namespace sevenzip {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using PROPID = std::uint32_t;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using BSTR = wchar_t*;

// Failures have the top bit set and so are negative as HRESULT; kFalse is 1 and counts as a
// success code. Test the sign to find a failure, not for a value other than zero.
inline constexpr HRESULT kOk = 0;
inline constexpr HRESULT kFalse = 1;
inline constexpr HRESULT kNotImplemented = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT kPointer = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT kAbort = static_cast<HRESULT>(0x80004004);
inline constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT kOutOfMemory = static_cast<HRESULT>(0x8007000E);

// The layout is 4 + 2 + 2 + 8 = 16 bytes without padding, as the library reads it through a
// pointer. Equality compares every field.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

// Ids of the library's own interfaces: {23170F69-40C1-278A-0000-00gg00ii0000}.
constexpr GUID LibraryInterfaceId(std::uint8_t group, std::uint8_t id) {
  // Group 0x06 and id 0x60 give {23170F69-40C1-278A-0000-000600600000}, the id of IInArchive.
  return {0x23170F69, 0x40C1, 0x278A, {0, 0, 0, group, 0, id, 0, 0}};
}

// The class of the 7z format handler.
inline constexpr GUID CLSID_CFormat7z = {
    0x23170F69, 0x40C1, 0x278A, {0x10, 0x00, 0x00, 0x01, 0x10, 0x07, 0x00, 0x00}};

// The tag says which union member of PROPVARIANT holds the value: VT_BOOL means boolVal, VT_BSTR
// means bstrVal, and VT_EMPTY means none. Check it before reading the union.
enum : VARTYPE { VT_EMPTY = 0, VT_BOOL = 11, VT_BSTR = 8 };

// Four 16-bit fields fill the first 8 bytes, so the union starts at offset 8 on 32-bit and 64-bit
// builds alike.
struct PROPVARIANT {
  VARTYPE vt;
  std::uint16_t reserved1;
  std::uint16_t reserved2;
  std::uint16_t reserved3;
  union {
    // COM's true is -1, not 1, so compare with zero.
    VARIANT_BOOL boolVal;
    std::uint32_t ulVal;
    std::uint64_t uhVal;
    // A BSTR has its length stored in front of the characters, so a pointer to an ordinary wide
    // string cannot stand in for one.
    BSTR bstrVal;
  };
};
// The library fills this structure through a pointer, so a different size would make it write
// outside ours or leave part unset.
static_assert(sizeof(PROPVARIANT) == 16);

// Item properties.
inline constexpr PROPID kpidPath = 3;
inline constexpr PROPID kpidIsDir = 6;
inline constexpr PROPID kpidIsAnti = 21;  // a deletion marker of a differential archive

// How the library asks for an item's stream.
namespace NAskMode {
// Reaches the extract callback as `askMode`, in both GetStream and PrepareOperation.
enum : std::int32_t { kExtract = 0, kTest = 1, kSkip = 2 };
}

// An item's result as the library reports it.
namespace NExtOperationResult {
// The values run on from 0 to kWrongPassword = 9 and are the library's numbers, so a new name may
// not be put between them. kOK here is an item's result, apart from the HRESULT kOk.
enum : std::int32_t {
  kOK = 0,
  kUnSupportedMethod,
  kDataError,
  kCRCError,
  kUnavailable,
  kUnexpectedEnd,
  kDataAfterEnd,
  kIsNotArc,
  kHeadersError,
  kWrongPassword,
};
}

// Root of the interfaces below and the end of their chain of `Base` aliases, which is why it has
// none itself. Its three methods take vtable slots 0 to 2, so a direct child's own methods start
// at slot 3.
struct IUnknown {
  static constexpr GUID kIid = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // By COM's rule a successful query adds a reference, which the caller must release.
  Q7_METHOD(QueryInterface)(const GUID& iid, void** object) = 0;
  virtual ULONG QUENDLE_STDCALL AddRef() = 0;
  virtual ULONG QUENDLE_STDCALL Release() = 0;

 protected:
  // Protected and not virtual: deleting through an interface pointer does not compile, so lifetime
  // goes through Release, and no destructor entry shifts the slots after it. The interfaces below
  // repeat this for the same reason.
  ~IUnknown() = default;
};

struct ISequentialInStream : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x03, 0x01);
  // `processed` receives the number of bytes read, which may be less than `size` without being an
  // error.
  Q7_METHOD(Read)(void* data, std::uint32_t size, std::uint32_t* processed) = 0;

 protected:
  ~ISequentialInStream() = default;
};

struct ISequentialOutStream : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x03, 0x02);
  Q7_METHOD(Write)(const void* data, std::uint32_t size, std::uint32_t* processed) = 0;

 protected:
  ~ISequentialOutStream() = default;
};

// Single inheritance keeps Read in slot 3 and puts Seek in slot 4. A pointer to this interface
// therefore also serves as an ISequentialInStream.
struct IInStream : ISequentialInStream {
  using Base = ISequentialInStream;
  static constexpr GUID kIid = LibraryInterfaceId(0x03, 0x03);
  // `origin` counts from the start (0), the current position (1) or the end (2); `offset` is
  // signed so that it can go backwards.
  Q7_METHOD(Seek)(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) = 0;

 protected:
  ~IInStream() = default;
};

// Slots are Write 3, Seek 4 and SetSize 5; swapping the two declarations here would make the
// library call the wrong one.
struct IOutStream : ISequentialOutStream {
  using Base = ISequentialOutStream;
  static constexpr GUID kIid = LibraryInterfaceId(0x03, 0x04);
  Q7_METHOD(Seek)(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) = 0;
  Q7_METHOD(SetSize)(std::uint64_t size) = 0;

 protected:
  ~IOutStream() = default;
};

struct IStreamGetSize : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x03, 0x06);
  Q7_METHOD(GetSize)(std::uint64_t* size) = 0;

 protected:
  ~IStreamGetSize() = default;
};

struct IProgress : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x00, 0x05);
  Q7_METHOD(SetTotal)(std::uint64_t total) = 0;
  // Takes a pointer where SetTotal takes a value; the two must not be made alike, as the library
  // passes an address here.
  Q7_METHOD(SetCompleted)(const std::uint64_t* completed) = 0;

 protected:
  ~IProgress() = default;
};

struct ICryptoGetTextPassword : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x05, 0x10);
  Q7_METHOD(CryptoGetTextPassword)(BSTR* password) = 0;

 protected:
  ~ICryptoGetTextPassword() = default;
};

// Not derived from IProgress, though the method names match: these take two pointers, for files
// and bytes. A class that implements both interfaces must override both pairs.
struct IArchiveOpenCallback : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x06, 0x10);
  Q7_METHOD(SetTotal)(const std::uint64_t* files, const std::uint64_t* bytes) = 0;
  Q7_METHOD(SetCompleted)(const std::uint64_t* files, const std::uint64_t* bytes) = 0;

 protected:
  ~IArchiveOpenCallback() = default;
};

// The inherited SetTotal and SetCompleted come first, in slots 3 and 4, so GetStream is slot 5.
// For an item to extract, the library calls GetStream, then PrepareOperation, then
// SetOperationResult.
struct IArchiveExtractCallback : IProgress {
  using Base = IProgress;
  static constexpr GUID kIid = LibraryInterfaceId(0x06, 0x20);
  // The stream handed out carries a reference that the library releases, so the callback must add
  // one for itself if it keeps the pointer.
  Q7_METHOD(GetStream)(std::uint32_t index, ISequentialOutStream** stream, std::int32_t askMode) = 0;
  Q7_METHOD(PrepareOperation)(std::int32_t askMode) = 0;
  Q7_METHOD(SetOperationResult)(std::int32_t result) = 0;

 protected:
  ~IArchiveExtractCallback() = default;
};

struct IArchiveOpenVolumeCallback : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x06, 0x30);
  Q7_METHOD(GetProperty)(PROPID property, PROPVARIANT* value) = 0;
  Q7_METHOD(GetStream)(const wchar_t* name, IInStream** stream) = 0;

 protected:
  ~IArchiveOpenVolumeCallback() = default;
};

// Its own methods fill slots 3 to 12 in this order. Ones that a caller never uses still have to be
// declared, since they hold the places of those after them.
struct IInArchive : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = LibraryInterfaceId(0x06, 0x60);
  Q7_METHOD(Open)(IInStream* stream, const std::uint64_t* maxCheckStartPosition,
                  IArchiveOpenCallback* callback) = 0;
  Q7_METHOD(Close)() = 0;
  Q7_METHOD(GetNumberOfItems)(std::uint32_t* count) = 0;
  // `index` is zero-based and must be below the count from GetNumberOfItems.
  Q7_METHOD(GetProperty)(std::uint32_t index, PROPID property, PROPVARIANT* value) = 0;
  // `count` is the length of `indices`; a nonzero `testMode` checks the items without extracting
  // them.
  Q7_METHOD(Extract)(const std::uint32_t* indices, std::uint32_t count, std::int32_t testMode,
                     IArchiveExtractCallback* callback) = 0;
  Q7_METHOD(GetArchiveProperty)(PROPID property, PROPVARIANT* value) = 0;
  Q7_METHOD(GetNumberOfProperties)(std::uint32_t* count) = 0;
  Q7_METHOD(GetPropertyInfo)(std::uint32_t index, BSTR* name, PROPID* property, VARTYPE* type) = 0;
  Q7_METHOD(GetNumberOfArchiveProperties)(std::uint32_t* count) = 0;
  Q7_METHOD(GetArchivePropertyInfo)(std::uint32_t index, BSTR* name, PROPID* property,
                                    VARTYPE* type) = 0;

 protected:
  ~IInArchive() = default;
};

// The library's exports.
extern "C" {
using CreateObjectFunc = HRESULT(QUENDLE_STDCALL*)(const GUID* clsid, const GUID* iid,
                                                   void** object);
using GetHandlerPropertyFunc = HRESULT(QUENDLE_STDCALL*)(PROPID property, PROPVARIANT* value);
}

}  // namespace sevenzip
