# Every level map and scene fixture map must open in the level editor (rendered by tmxrasterizer).
# Without tmxrasterizer installed the script exits 77 and the test is reported as skipped.
add_test(NAME maps_open_in_tiled COMMAND ${CMAKE_SOURCE_DIR}/tools/check_maps.sh)
set_tests_properties(maps_open_in_tiled PROPERTIES SKIP_RETURN_CODE 77)
