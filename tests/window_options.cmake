# The options panel in a window under Xvfb, opened by keyboard from the main menu and from a level's
# pause panel, checked against the texts the game says it drew.
if(TARGET flintquake AND TARGET fq_ui_shot_check)
  add_test(NAME window_options COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_options_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_options $<TARGET_FILE:flintquake> $<TARGET_FILE:fq_ui_shot_check>)
  set_tests_properties(window_options PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
