#include "command/release.h"

#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_system.h"
#include "rtl/sys_error.h"

using rtl::FileExists;
using rtl::ForceDirectories;
using sevenzip::CLSID_CFormat7z;
using sevenzip::ComPtr;
using sevenzip::CreateInArchive;
using sevenzip::I7zInArchive;

namespace {

[[noreturn]] void RaiseUnableToCreateDirectory(const std::string& strDestDir) {
  const int error = rtl::GetLastOSError();
  throw rtl::EInOutError("Unable to create directory \"" + rtl::ExpandFileName(strDestDir) +
                             "\". " + rtl::SysErrorMessage(error),
                         error);
}

}  // namespace

std::string ArchivePassword() {
  return rtl::EnvironmentValue("QUENDLE_ARCHIVE_PASSWORD").value_or(QUENDLE_DEFAULT_ARCHIVE_PASSWORD);
}

sevenzip::HRESULT ProgressCallback(void* /*Sender*/, bool /*total*/, std::int64_t /*value*/) {
  return 0;
}

LongBool ReleaseAsposeDLL(std::string str7ZDll, std::string strDLLFiles, std::string strDestDir) {
  if (!FileExists(str7ZDll, true)) return LongFalse;
  if (!FileExists(strDLLFiles, true)) return LongFalse;
  {
    const ComPtr<I7zInArchive> Arch = CreateInArchive(CLSID_CFormat7z, str7ZDll);
    Arch->SetProgressCallback(nullptr, ProgressCallback);
    // Before opening: an archive whose list of items is encrypted needs it to be read at all.
    Arch->SetPassword(ArchivePassword());
    Arch->OpenFile(strDLLFiles);
    if (!ForceDirectories(strDestDir)) RaiseUnableToCreateDirectory(strDestDir);
    Arch->ExtractTo(strDestDir);
  }  // dropping Arch releases the handler and unloads the library
  return LongTrue;
}
