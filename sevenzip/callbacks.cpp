#include "sevenzip/callbacks.h"

#include <cwchar>
#include <utility>

#include "rtl/text.h"
#include "sevenzip/item_path.h"
#include "sevenzip/streams.h"

namespace sevenzip {

namespace {

// A property value read from the handler, freed the library's way.
class PropertyValue {
 public:
  PropertyValue(IInArchive& handler, const StringAllocator& strings, std::uint32_t index,
                PROPID property)
      : strings_(strings) {
    // Only the value read counts: a failing call leaves it empty.
    handler.GetProperty(index, property, &value_);
  }
  PropertyValue(const PropertyValue&) = delete;
  PropertyValue& operator=(const PropertyValue&) = delete;
  ~PropertyValue() { strings_.ClearVariant(value_); }

  bool IsTrue() const { return value_.vt == VT_BOOL && value_.boolVal != 0; }
  std::string Text() const {
    if (value_.vt != VT_BSTR || value_.bstrVal == nullptr) return {};
    return rtl::WideToUtf8(std::wstring_view(value_.bstrVal, std::wcslen(value_.bstrVal)));
  }

 private:
  const StringAllocator& strings_;
  PROPVARIANT value_{};
};

}  // namespace

HRESULT PasswordAnswer::Answer(BSTR* password) const {
  if (password == nullptr) return kPointer;
  *password = nullptr;
  if (password_.Empty()) return kFalse;
  *password = strings_.AllocString(password_.Units());
  return *password != nullptr ? kOk : kOutOfMemory;
}

OpenCallback::OpenCallback(PasswordAnswer password, std::shared_ptr<FailureSlot> failures)
    : password_(std::move(password)), failures_(std::move(failures)) {}

HRESULT OpenCallback::SetTotal(const std::uint64_t*, const std::uint64_t*) { return kOk; }
HRESULT OpenCallback::SetCompleted(const std::uint64_t*, const std::uint64_t*) { return kOk; }

HRESULT OpenCallback::CryptoGetTextPassword(BSTR* password) {
  return Guarded(*failures_, [&] { return password_.Answer(password); });
}

HRESULT OpenCallback::GetProperty(PROPID, PROPVARIANT* value) {
  if (value != nullptr) value->vt = VT_EMPTY;
  return kOk;
}

HRESULT OpenCallback::GetStream(const wchar_t*, IInStream** stream) {
  if (stream != nullptr) *stream = nullptr;
  return kOk;
}

ExtractCallback::ExtractCallback(ComPtr<IInArchive> handler, StringAllocator strings,
                                 PasswordAnswer password, ProgressSink progress,
                                 std::string destination, std::shared_ptr<FailureSlot> failures)
    : handler_(std::move(handler)),
      strings_(strings),
      password_(std::move(password)),
      progress_(progress),
      destination_(std::move(destination)),
      failures_(std::move(failures)) {}

HRESULT ExtractCallback::SetTotal(std::uint64_t total) {
  if (progress_.callback == nullptr) return kOk;
  return progress_.callback(progress_.sender, true, static_cast<std::int64_t>(total));
}

HRESULT ExtractCallback::SetCompleted(const std::uint64_t* completed) {
  if (progress_.callback == nullptr || completed == nullptr) return kOk;
  return progress_.callback(progress_.sender, false, static_cast<std::int64_t>(*completed));
}

HRESULT ExtractCallback::GetStream(std::uint32_t index, ISequentialOutStream** stream,
                                   std::int32_t askMode) {
  return Guarded(*failures_, [&] {
    if (stream == nullptr) return kPointer;
    *stream = nullptr;
    haveItem_ = true;
    itemIndex_ = index;
    itemPath_.clear();
    // A deletion marker writes nothing: deletions are not applied.
    if (askMode != NAskMode::kExtract || ItemIs(index, kpidIsDir) || ItemIs(index, kpidIsAnti))
      return kOk;
    return OpenOutput(index, stream);
  });
}

HRESULT ExtractCallback::OpenOutput(std::uint32_t index, ISequentialOutStream** stream) {
  itemPath_ = ItemPath(index);
  const std::optional<std::string> target = ItemTarget(destination_, itemPath_);
  if (!target) return kOk;  // it would lie outside the destination: not written
  output_ = OutputFile::Create(*target, destination_);
  *stream = MakeCom<OutFileStream>(output_, failures_).Detach();
  return kOk;
}

HRESULT ExtractCallback::PrepareOperation(std::int32_t) { return kOk; }

HRESULT ExtractCallback::SetOperationResult(std::int32_t result) {
  return Guarded(*failures_, [&] {
    const std::shared_ptr<OutputFile> output = std::exchange(output_, nullptr);
    const bool haveItem = std::exchange(haveItem_, false);
    // A write that failed is not undone by the library calling the item good.
    if (output) {
      if (result == NExtOperationResult::kOK && failures_->Empty())
        output->Commit();
      else
        output->Discard();
    }
    if (result != NExtOperationResult::kOK) {
      if (itemPath_.empty() && haveItem) itemPath_ = ItemPath(itemIndex_);
      failed_.Add(result, itemPath_);
    }
    return kOk;
  });
}

HRESULT ExtractCallback::CryptoGetTextPassword(BSTR* password) {
  return Guarded(*failures_, [&] { return password_.Answer(password); });
}

void ExtractCallback::DiscardUnfinished() {
  const std::shared_ptr<OutputFile> output = std::exchange(output_, nullptr);
  if (!output) return;
  output->Discard();
  failed_.AddUnfinished(itemPath_);
}

void ExtractCallback::RaiseFailedItems() const {
  if (failed_.Any()) throw EExtractError(failed_.Message());
}

bool ExtractCallback::ItemIs(std::uint32_t index, PROPID property) const {
  return PropertyValue(*handler_, strings_, index, property).IsTrue();
}

std::string ExtractCallback::ItemPath(std::uint32_t index) const {
  return PropertyValue(*handler_, strings_, index, kpidPath).Text();
}

}  // namespace sevenzip
