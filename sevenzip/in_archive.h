// The binding's in-archive object: a 7-Zip library loaded from a file, its format handler, and
// the answers to the library's callbacks while an archive is opened and extracted.
#pragma once

#include <cstdint>
#include <string>

#include "sevenzip/abi.h"
#include "sevenzip/com.h"

namespace sevenzip {

// Told the total amount of work (`total` true) or the amount done so far; a result other than
// 0 stops the work.
using T7zProgressCallback = HRESULT (*)(void* Sender, bool total, std::int64_t value);

struct I7zInArchive : IUnknown {
  using Base = IUnknown;
  static constexpr GUID kIid = {
      0x5E0F3C1A, 0x9B27, 0x4D61, {0x8A, 0x3E, 0x71, 0x0C, 0x52, 0xD4, 0x96, 0x2B}};

  virtual void SetProgressCallback(void* sender, T7zProgressCallback callback) = 0;
  // Opens the archive file and has the handler read it. Throws EFOpenError, EReadError or the
  // Exception of a failing library result.
  virtual void OpenFile(const std::string& path) = 0;
  // An empty password means that none is given.
  virtual void SetPassword(const std::string& password) = 0;
  // Extracts every item below `destination`. Throws EFCreateError, EWriteError, EExtractError
  // or the Exception of a failing library result.
  virtual void ExtractTo(const std::string& destination) = 0;

 protected:
  ~I7zInArchive() = default;
};

// Loads the library file at `libraryPath` for the handler class `classId`. Throws Exception
// when the library cannot be loaded or lacks CreateObject or GetHandlerProperty; the library
// is then not left loaded.
ComPtr<I7zInArchive> CreateInArchive(const GUID& classId, const std::string& libraryPath);

}  // namespace sevenzip
