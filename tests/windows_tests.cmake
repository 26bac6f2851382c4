# The Windows build's tests, run under the cross-compiling emulator. The program tests are not
# here: they are a program of the build machine, pointed at quendle.exe (scripts/test-win32.sh).

add_executable(quendle_unit_tests
  ${PROJECT_SOURCE_DIR}/command/quendle_manifest_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/command_line_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/environment_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/file_handle_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/file_system_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/file_system_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/sys_error_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/sys_error_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/rtl/text_test.cpp
  ${PROJECT_SOURCE_DIR}/sevenzip/failed_items_test.cpp
  ${PROJECT_SOURCE_DIR}/sevenzip/in_archive_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/sevenzip/item_path_test.cpp
)
target_link_libraries(quendle_unit_tests PRIVATE
  quendle_warnings quendle_command GTest::gtest_main)
# The program and the fake libraries by their paths here, which Wine reads on its drive of the
# current folder.
target_compile_definitions(quendle_unit_tests PRIVATE
  "FAKE_NO_CREATE_OBJECT_LIBRARY=\"$<TARGET_FILE:fake_no_create_object>\""
  "FAKE_NO_HANDLER_PROPERTY_LIBRARY=\"$<TARGET_FILE:fake_no_handler_property>\""
  "FAKE_CREATE_OBJECT_FAILS_LIBRARY=\"$<TARGET_FILE:fake_create_object_fails>\""
  "QUENDLE_PROGRAM=\"$<TARGET_FILE:quendle>\"")
add_dependencies(quendle_unit_tests
  quendle fake_no_create_object fake_no_handler_property fake_create_object_fails)
gtest_discover_tests(quendle_unit_tests DISCOVERY_TIMEOUT 120)

# Tools of the program tests, which run them under Wine.
foreach(tool run_command_line system_text)
  add_executable(${tool} ${CMAKE_CURRENT_SOURCE_DIR}/tools/${tool}.cpp)
  target_include_directories(${tool} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${tool} PRIVATE quendle_warnings)
endforeach()
