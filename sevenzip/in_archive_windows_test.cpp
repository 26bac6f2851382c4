#include "sevenzip/in_archive.h"

#include <gtest/gtest.h>

#include <functional>

#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/text.h"
#include "rtl/windows_api.h"
#include "sevenzip/result_message.h"

namespace {

bool IsLoaded(const std::string& library) {
  return GetModuleHandleW(rtl::Utf8ToWide(rtl::ExpandFileName(library)).c_str()) != nullptr;
}

std::string Raised(const std::function<void()>& run) {
  try {
    run();
  } catch (const rtl::Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
  return "nothing raised";
}

TEST(CreateInArchive, RaisesForALibraryWithoutItsExportsAndUnloadsIt) {
  const struct {
    std::string library, raised;
  } cases[] = {
      {FAKE_NO_CREATE_OBJECT_LIBRARY, "Exception: " FAKE_NO_CREATE_OBJECT_LIBRARY " is not a 7z library"},
      {FAKE_NO_HANDLER_PROPERTY_LIBRARY,
       "Exception: " FAKE_NO_HANDLER_PROPERTY_LIBRARY " is not a Format library"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Raised([&] { sevenzip::CreateInArchive(sevenzip::CLSID_CFormat7z, c.library); }), c.raised);
    EXPECT_FALSE(IsLoaded(c.library)) << c.library;
  }
}

TEST(CreateInArchive, KeepsTheLibraryLoadedUntilTheObjectGoesEvenAfterAFailure) {
  const std::string library = FAKE_CREATE_OBJECT_FAILS_LIBRARY;
  {
    const auto archive = sevenzip::CreateInArchive(sevenzip::CLSID_CFormat7z, library);
    EXPECT_TRUE(IsLoaded(library));
    // Any file opens as the archive; the handler is what the library cannot make.
    EXPECT_EQ(Raised([&] { archive->OpenFile(library); }),
              "Exception: " + sevenzip::ResultMessage(static_cast<sevenzip::HRESULT>(0x80040111)));
    EXPECT_TRUE(IsLoaded(library));
  }
  EXPECT_FALSE(IsLoaded(library));
}

}  // namespace
