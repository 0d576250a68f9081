# The hero's movement modes and the shield button, each shown in a real window (under Xvfb).
if(TARGET flintquake AND TARGET fq_trace_check)
  add_test(NAME window_moves COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_moves_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_moves $<TARGET_FILE:flintquake> $<TARGET_FILE:fq_trace_check>
           ${CMAKE_CURRENT_SOURCE_DIR}/replays)
  set_tests_properties(window_moves PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
