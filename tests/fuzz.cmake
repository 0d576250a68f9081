# libFuzzer targets for the save-record and preference loaders, and for the level map loader. The main build is g++, so the
# target is compiled by clang++ on the side, from just the files it needs, and only when clang's
# libFuzzer runtime links. Without it the test reports itself skipped (exit code 77).
find_program(FQ_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
set(FQ_FUZZ_OUT ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
set(FQ_HAVE_LIBFUZZER OFF)
if(FQ_CLANGXX)
  file(MAKE_DIRECTORY ${FQ_FUZZ_OUT})
  file(WRITE ${FQ_FUZZ_OUT}/probe.cpp
    "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${FQ_CLANGXX} -fsanitize=fuzzer,address ${FQ_FUZZ_OUT}/probe.cpp -o ${FQ_FUZZ_OUT}/probe
                  RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_QUIET)
  if(probe_rc EQUAL 0)
    set(FQ_HAVE_LIBFUZZER ON)
  endif()
endif()

if(FQ_HAVE_LIBFUZZER)
  set(FQ_FUZZ_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/save_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/game/persistence/save_record.cpp
    ${CMAKE_SOURCE_DIR}/engine/platform/prefs.cpp
    ${CMAKE_SOURCE_DIR}/engine/platform/files.cpp
    ${CMAKE_SOURCE_DIR}/engine/platform/app_events.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/log.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/object.cpp)
  add_custom_command(OUTPUT ${FQ_FUZZ_OUT}/save_fuzz
    COMMAND ${FQ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR} -isystem /usr/include/SDL2
            ${FQ_FUZZ_SOURCES} -lfmt -o ${FQ_FUZZ_OUT}/save_fuzz
    DEPENDS ${FQ_FUZZ_SOURCES}
    IMPLICIT_DEPENDS CXX ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/save_fuzz.cpp
    COMMENT "clang++ libFuzzer target save_fuzz")
  add_custom_target(fq_save_fuzz ALL DEPENDS ${FQ_FUZZ_OUT}/save_fuzz)
  # The corpus grows in the build tree; the seeds in the source tree are only read.
  add_test(NAME fuzz_save_loaders
    COMMAND sh -c "mkdir -p \"$1/corpus\" && exec \"$0\" -max_total_time=20 -max_len=65536 -rss_limit_mb=2048 \"$1/corpus\" \"$2\""
            ${FQ_FUZZ_OUT}/save_fuzz ${FQ_FUZZ_OUT} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/seeds)
  set_tests_properties(fuzz_save_loaders PROPERTIES TIMEOUT 120 LABELS fuzz)

  # The map loader, seeded with the small test maps (their tileset resolves from the same folder).
  set(FQ_LEVEL_FUZZ_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/level_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/engine/scene/tiled_loader.cpp
    ${CMAKE_SOURCE_DIR}/engine/scene/tiled_decode.cpp
    ${CMAKE_SOURCE_DIR}/engine/scene/tiled_merge.cpp
    ${CMAKE_SOURCE_DIR}/engine/platform/files.cpp
    ${CMAKE_SOURCE_DIR}/engine/core/log.cpp)
  find_package(ZLIB QUIET)
  set(FQ_LEVEL_FUZZ_ZLIB "")
  if(ZLIB_FOUND)
    set(FQ_LEVEL_FUZZ_ZLIB -DFQ_HAVE_ZLIB=1 -lz)
  endif()
  add_custom_command(OUTPUT ${FQ_FUZZ_OUT}/level_fuzz
    COMMAND ${FQ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR} -DFQ_FUZZ_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/scene/fixtures
            ${FQ_LEVEL_FUZZ_SOURCES} -lfmt ${FQ_LEVEL_FUZZ_ZLIB} -o ${FQ_FUZZ_OUT}/level_fuzz
    DEPENDS ${FQ_LEVEL_FUZZ_SOURCES}
    IMPLICIT_DEPENDS CXX ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/level_fuzz.cpp
    COMMENT "clang++ libFuzzer target level_fuzz")
  add_custom_target(fq_level_fuzz ALL DEPENDS ${FQ_FUZZ_OUT}/level_fuzz)
  add_test(NAME fuzz_level_loader
    COMMAND sh -c "mkdir -p \"$1/level_corpus\" && exec \"$0\" -max_total_time=20 -max_len=16384 -rss_limit_mb=2048 \"$1/level_corpus\" \"$2\" \"$3\""
            ${FQ_FUZZ_OUT}/level_fuzz ${FQ_FUZZ_OUT} ${CMAKE_CURRENT_SOURCE_DIR}/scene/fixtures
            ${CMAKE_CURRENT_SOURCE_DIR}/platforms/fixtures)
  set_tests_properties(fuzz_level_loader PROPERTIES TIMEOUT 120 LABELS fuzz)
else()
  foreach(t fuzz_save_loaders fuzz_level_loader)
    add_test(NAME ${t} COMMAND sh -c "echo 'clang++ with libFuzzer (libclang-rt-14-dev) not found: skipped'; exit 77")
    set_tests_properties(${t} PROPERTIES SKIP_RETURN_CODE 77 LABELS fuzz)
  endforeach()
endif()
