#include "sevenzip/in_archive.h"

#include <memory>

#include "rtl/dynamic_library.h"
#include "rtl/exceptions.h"
#include "rtl/file_handle.h"
#include "rtl/file_system.h"
#include "sevenzip/callbacks.h"
#include "sevenzip/failures.h"
#include "sevenzip/password.h"
#include "sevenzip/string_allocator.h"
#include "sevenzip/streams.h"

namespace sevenzip {

namespace {

// How far into the file the handler may look for the start of the archive.
constexpr std::uint64_t MAXCHECK = 1 << 20;
// Every item, in the handler's Extract.
constexpr std::uint32_t kAllItems = 0xFFFFFFFF;

class T7zInArchive final : public ComObject<I7zInArchive> {
 public:
  T7zInArchive(rtl::DynamicLibrary library, CreateObjectFunc createObject, const GUID& classId)
      : library_(std::move(library)), createObject_(createObject), strings_(library_),
        classId_(classId) {}

  ~T7zInArchive() override {
    // The handler goes first, closing the archive file, while its library is still loaded.
    handler_.Reset();
  }

  void SetProgressCallback(void* sender, T7zProgressCallback callback) override {
    progress_ = {sender, callback};
  }

  void OpenFile(const std::string& path) override {
    const std::string fullPath = rtl::ExpandFileName(path);
    int error;
    rtl::FileHandle file = rtl::FileHandle::OpenForReading(path, error);
    if (!file.IsOpen()) throw rtl::EFOpenError(rtl::CannotOpenFileMessage(fullPath, error));
    const auto stream = MakeCom<InFileStream>(std::move(file), fullPath, failures_);
    if (!handler_) CreateHandler();
    const auto callback = MakeCom<OpenCallback>(PasswordAnswer(strings_, password_), failures_);
    const std::uint64_t maxCheck = MAXCHECK;
    RaiseIfFailed(CallLibrary(
        *failures_, [&] { return handler_->Open(stream.Get(), &maxCheck, callback.Get()); }));
  }

  void SetPassword(const std::string& password) override { password_ = Password(password); }

  void ExtractTo(const std::string& destination) override {
    if (!handler_) RaiseResult(kFail);
    const auto callback = MakeCom<ExtractCallback>(
        handler_, strings_, PasswordAnswer(strings_, password_), progress_,
        // Expanded once, so that every target is a full path for the messages that name it.
        rtl::IncludeTrailingPathDelimiter(rtl::ExpandFileName(destination)), failures_);
    HRESULT result;
    try {
      result = CallLibrary(*failures_, [&] {
        return handler_->Extract(nullptr, kAllItems, 0, callback.Get());
      });
    } catch (...) {
      callback->DiscardUnfinished();
      throw;
    }
    callback->DiscardUnfinished();
    RaiseIfFailed(result);
    callback->RaiseFailedItems();
  }

 private:
  void CreateHandler() {
    void* object = nullptr;
    const HRESULT result = CallLibrary(
        *failures_, [&] { return createObject_(&classId_, &IInArchive::kIid, &object); });
    if (result < 0) RaiseResult(result);
    if (object == nullptr) RaiseResult(kNoInterface);
    handler_ = ComPtr<IInArchive>::Adopt(static_cast<IInArchive*>(object));
  }

  // Members go in reverse order: the library is unloaded last.
  rtl::DynamicLibrary library_;
  CreateObjectFunc createObject_;
  StringAllocator strings_;
  GUID classId_;
  std::shared_ptr<FailureSlot> failures_ = std::make_shared<FailureSlot>();
  ProgressSink progress_;
  Password password_;
  ComPtr<IInArchive> handler_;
};

}  // namespace

ComPtr<I7zInArchive> CreateInArchive(const GUID& classId, const std::string& libraryPath) {
  rtl::DynamicLibrary library = rtl::DynamicLibrary::Load(libraryPath);
  if (!library.IsLoaded()) throw rtl::Exception("Error loading library " + libraryPath);
  const auto createObject = reinterpret_cast<CreateObjectFunc>(library.Symbol("CreateObject"));
  if (createObject == nullptr) throw rtl::Exception(libraryPath + " is not a 7z library");
  if (library.Symbol("GetHandlerProperty") == nullptr)
    throw rtl::Exception(libraryPath + " is not a Format library");
  return MakeCom<T7zInArchive>(std::move(library), createObject, classId);
}

}  // namespace sevenzip
