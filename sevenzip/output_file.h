// The file an item is extracted to. Nothing half-written may stay and no good file may be
// lost: when nothing stands at the target the item is written there directly and removed if
// it fails; when a file stands there the data goes to a temporary file beside it, which takes
// the target's place only once the item is known to be good.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "rtl/file_handle.h"

namespace sevenzip {

// The names of the temporary files beside standing targets: ".quendle-" and eight hex digits,
// drawn from a sequence that `seed` starts.
class TemporaryNames {
 public:
  explicit TemporaryNames(std::uint32_t seed) : random_(seed) {}
  // The next name for a temporary file beside `target`.
  std::string Next(const std::string& target);

 private:
  std::minstd_rand random_;
};

class OutputFile {
 public:
  // Creates the target's directory, with every missing level below `destination`, when it is
  // missing. Throws EFCreateError, naming the target, when the file or its directory cannot be
  // created or an existing target cannot be opened for writing. A temporary file takes the
  // first of `names` that nothing stands at; by default, names that the process draws afresh.
  static std::shared_ptr<OutputFile> Create(const std::string& target,
                                            const std::string& destination);
  static std::shared_ptr<OutputFile> Create(const std::string& target,
                                            const std::string& destination,
                                            TemporaryNames& names);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Removes what was written unless it was committed.
  ~OutputFile();

  const std::string& Target() const noexcept { return target_; }
  rtl::FileHandle& Handle() noexcept { return file_; }
  // Closes the file once the library has let go of its stream; keeps a late write error.
  void Close() noexcept;
  // Closes the file and puts it at the target. Throws EWriteError when closing reveals a write
  // error, EFCreateError when the target cannot be replaced.
  void Commit();
  // Closes the file and removes it.
  void Discard() noexcept;

 private:
  OutputFile(rtl::FileHandle file, std::string target, std::string temporary)
      : file_(std::move(file)), target_(std::move(target)), temporary_(std::move(temporary)) {}
  // The name the data is written under.
  const std::string& WrittenPath() const { return temporary_.empty() ? target_ : temporary_; }

  rtl::FileHandle file_;
  std::string target_;
  std::string temporary_;  // empty when writing straight to the target
  int closeError_ = 0;
  bool finished_ = false;
};

}  // namespace sevenzip
