# Window tests: the real executable in a window under Xvfb, driven by xdotool.
if(TARGET flintquake)
  add_test(NAME window_sandbox COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_sandbox_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_sandbox $<TARGET_FILE:flintquake>)
  set_tests_properties(window_sandbox PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
if(TARGET flintquake)
  add_test(NAME window_level_01 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_level_01_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_level_01 $<TARGET_FILE:flintquake>)
  set_tests_properties(window_level_01 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
# Screenshots checked against the texts the game says it drew (tools/ui_shot_check.cpp).
if(TARGET flintquake)
  add_executable(fq_ui_shot_check ${CMAKE_SOURCE_DIR}/tools/ui_shot_check.cpp)
  target_link_libraries(fq_ui_shot_check PRIVATE nlohmann_json::nlohmann_json)
endif()
if(TARGET flintquake AND TARGET fq_ui_shot_check)
  add_test(NAME window_finish_panel COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/window_finish_check.sh
           ${CMAKE_CURRENT_BINARY_DIR}/window_finish $<TARGET_FILE:flintquake> $<TARGET_FILE:fq_ui_shot_check>
           ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/window/finish_near.tmj)
  set_tests_properties(window_finish_panel PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "window;no-sanitize")
endif()
