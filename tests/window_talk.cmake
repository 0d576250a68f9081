# A speech box and a hint sign in a window under Xvfb, checked against the texts the game drew.
if(TARGET flintquake AND TARGET fq_ui_shot_check)
  add_test(NAME window_talk COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_talk_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_talk $<TARGET_FILE:flintquake> $<TARGET_FILE:fq_ui_shot_check>)
  set_tests_properties(window_talk PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
