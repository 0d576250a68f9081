# The pause panel, the HUD's ammunition and the level countdown's last seconds, under Xvfb.
if(TARGET flintquake AND TARGET fq_ui_shot_check)
  add_test(NAME window_pause_hud COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_pause_hud_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_pause_hud $<TARGET_FILE:flintquake> $<TARGET_FILE:fq_ui_shot_check>)
  set_tests_properties(window_pause_hud PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
