# The game-over panel and its video button in a real window (tools/ui_shot_check.cpp checks the texts).
if(TARGET flintquake AND TARGET fq_ui_shot_check)
  add_test(NAME window_game_over_panel COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_game_over_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_game_over $<TARGET_FILE:flintquake> $<TARGET_FILE:fq_ui_shot_check>
           ${CMAKE_CURRENT_SOURCE_DIR}/replays/continue_video.replay)
  set_tests_properties(window_game_over_panel PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
