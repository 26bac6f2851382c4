#include "sevenzip/output_file.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "rtl/exceptions.h"
#include "rtl/file_system.h"

namespace sevenzip {

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& target, int error) {
  throw rtl::EFCreateError(rtl::CannotCreateFileMessage(target, error));
}

std::string TemporaryName(const std::string& target) {
  static std::minstd_rand random(static_cast<std::minstd_rand::result_type>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08lx", static_cast<unsigned long>(random()));
  return rtl::ExtractFilePath(target) + ".quendle-" + suffix;
}

}  // namespace

std::shared_ptr<OutputFile> OutputFile::Create(const std::string& path) {
  // Messages name the file by its full path, whatever form the destination was given in.
  const std::string target = rtl::ExpandFileName(path);
  int error;
  rtl::FileHandle file = rtl::FileHandle::CreateNew(target, error);
  if (file.IsOpen()) return std::shared_ptr<OutputFile>(new OutputFile(std::move(file), target, {}));
  if (!rtl::IsAlreadyExistsError(error)) RaiseCannotCreate(target, error);

  // The existing file must be one we may overwrite, even though it is replaced rather than
  // written to.
  if (!rtl::FileHandle::OpenExistingForWriting(target, error).IsOpen())
    RaiseCannotCreate(target, error);
  for (;;) {
    std::string temporary = TemporaryName(target);
    file = rtl::FileHandle::CreateNew(temporary, error);
    if (file.IsOpen())
      return std::shared_ptr<OutputFile>(new OutputFile(std::move(file), target, std::move(temporary)));
    if (!rtl::IsAlreadyExistsError(error)) RaiseCannotCreate(target, error);
  }
}

OutputFile::~OutputFile() {
  if (!finished_) Discard();
}

void OutputFile::CloseHandle() noexcept {
  if (const int error = file_.Close(); error != 0 && closeError_ == 0) closeError_ = error;
}

void OutputFile::Commit() {
  CloseHandle();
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
  CloseHandle();
  if (!finished_) rtl::RemoveFile(WrittenPath());
  finished_ = true;
}

}  // namespace sevenzip
