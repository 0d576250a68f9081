# Every recorded replay in tests/replays/ is played headlessly and the expectations in its header
# are checked against the trace (tools/trace_check.cpp).
if(TARGET flintquake)
  add_executable(fq_trace_check ${CMAKE_SOURCE_DIR}/tools/trace_check.cpp)
  target_link_libraries(fq_trace_check PRIVATE nlohmann_json::nlohmann_json)
  file(GLOB FQ_REPLAYS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replays/*.replay)
  foreach(replay ${FQ_REPLAYS})
    get_filename_component(name ${replay} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/replays/${name})
    add_test(NAME replay_${name}
      COMMAND sh -c "rm -rf \"$3\" && mkdir -p \"$3\" && \"$0\" --headless --replay \"$1\" --trace \"$3/trace.jsonl\" --data-dir \"$3/data\" && \"$2\" \"$1\" \"$3/trace.jsonl\""
              $<TARGET_FILE:flintquake> ${replay} $<TARGET_FILE:fq_trace_check> ${out})
    set_tests_properties(replay_${name} PROPERTIES TIMEOUT 300 LABELS replay)
  endforeach()
endif()
# The journey's progress survives a restart: play it into a data folder, start again on that folder.
if(TARGET flintquake)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/replays/journey_restart)
  add_test(NAME journey_restart
    COMMAND sh -c "rm -rf \"$3\" && mkdir -p \"$3\" && \"$0\" --headless --replay \"$1\" --data-dir \"$3/data\" && \"$0\" --headless --scene Bootstrap --frames 150 --trace \"$3/trace.jsonl\" --data-dir \"$3/data\" && \"$2\" \"$4\" \"$3/trace.jsonl\""
            $<TARGET_FILE:flintquake> ${CMAKE_CURRENT_SOURCE_DIR}/replays/journey.replay $<TARGET_FILE:fq_trace_check> ${out}
            ${CMAKE_CURRENT_SOURCE_DIR}/replays/journey_after_restart.expect)
  set_tests_properties(journey_restart PROPERTIES TIMEOUT 300 LABELS replay)
endif()
