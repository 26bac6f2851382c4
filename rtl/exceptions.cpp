/*
 * Gives the exception classes their printed names and builds the messages for failed file
 * operations. Each ClassName returns a literal through a virtual call, so an object caught as
 * Exception still reports its own class; a derived class without an override would print its
 * parent's name. The four message functions differ only in the verb they hand to FileMessage.
 */
#include "rtl/exceptions.h"

#include <utility>

#include "rtl/sys_error.h"

namespace rtl {

// The object owns its text, so the pointer from what() does not outlast the exception.
Exception::Exception(std::string message) : message_(std::move(message)) {}
const char* Exception::ClassName() const noexcept { return "Exception"; }

EInOutError::EInOutError(std::string message, int errorCode, const void* raiseAddress)
    : Exception(std::move(message)), errorCode_(errorCode), raiseAddress_(raiseAddress) {}
const char* EInOutError::ClassName() const noexcept { return "EInOutError"; }

const char* EStreamError::ClassName() const noexcept { return "EStreamError"; }
const char* EFileStreamError::ClassName() const noexcept { return "EFileStreamError"; }
const char* EFOpenError::ClassName() const noexcept { return "EFOpenError"; }
const char* EFCreateError::ClassName() const noexcept { return "EFCreateError"; }
const char* EFilerError::ClassName() const noexcept { return "EFilerError"; }
const char* EReadError::ClassName() const noexcept { return "EReadError"; }
const char* EWriteError::ClassName() const noexcept { return "EWriteError"; }
const char* EOutOfMemory::ClassName() const noexcept { return "EOutOfMemory"; }
const char* EExternalException::ClassName() const noexcept { return "EExternalException"; }

namespace {
// The caller passes the error code in, because building the string here could overwrite the
// system's last error.
std::string FileMessage(const char* verb, const std::string& path, int osError) {
  return std::string("Cannot ") + verb + " file \"" + path + "\". " + SysErrorMessage(osError);
}
}  // namespace

std::string CannotOpenFileMessage(const std::string& path, int osError) {
  return FileMessage("open", path, osError);
}
std::string CannotCreateFileMessage(const std::string& path, int osError) {
  return FileMessage("create", path, osError);
}
std::string CannotReadFileMessage(const std::string& path, int osError) {
  return FileMessage("read", path, osError);
}
std::string CannotWriteFileMessage(const std::string& path, int osError) {
  return FileMessage("write", path, osError);
}

}  // namespace rtl
