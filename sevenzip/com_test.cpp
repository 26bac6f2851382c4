#include "sevenzip/com.h"

#include <gtest/gtest.h>

namespace {

using namespace sevenzip;

// An object of two interfaces, the first with a base of its own.
class Callback final : public ComObject<IArchiveExtractCallback, ICryptoGetTextPassword> {
 public:
  explicit Callback(bool& gone) : gone_(gone) {}
  ~Callback() override { gone_ = true; }
  HRESULT QUENDLE_STDCALL SetTotal(std::uint64_t) override { return kOk; }
  HRESULT QUENDLE_STDCALL SetCompleted(const std::uint64_t*) override { return kOk; }
  HRESULT QUENDLE_STDCALL GetStream(std::uint32_t, ISequentialOutStream**, std::int32_t) override {
    return kOk;
  }
  HRESULT QUENDLE_STDCALL PrepareOperation(std::int32_t) override { return kOk; }
  HRESULT QUENDLE_STDCALL SetOperationResult(std::int32_t) override { return kOk; }
  HRESULT QUENDLE_STDCALL CryptoGetTextPassword(BSTR*) override { return kOk; }

 private:
  bool& gone_;
};

void* Query(IUnknown* object, const GUID& iid) {
  void* found = reinterpret_cast<void*>(1);
  const HRESULT result = object->QueryInterface(iid, &found);
  EXPECT_EQ(result == kOk, found != nullptr);
  return found;
}

TEST(ComObject, AnswersForEachInterfaceAndItsBasesWithOneIdentity) {
  bool gone = false;
  Callback* object = MakeCom<Callback>(gone).Detach();
  IArchiveExtractCallback* extract = object;
  ICryptoGetTextPassword* password = object;
  EXPECT_EQ(Query(extract, IArchiveExtractCallback::kIid), static_cast<void*>(extract));
  // A base reaches the interface that derives from it.
  EXPECT_EQ(Query(password, IProgress::kIid), static_cast<void*>(static_cast<IProgress*>(extract)));
  EXPECT_EQ(Query(extract, ICryptoGetTextPassword::kIid), static_cast<void*>(password));
  // IUnknown is the object's identity, whichever interface is asked.
  void* identity = Query(extract, IUnknown::kIid);
  EXPECT_NE(identity, nullptr);
  EXPECT_EQ(Query(password, IUnknown::kIid), identity);
  EXPECT_EQ(Query(extract, IInArchive::kIid), nullptr);
  EXPECT_EQ(extract->QueryInterface(IUnknown::kIid, nullptr), kPointer);
  // The one reference it was made with and one for each interface it handed out.
  EXPECT_EQ(extract->AddRef(), 7u);
  for (ULONG left = 6; left > 0; --left) EXPECT_EQ(extract->Release(), left);
  EXPECT_FALSE(gone);
  EXPECT_EQ(extract->Release(), 0u);
  EXPECT_TRUE(gone);
}

}  // namespace
