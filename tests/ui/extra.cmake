# layoutc round trip on the dialog layouts: JSON -> .csb (checked on the way) -> JSON -> .csb, same bytes.
foreach(_layout AlertDialogLayer TipPanel)
  add_test(NAME ui.layoutc_round_trip.${_layout}
    COMMAND ${CMAKE_COMMAND}
      -DLAYOUTC=$<TARGET_FILE:layoutc>
      -DSRC=${PROJECT_SOURCE_DIR}/assets/layouts/${_layout}.json
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layoutc_${_layout}
      -P ${CMAKE_CURRENT_LIST_DIR}/layoutc_round_trip.cmake)
endforeach()
