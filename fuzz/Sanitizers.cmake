# Included by the root list when VOXEN_FUZZ is on, before any target exists, so every library the
# fuzzers link carries the coverage hooks and the sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VOXEN_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
endif()

set(VOXEN_SANITIZERS address,undefined)
# -O1 keeps the runs fast while Q_ASSERT stays active in the Debug configuration.
add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,${VOXEN_SANITIZERS}
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=${VOXEN_SANITIZERS})
