#include "sevenzip/streams.h"

#include <utility>

#include "rtl/exceptions.h"

namespace sevenzip {

namespace {

constexpr HRESULT kInvalidFunction = static_cast<HRESULT>(0x80030001);

// The library's seek origins are the system's.
bool ToOrigin(std::uint32_t origin, rtl::SeekOrigin& result) {
  if (origin > 2) return false;
  result = static_cast<rtl::SeekOrigin>(origin);
  return true;
}

HRESULT SeekFile(rtl::FileHandle& file, std::int64_t offset, std::uint32_t origin,
                 std::uint64_t* position, int& error) {
  rtl::SeekOrigin from;
  if (!ToOrigin(origin, from)) return kInvalidFunction;
  std::uint64_t at = 0;
  error = file.Seek(offset, from, at);
  if (error == 0 && position != nullptr) *position = at;
  return kOk;
}

}  // namespace

InFileStream::InFileStream(rtl::FileHandle file, std::string path,
                           std::shared_ptr<FailureSlot> failures)
    : file_(std::move(file)), path_(std::move(path)), failures_(std::move(failures)) {}

HRESULT InFileStream::Failed(int error) {
  failures_->Keep(std::make_exception_ptr(rtl::EReadError(rtl::CannotReadFileMessage(path_, error))));
  return kFail;
}

HRESULT InFileStream::Read(void* data, std::uint32_t size, std::uint32_t* processed) {
  std::uint32_t done = 0;
  const int error = file_.Read(data, size, done);
  if (processed != nullptr) *processed = done;
  return error == 0 ? kOk : Failed(error);
}

HRESULT InFileStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) {
  int error = 0;
  const HRESULT result = SeekFile(file_, offset, origin, position, error);
  return error == 0 ? result : Failed(error);
}

HRESULT InFileStream::GetSize(std::uint64_t* size) {
  std::uint64_t bytes = 0;
  const int error = file_.GetSize(bytes);
  if (error != 0) return Failed(error);
  if (size != nullptr) *size = bytes;
  return kOk;
}

OutFileStream::OutFileStream(std::shared_ptr<OutputFile> file,
                             std::shared_ptr<FailureSlot> failures)
    : file_(std::move(file)), failures_(std::move(failures)) {}

OutFileStream::~OutFileStream() { file_->Close(); }

HRESULT OutFileStream::Failed(int error) {
  failures_->Keep(
      std::make_exception_ptr(rtl::EWriteError(rtl::CannotWriteFileMessage(file_->Target(), error))));
  return kFail;
}

HRESULT OutFileStream::Write(const void* data, std::uint32_t size, std::uint32_t* processed) {
  if (processed != nullptr) *processed = 0;
  if (const int error = file_->Handle().Write(data, size); error != 0) return Failed(error);
  if (processed != nullptr) *processed = size;
  return kOk;
}

HRESULT OutFileStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) {
  int error = 0;
  const HRESULT result = SeekFile(file_->Handle(), offset, origin, position, error);
  return error == 0 ? result : Failed(error);
}

HRESULT OutFileStream::SetSize(std::uint64_t size) {
  const int error = file_->Handle().SetSize(size);
  return error == 0 ? kOk : Failed(error);
}

}  // namespace sevenzip
