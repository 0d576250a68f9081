# The advert card in a real window under Xvfb, its texts checked against the UI dump.
if(TARGET flintquake AND TARGET fq_ui_shot_check)
  add_test(NAME window_ad_card COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_ad_card_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_ad_card $<TARGET_FILE:flintquake> $<TARGET_FILE:fq_ui_shot_check>)
  set_tests_properties(window_ad_card PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
