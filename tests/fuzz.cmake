# libFuzzer targets for the loaders of everything the game reads from files. The main build is g++, so each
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

# Every target: its sources (beside the target file), extra compiler arguments, the seed folders
# (the small corpora kept in the repository) and the longest input it is given. tools/fuzz.sh runs
# them all for longer, with the same settings (it reads them from fuzz_targets.txt).
set(FQ_FUZZ_COMMON ${CMAKE_SOURCE_DIR}/engine/core/log.cpp ${CMAKE_SOURCE_DIR}/engine/platform/files.cpp)
set(FQ_FUZZ_TARGETS_FILE ${FQ_FUZZ_OUT}/fuzz_targets.txt)
if(FQ_HAVE_LIBFUZZER)
  file(WRITE ${FQ_FUZZ_TARGETS_FILE} "")
endif()

# fq_fuzz_target(NAME TEST SECONDS MAX_LEN SOURCES <files...> FLAGS <args...> SEEDS <folders...>)
function(fq_fuzz_target name test seconds max_len)
  cmake_parse_arguments(F "" "" "SOURCES;FLAGS;SEEDS;LIBS" ${ARGN})
  if(NOT FQ_HAVE_LIBFUZZER)
    add_test(NAME ${test} COMMAND sh -c "echo 'clang++ with libFuzzer (libclang-rt-14-dev) not found: skipped'; exit 77")
    set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77 LABELS fuzz)
    return()
  endif()
  set(sources ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}.cpp ${F_SOURCES} ${FQ_FUZZ_COMMON})
  add_custom_command(OUTPUT ${FQ_FUZZ_OUT}/${name}
    COMMAND ${FQ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR} -isystem /usr/include/SDL2 -DFQ_CONTENT_DIR=\"content\" ${F_FLAGS}
            ${sources} -lfmt ${F_LIBS} -o ${FQ_FUZZ_OUT}/${name}
    VERBATIM
    DEPENDS ${sources}
    IMPLICIT_DEPENDS CXX ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}.cpp
    COMMENT "clang++ libFuzzer target ${name}")
  add_custom_target(fq_${name} ALL DEPENDS ${FQ_FUZZ_OUT}/${name})
  # The corpus grows in the build tree; the seeds in the source tree are only read. Without
  # -len_control=0 the fuzzer creeps up from tiny inputs and never reaches real file sizes.
  add_test(NAME ${test}
    COMMAND sh -c "exe=$0 out=$1; shift; mkdir -p \"$out/${name}_corpus\" && exec \"$exe\" -max_total_time=${seconds} -max_len=${max_len} -len_control=0 -rss_limit_mb=2048 -artifact_prefix=\"$out/${name}-\" \"$out/${name}_corpus\" \"$@\""
            ${FQ_FUZZ_OUT}/${name} ${FQ_FUZZ_OUT} ${F_SEEDS})
  set_tests_properties(${test} PROPERTIES TIMEOUT 120 LABELS fuzz)
  string(REPLACE ";" " " seeds "${F_SEEDS}")
  file(APPEND ${FQ_FUZZ_TARGETS_FILE} "${name} ${max_len} ${seeds}\n")
endfunction()

find_package(ZLIB QUIET)
set(FQ_LEVEL_FUZZ_ZLIB "")
set(FQ_LEVEL_FUZZ_ZLIB_LIB "")
if(ZLIB_FOUND)
  set(FQ_LEVEL_FUZZ_ZLIB -DFQ_HAVE_ZLIB=1)
  set(FQ_LEVEL_FUZZ_ZLIB_LIB -lz)
endif()

# The save record and the preference store.
fq_fuzz_target(save_fuzz fuzz_save_loaders 20 65536
  SOURCES ${CMAKE_SOURCE_DIR}/game/persistence/save_record.cpp ${CMAKE_SOURCE_DIR}/engine/platform/prefs.cpp
          ${CMAKE_SOURCE_DIR}/engine/platform/app_events.cpp ${CMAKE_SOURCE_DIR}/engine/core/object.cpp
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/seeds)
# The map loader, seeded with the small test maps (their tileset resolves from the same folder).
fq_fuzz_target(level_fuzz fuzz_level_loader 20 65536
  SOURCES ${CMAKE_SOURCE_DIR}/engine/scene/tiled_loader.cpp ${CMAKE_SOURCE_DIR}/engine/scene/tiled_decode.cpp
          ${CMAKE_SOURCE_DIR}/engine/scene/tiled_merge.cpp
  FLAGS -DFQ_FUZZ_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/scene/fixtures ${FQ_LEVEL_FUZZ_ZLIB}
  LIBS ${FQ_LEVEL_FUZZ_ZLIB_LIB}
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/scene/fixtures ${CMAKE_CURRENT_SOURCE_DIR}/platforms/fixtures)
# Input scripts and replay headers.
fq_fuzz_target(script_fuzz fuzz_script_parser 10 16384
  SOURCES ${CMAKE_SOURCE_DIR}/engine/input/input_script.cpp ${CMAKE_SOURCE_DIR}/engine/input/input.cpp
          ${CMAKE_SOURCE_DIR}/engine/scene/replay_header.cpp
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/script)
# Templates, scene files and the build list.
fq_fuzz_target(content_fuzz fuzz_content_files 10 65536
  SOURCES ${CMAKE_SOURCE_DIR}/engine/core/templates.cpp ${CMAKE_SOURCE_DIR}/engine/scene/content_files.cpp
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/content)
