// Paths and directories. Paths are UTF-8 strings. What differs between the platforms is
// given by the small pieces at the end; the rest is written once over them.
#pragma once

#include <string>

namespace rtl {

// The platform's path delimiter.
extern const char PathDelim;

// True when `path` names an existing file that is not a directory. With `followLink`, a
// symbolic link counts by its target.
bool FileExists(const std::string& path, bool followLink = true);

bool DirectoryExists(const std::string& path);

// Creates `path` and every missing directory above it, outermost first; a trailing delimiter
// is ignored. True when the directory exists afterwards; false when a level could not be
// made, with the cause left as the last OS error. Throws EInOutError for an empty path.
bool ForceDirectories(const std::string& path);

// The absolute form of `path`, relative to the current directory, whatever its length. Throws
// EInOutError when the system cannot give it: expanded from anywhere else, the path would name
// another file.
std::string ExpandFileName(const std::string& path);

// The part of `path` up to and including its last delimiter (or drive colon).
std::string ExtractFilePath(const std::string& path);

// `path` ending in a delimiter: PathDelim is appended unless one ends it already.
std::string IncludeTrailingPathDelimiter(const std::string& path);

// Returns 0 or the OS error.
int RemoveFile(const std::string& path);

// Puts `from` in place of `to` in one step, replacing whatever stood there; a link standing
// there is replaced itself. On Windows the file takes on what the system ties to the standing
// file rather than to its name (its security, creation time and attributes); on POSIX it has
// those from its creation (FileHandle::CreateReplacement). Returns 0 or the OS error; a
// failure leaves the standing file as it was.
int MoveReplacing(const std::string& from, const std::string& to);

// Platform pieces of the above.

// True for a character that separates the parts of a path: '/', and on Windows '\\' too.
bool IsPathDelimiter(char c);
// True for the colon that ends a drive on Windows; never elsewhere.
bool IsDriveDelimiter(char c);
// Makes the single directory `dir`, whose parent exists. Returns 0 when `dir` is a directory
// afterwards, made now or before, or the OS error.
int CreateDirectoryLevel(const std::string& dir);

}  // namespace rtl
