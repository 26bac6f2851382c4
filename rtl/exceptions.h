// The run-time library's exception classes. A failure travels as one of these up to the
// program's main block, which prints its class name and message.
#pragma once

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message);

  const std::string& Message() const noexcept { return message_; }
  // The name the class declares, as printed on the error line.
  virtual const char* ClassName() const noexcept;
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EInOutError : public Exception {
 public:
  EInOutError(std::string message, int errorCode = 0, const void* raiseAddress = nullptr);
  const char* ClassName() const noexcept override;
  int ErrorCode() const noexcept { return errorCode_; }
  const void* RaiseAddress() const noexcept { return raiseAddress_; }

 private:
  int errorCode_;
  const void* raiseAddress_;
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

class EFileStreamError : public EStreamError {
 public:
  using EStreamError::EStreamError;
  const char* ClassName() const noexcept override;
};

class EFOpenError : public EFileStreamError {
 public:
  using EFileStreamError::EFileStreamError;
  const char* ClassName() const noexcept override;
};

class EFCreateError : public EFileStreamError {
 public:
  using EFileStreamError::EFileStreamError;
  const char* ClassName() const noexcept override;
};

class EFilerError : public EStreamError {
 public:
  using EStreamError::EStreamError;
  const char* ClassName() const noexcept override;
};

class EReadError : public EFilerError {
 public:
  using EFilerError::EFilerError;
  const char* ClassName() const noexcept override;
};

class EWriteError : public EFilerError {
 public:
  using EFilerError::EFilerError;
  const char* ClassName() const noexcept override;
};

// Memory ran out.
class EOutOfMemory : public Exception {
 public:
  EOutOfMemory() : Exception("Out of memory") {}
  const char* ClassName() const noexcept override;
};

// An exception from outside the program's own code, such as one thrown inside a loaded library.
class EExternalException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

// Messages of the file classes: `Cannot open file "<path>". <system text>` and the like.
std::string CannotOpenFileMessage(const std::string& path, int osError);
std::string CannotCreateFileMessage(const std::string& path, int osError);
std::string CannotReadFileMessage(const std::string& path, int osError);
std::string CannotWriteFileMessage(const std::string& path, int osError);

}  // namespace rtl
