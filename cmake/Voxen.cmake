# Every module and test target takes the same shape through these helpers.
include(GoogleTest)

set(VOXEN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# voxen_library(<name> SOURCES ... [LINKS ...])
function(voxen_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VOXEN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# voxen_executable(<name> SOURCES ... [LINKS ...])
function(voxen_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VOXEN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# voxen_test(<name> [WIDGETS] [SERIAL] [PREFIX <prefix>] SOURCES ... [LINKS ...]): one GoogleTest
# executable, each case a CTest test named <prefix><Suite>.<Case>. It runs on a QCoreApplication;
# WIDGETS gives it a QApplication on the offscreen platform and the modal-window helpers instead.
# SERIAL keeps ctest -j from running anything beside its cases, for load and timing tests.
function(voxen_test name)
  cmake_parse_arguments(ARG "WIDGETS;SERIAL" "PREFIX" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VOXEN_WARNINGS})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE voxen_test_widgets ${ARG_LINKS})
  else()
    target_link_libraries(${name} PRIVATE voxen_test_main ${ARG_LINKS})
  endif()
  if(ARG_SERIAL)
    set(serial TRUE)
  else()
    set(serial FALSE)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${ARG_PREFIX}"
    DISCOVERY_TIMEOUT 30
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 RUN_SERIAL ${serial})
endfunction()
