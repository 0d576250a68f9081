# The whole campaign in a row, by keyboard, and the restart check after it (about 10 s in a
# Release build): tests/content/journey_full_test.cpp over every level of the build.
if(TARGET fq_test_content)
  add_test(NAME journey_full COMMAND $<TARGET_FILE:fq_test_content> --gtest_filter=JourneyFull.*)
  set_tests_properties(journey_full PROPERTIES TIMEOUT 900 LABELS replay
    ENVIRONMENT "FQ_JOURNEY_LEVELS=18;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endif()
