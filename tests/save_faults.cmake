# The real game over prepared data folders and mistaken command lines (tests/scripts/save_faults.sh).
if(TARGET flintquake)
  foreach(c missing_save linked_save not_a_record newer_store level_without_store fifo unusable_folder out_of_range
            bounds descending_input command_line)
    add_test(NAME save_fault_${c}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/save_faults.sh ${c} $<TARGET_FILE:flintquake>
              ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/save_faults)
    set_tests_properties(save_fault_${c} PROPERTIES TIMEOUT 240 LABELS e2e ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
