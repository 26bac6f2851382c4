#include "sevenzip/output_file.h"

#include <chrono>
#include <cstdio>

#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/sys_error.h"

namespace sevenzip {

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& target, int error) {
  throw rtl::EFCreateError(rtl::CannotCreateFileMessage(target, error));
}

}  // namespace

std::string TemporaryNames::Next(const std::string& target) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08lx", static_cast<unsigned long>(random_()));
  return rtl::ExtractFilePath(target) + ".quendle-" + suffix;
}

std::shared_ptr<OutputFile> OutputFile::Create(const std::string& target,
                                               const std::string& destination) {
  static TemporaryNames names(static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return Create(target, destination, names);
}

std::shared_ptr<OutputFile> OutputFile::Create(const std::string& target,
                                               const std::string& destination,
                                               TemporaryNames& names) {
  int error;
  rtl::FileHandle file = rtl::FileHandle::CreateNew(target, error);
  // Asking first whether the directory exists would cost every file a call; only the first
  // file of a new directory meets it missing.
  if (!file.IsOpen() && rtl::IsMissingDirectoryError(error)) {
    // A destination gone mid-run is not made again: what was written before went with it.
    if (!rtl::DirectoryExists(destination)) RaiseCannotCreate(target, error);
    if (!rtl::ForceDirectories(rtl::ExtractFilePath(target)))
      RaiseCannotCreate(target, rtl::GetLastOSError());
    file = rtl::FileHandle::CreateNew(target, error);
  }
  if (file.IsOpen()) return std::shared_ptr<OutputFile>(new OutputFile(std::move(file), target, {}));
  if (!rtl::IsAlreadyExistsError(error)) RaiseCannotCreate(target, error);

  // The existing file must be one we may overwrite, even though it is replaced rather than
  // written to.
  if (!rtl::FileHandle::OpenExistingForWriting(target, error).IsOpen())
    RaiseCannotCreate(target, error);
  for (;;) {
    std::string temporary = names.Next(target);
    file = rtl::FileHandle::CreateReplacement(temporary, target, error);
    if (file.IsOpen())
      return std::shared_ptr<OutputFile>(new OutputFile(std::move(file), target, std::move(temporary)));
    if (!rtl::IsAlreadyExistsError(error)) RaiseCannotCreate(target, error);
  }
}

OutputFile::~OutputFile() {
  if (!finished_) Discard();
}

void OutputFile::Close() noexcept {
  if (const int error = file_.Close(); error != 0 && closeError_ == 0) closeError_ = error;
}

void OutputFile::Commit() {
  Close();
  if (closeError_ != 0) {
    Discard();
    throw rtl::EWriteError(rtl::CannotWriteFileMessage(target_, closeError_));
  }
  if (!temporary_.empty()) {
    if (const int error = rtl::MoveReplacing(temporary_, target_); error != 0) {
      Discard();
      RaiseCannotCreate(target_, error);
    }
  }
  finished_ = true;
}

void OutputFile::Discard() noexcept {
  Close();
  if (!finished_) rtl::RemoveFile(WrittenPath());
  finished_ = true;
}

}  // namespace sevenzip
