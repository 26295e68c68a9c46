# The load generator and the floor relay. The product's build makes them too (tests/bench/), so
# the benchmark is compiled and smoke-run with every test run and cannot rot.
set(BENCH_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

add_executable(vxbench-loadgen
  ${CMAKE_CURRENT_LIST_DIR}/loadgen/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loadgen/Bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loadgen/Options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loadgen/Payload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loadgen/ProcStat.cpp)
target_compile_options(vxbench-loadgen PRIVATE ${BENCH_WARNINGS})
target_include_directories(vxbench-loadgen PRIVATE ${CMAKE_CURRENT_LIST_DIR})

add_executable(vxbench-floor ${CMAKE_CURRENT_LIST_DIR}/floor/main.cpp)
target_compile_options(vxbench-floor PRIVATE ${BENCH_WARNINGS})

set_target_properties(vxbench-loadgen vxbench-floor
  PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
