# The render benchmark, built on the client's own libraries.
add_executable(vxbench-render
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scenarios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResidentMemory.cpp)
target_compile_options(vxbench-render PRIVATE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
target_link_libraries(vxbench-render PRIVATE vxc_logic voxen_richtext_qt voxen_platform_ui)
set_target_properties(vxbench-render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
