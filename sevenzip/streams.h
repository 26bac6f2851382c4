// The streams handed to the library: the archive to read and each file to write. A read or
// write that the system refuses fails the library's call, and its cause is kept so that the
// error raised afterwards names the file and the system's reason.
#pragma once

#include <memory>
#include <string>

#include "rtl/file_handle.h"
#include "sevenzip/com.h"
#include "sevenzip/failures.h"
#include "sevenzip/output_file.h"

namespace sevenzip {

class InFileStream final : public ComObject<IInStream, IStreamGetSize> {
 public:
  // `path` is the archive's full path, for messages.
  InFileStream(rtl::FileHandle file, std::string path, std::shared_ptr<FailureSlot> failures);

  HRESULT QUENDLE_STDCALL Read(void* data, std::uint32_t size, std::uint32_t* processed) override;
  HRESULT QUENDLE_STDCALL Seek(std::int64_t offset, std::uint32_t origin,
                               std::uint64_t* position) override;
  HRESULT QUENDLE_STDCALL GetSize(std::uint64_t* size) override;

 private:
  HRESULT Failed(int error);

  rtl::FileHandle file_;
  std::string path_;
  std::shared_ptr<FailureSlot> failures_;
};

class OutFileStream final : public ComObject<IOutStream> {
 public:
  OutFileStream(std::shared_ptr<OutputFile> file, std::shared_ptr<FailureSlot> failures);
  // The library letting go of the stream closes the file.
  ~OutFileStream() override;

  HRESULT QUENDLE_STDCALL Write(const void* data, std::uint32_t size,
                                std::uint32_t* processed) override;
  HRESULT QUENDLE_STDCALL Seek(std::int64_t offset, std::uint32_t origin,
                               std::uint64_t* position) override;
  HRESULT QUENDLE_STDCALL SetSize(std::uint64_t size) override;

 private:
  HRESULT Failed(int error);

  std::shared_ptr<OutputFile> file_;
  std::shared_ptr<FailureSlot> failures_;
};

}  // namespace sevenzip
