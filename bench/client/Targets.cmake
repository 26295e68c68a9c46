# The client's inbound, memory and start-up benchmarks (bench/client/run.sh). They build with the
# product too (tests/bench/), where bench_client_smoke runs them briefly so they cannot rot.
set(BENCH_CLIENT_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# The render benchmark's floor and sample lines are the yardstick, compiled in here.
add_executable(vxbench-inbound
  ${CMAKE_CURRENT_LIST_DIR}/inbound_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InboundBurst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BurstPeer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../render/SampleLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../render/Scenarios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../render/ResidentMemory.cpp)
target_compile_options(vxbench-inbound PRIVATE ${BENCH_CLIENT_WARNINGS})
target_include_directories(vxbench-inbound PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vxbench-inbound PRIVATE vxc_window voxen_discovery_fake voxen_platform
  voxen_richtext_qt voxen_platform_ui)

# The conversation's memory: addresses against plain lines, and a full view.
add_executable(vxbench-memory
  ${CMAKE_CURRENT_LIST_DIR}/memory_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InboundBurst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BurstPeer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../render/ResidentMemory.cpp)
target_compile_options(vxbench-memory PRIVATE ${BENCH_CLIENT_WARNINGS})
target_include_directories(vxbench-memory PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vxbench-memory PRIVATE vxc_window voxen_discovery_fake voxen_platform
  voxen_richtext_qt voxen_platform_ui)

# Where Qt's text layout stops returning, and the client's view at the most lines it holds.
add_executable(vxbench-ceiling
  ${CMAKE_CURRENT_LIST_DIR}/ceiling_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../render/SampleLines.cpp)
target_compile_options(vxbench-ceiling PRIVATE ${BENCH_CLIENT_WARNINGS})
target_include_directories(vxbench-ceiling PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vxbench-ceiling PRIVATE vxc_logic voxen_richtext_qt voxen_platform_ui)

add_executable(vxbench-hello ${CMAKE_CURRENT_LIST_DIR}/HelloWorld.cpp)
target_compile_options(vxbench-hello PRIVATE ${BENCH_CLIENT_WARNINGS})
target_link_libraries(vxbench-hello PRIVATE Qt6::Widgets)

set_target_properties(vxbench-inbound vxbench-memory vxbench-ceiling vxbench-hello
  PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
