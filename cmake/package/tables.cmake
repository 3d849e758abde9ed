# Tables: assets/tables/*.json and assets/lang/*.json -> tablec -> ${PEBBLEMARCH_PACKAGE_DIR}/config/NAME.cfg
# The tables refer to each other, so they are checked and compiled together in one step.
file(GLOB _table_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/tables/*.json
  ${PROJECT_SOURCE_DIR}/assets/lang/*.json)
set(_table_outputs "")
foreach(_src ${_table_sources})
  get_filename_component(_name ${_src} NAME_WE)
  list(APPEND _table_outputs ${PEBBLEMARCH_PACKAGE_DIR}/config/${_name}.cfg)
endforeach()
if(_table_outputs)
  add_custom_command(OUTPUT ${_table_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PEBBLEMARCH_PACKAGE_DIR}/config
    COMMAND $<TARGET_FILE:tablec>
      --tables ${PROJECT_SOURCE_DIR}/assets/tables
      --lang ${PROJECT_SOURCE_DIR}/assets/lang
      --out ${PEBBLEMARCH_PACKAGE_DIR}/config
    DEPENDS ${_table_sources} tablec
    COMMENT "tablec: game tables and language texts"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY PEBBLEMARCH_PACKAGE_OUTPUTS ${_table_outputs})
endif()
