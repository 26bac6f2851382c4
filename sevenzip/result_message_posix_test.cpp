#include "sevenzip/result_message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

namespace {

TEST(ResultMessage, GivesTheWindowsTextsAndTheErrnoOfFacility0x800) {
  const struct {
    std::uint32_t result;
    const char* text;
  } cases[] = {
      {0x00000001, "Incorrect function"},
      {0x80004001, "Not implemented"},
      {0x80004002, "No such interface supported"},
      {0x80004004, "Operation aborted"},
      {0x80004005, "Unspecified error"},
      {0x8007000E, "Not enough memory resources are available to complete this operation"},
      {0x80070057, "The parameter is incorrect"},
      {0x80040111, "ClassFactory cannot supply requested class"},
      {0x88000000u | ENOSPC, "No space left on device"},
      {0x8800000C, "Cannot allocate memory"},
      {0x80001234, ""},
      {0x00000002, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sevenzip::ResultMessage(static_cast<sevenzip::HRESULT>(c.result)), c.text) << std::hex << c.result;
}

}  // namespace
