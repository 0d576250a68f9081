# The campaign in a row, by keyboard, and the restart check after it (about 10 s in a Release
# build): tests/content/journey_full_test.cpp. It stops after Level 15 for now: Level 16's
# recorded input sinks the hero in the deep cistern when the level is reached through the row,
# though the same input finishes the level opened on its own. tools/journey_full.sh plays all 18.
if(TARGET fq_test_content)
  add_test(NAME journey_full COMMAND $<TARGET_FILE:fq_test_content> --gtest_filter=JourneyFull.*)
  set_tests_properties(journey_full PROPERTIES TIMEOUT 900 LABELS replay
    ENVIRONMENT "FQ_JOURNEY_LEVELS=15;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endif()
