# Layouts: assets/layouts/*.json -> layoutc -> ${PEBBLEMARCH_PACKAGE_DIR}/studio/NAME.csb
file(GLOB _layout_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/layouts/*.json)
set(_layout_outputs "")
foreach(_src ${_layout_sources})
  get_filename_component(_name ${_src} NAME_WE)
  set(_out ${PEBBLEMARCH_PACKAGE_DIR}/studio/${_name}.csb)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PEBBLEMARCH_PACKAGE_DIR}/studio
    COMMAND $<TARGET_FILE:layoutc> ${_src} ${_out}
    DEPENDS ${_src} layoutc
    COMMENT "layoutc ${_name}.json"
    VERBATIM)
  list(APPEND _layout_outputs ${_out})
endforeach()
set_property(GLOBAL APPEND PROPERTY PEBBLEMARCH_PACKAGE_OUTPUTS ${_layout_outputs})
