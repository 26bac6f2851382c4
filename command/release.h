// The release routine: unpacks the archive `strDLLFiles` below `strDestDir` with the 7-Zip
// library file `str7ZDll`.
#pragma once

#include <cstdint>
#include <string>

#include "sevenzip/in_archive.h"

// A 32-bit Boolean: False is 0, True has every bit set.
using LongBool = std::int32_t;
inline constexpr LongBool LongFalse = 0;
inline constexpr LongBool LongTrue = -1;

// True when both files existed and the release raised nothing; False when one was missing.
// Every failure leaves as an exception.
LongBool ReleaseAsposeDLL(std::string str7ZDll, std::string strDLLFiles, std::string strDestDir);

// Registered for the extraction's progress; lets the work go on.
sevenzip::HRESULT ProgressCallback(void* Sender, bool total, std::int64_t value);

// The password the archives are opened with: QUENDLE_ARCHIVE_PASSWORD when set (empty for
// none), otherwise the password the archives are made with.
std::string ArchivePassword();
