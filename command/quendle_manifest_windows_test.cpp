// quendle.exe's application manifest, read back from the built file: as its text, and as the
// system reads it when it starts the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "rtl/text.h"
#include "rtl/windows_api.h"

namespace {

const std::wstring kProgram = rtl::Utf8ToWide(QUENDLE_PROGRAM);
// The resource the system takes a program's manifest from: RT_MANIFEST, ID 1.
const wchar_t* const kManifestType = MAKEINTRESOURCEW(24);
const wchar_t* const kManifestId = MAKEINTRESOURCEW(1);

struct FreeModule {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

struct ReleaseContext {
  void operator()(HANDLE context) const { ReleaseActCtx(context); }
};
using ActivationContext = std::unique_ptr<void, ReleaseContext>;

std::string ManifestText() {
  const Module program(LoadLibraryExW(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!program) return "not loaded, error " + std::to_string(GetLastError());
  const HRSRC resource = FindResourceW(program.get(), kManifestId, kManifestType);
  if (resource == nullptr) return "no manifest, error " + std::to_string(GetLastError());
  const HGLOBAL loaded = LoadResource(program.get(), resource);
  const auto* text = static_cast<const char*>(loaded == nullptr ? nullptr : LockResource(loaded));
  if (text == nullptr) return "not loaded, error " + std::to_string(GetLastError());
  return std::string(text, SizeofResource(program.get(), resource));
}

// A setting of the manifest's windowsSettings, or "" when it has none by that name.
std::wstring WindowsSetting(HANDLE context, const wchar_t* schema, const wchar_t* name) {
  wchar_t value[64] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, context, schema, name, value, std::size(value), &written)) {
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SXS_KEY_NOT_FOUND)) << rtl::WideToUtf8(name);
    return {};
  }
  return value;
}

TEST(ProgramManifest, AsksToRunAsItsInvokerOnWindows7To11WithLongPaths) {
  const std::string manifest = ManifestText();
  for (const char* part : {
           R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
           R"(<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>)",  // Windows 7
           R"(<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>)",  // 8
           R"(<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>)",  // 8.1
           R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",  // 10 and 11
           R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">)"
           R"(true</longPathAware>)",
       })
    EXPECT_NE(manifest.find(part), std::string::npos) << part << " is not in:\n" << manifest;
  // A UTF-8 code page would take the error line out of the console's and the ANSI code page.
  EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos) << manifest;
}

TEST(ProgramManifest, IsReadByTheSystemAsAskingForNoElevationAndLongPaths) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = kProgram.c_str();
  request.lpResourceName = kManifestId;
  const ActivationContext context(CreateActCtxW(&request));
  ASSERT_NE(context.get(), INVALID_HANDLE_VALUE) << "error " << GetLastError();

  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel{};
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxW(0, context.get(), nullptr, RunlevelInformationInActivationContext,
                           &runLevel, sizeof runLevel, &written))
      << "error " << GetLastError();
  EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(runLevel.UiAccess, 0u);

  EXPECT_EQ(WindowsSetting(context.get(), L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                           L"longPathAware"),
            L"true");
  EXPECT_EQ(WindowsSetting(context.get(), L"http://schemas.microsoft.com/SMI/2019/WindowsSettings",
                           L"activeCodePage"),
            L"");
}

}  // namespace
