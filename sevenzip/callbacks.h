// The objects that answer the library while an archive is opened and while it is extracted.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "sevenzip/com.h"
#include "sevenzip/failed_items.h"
#include "sevenzip/failures.h"
#include "sevenzip/in_archive.h"
#include "sevenzip/output_file.h"
#include "sevenzip/password.h"
#include "sevenzip/string_allocator.h"

namespace sevenzip {

// What both callbacks answer a password request with. It holds copies of what it uses: the
// library keeps a callback as long as it likes.
class PasswordAnswer {
 public:
  PasswordAnswer(StringAllocator strings, Password password)
      : strings_(strings), password_(password) {}
  // A new string and 0 when a password was given; no string and 1 otherwise.
  HRESULT Answer(BSTR* password) const;

 private:
  StringAllocator strings_;
  Password password_;
};

class OpenCallback final
    : public ComObject<IArchiveOpenCallback, ICryptoGetTextPassword, IArchiveOpenVolumeCallback> {
 public:
  OpenCallback(PasswordAnswer password, std::shared_ptr<FailureSlot> failures);

  HRESULT QUENDLE_STDCALL SetTotal(const std::uint64_t* files, const std::uint64_t* bytes) override;
  HRESULT QUENDLE_STDCALL SetCompleted(const std::uint64_t* files,
                                       const std::uint64_t* bytes) override;
  HRESULT QUENDLE_STDCALL CryptoGetTextPassword(BSTR* password) override;
  HRESULT QUENDLE_STDCALL GetProperty(PROPID property, PROPVARIANT* value) override;
  HRESULT QUENDLE_STDCALL GetStream(const wchar_t* name, IInStream** stream) override;

 private:
  PasswordAnswer password_;
  std::shared_ptr<FailureSlot> failures_;
};

struct ProgressSink {
  void* sender = nullptr;
  T7zProgressCallback callback = nullptr;
};

class ExtractCallback final : public ComObject<IArchiveExtractCallback, ICryptoGetTextPassword> {
 public:
  // `destination` ends in the path delimiter and exists. The callback shares the handler, whose
  // items it reads, and keeps copies of the rest.
  ExtractCallback(ComPtr<IInArchive> handler, StringAllocator strings, PasswordAnswer password,
                  ProgressSink progress, std::string destination,
                  std::shared_ptr<FailureSlot> failures);

  HRESULT QUENDLE_STDCALL SetTotal(std::uint64_t total) override;
  HRESULT QUENDLE_STDCALL SetCompleted(const std::uint64_t* completed) override;
  HRESULT QUENDLE_STDCALL GetStream(std::uint32_t index, ISequentialOutStream** stream,
                                    std::int32_t askMode) override;
  HRESULT QUENDLE_STDCALL PrepareOperation(std::int32_t askMode) override;
  HRESULT QUENDLE_STDCALL SetOperationResult(std::int32_t result) override;
  HRESULT QUENDLE_STDCALL CryptoGetTextPassword(BSTR* password) override;

  // Once the library's extract call has returned: an item whose result never came is removed,
  // and counts as failed.
  void DiscardUnfinished();
  // Raises EExtractError when the library reported any item as failed.
  void RaiseFailedItems() const;

 private:
  HRESULT OpenOutput(std::uint32_t index, ISequentialOutStream** stream);
  // True when the item's Boolean `property` reads True.
  bool ItemIs(std::uint32_t index, PROPID property) const;
  std::string ItemPath(std::uint32_t index) const;

  ComPtr<IInArchive> handler_;
  StringAllocator strings_;
  PasswordAnswer password_;
  ProgressSink progress_;
  std::string destination_;
  std::shared_ptr<FailureSlot> failures_;

  // The item the library is working on.
  bool haveItem_ = false;
  std::uint32_t itemIndex_ = 0;
  std::string itemPath_;
  std::shared_ptr<OutputFile> output_;

  FailedItems failed_;
};

}  // namespace sevenzip
