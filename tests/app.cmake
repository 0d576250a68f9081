# The executable itself: command line, and a headless run that writes a trace.
if(TARGET flintquake)
  add_test(NAME app_help COMMAND flintquake --help)
  add_test(NAME app_version COMMAND flintquake --version)
  set_tests_properties(app_version PROPERTIES PASS_REGULAR_EXPRESSION "flintquake [0-9]")
  add_test(NAME app_headless_trace
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:flintquake> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/app_headless
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/app_headless.cmake)
  add_test(NAME app_rejects_bad_option COMMAND flintquake --headless --frames ten)
  set_tests_properties(app_rejects_bad_option PROPERTIES WILL_FAIL TRUE)
endif()
