# The Windows build's tests, run under the cross-compiling emulator. The program tests are not
# here: they are a program of the build machine, pointed at quendle.exe (scripts/test-win32.sh).

add_executable(quendle_unit_tests
  ${PROJECT_SOURCE_DIR}/rtl/command_line_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/environment_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/file_handle_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/file_system_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/file_system_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/sys_error_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/sys_error_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/text_test.cpp
  ${PROJECT_SOURCE_DIR}/sevenzip/failed_items_test.cpp
  ${PROJECT_SOURCE_DIR}/sevenzip/item_path_test.cpp
)
target_link_libraries(quendle_unit_tests PRIVATE
  quendle_warnings quendle_command GTest::gtest_main)
gtest_discover_tests(quendle_unit_tests DISCOVERY_TIMEOUT 120)

# Tools of the program tests, which run them under Wine.
foreach(tool run_command_line system_text)
  add_executable(${tool} ${CMAKE_CURRENT_SOURCE_DIR}/tools/${tool}.cpp)
  target_include_directories(${tool} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${tool} PRIVATE quendle_warnings)
endforeach()
