# Art and sounds: assetgen draws every picture, sheet, armature, font, shader and sound of the
# package from the table sources (and the picture names the layouts use). Nothing of it is committed.
file(GLOB _art_inputs CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/tables/*.json
  ${PROJECT_SOURCE_DIR}/assets/layouts/*.json)
set(_art_stamp ${CMAKE_BINARY_DIR}/generated/art.stamp)
add_custom_command(OUTPUT ${_art_stamp}
  COMMAND $<TARGET_FILE:assetgen>
    --tables ${PROJECT_SOURCE_DIR}/assets/tables
    --layouts ${PROJECT_SOURCE_DIR}/assets/layouts
    --out ${PEBBLEMARCH_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_art_stamp}
  DEPENDS ${_art_inputs} assetgen
  COMMENT "assetgen: pictures, sheets, armatures, fonts, shaders and sounds"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY PEBBLEMARCH_PACKAGE_OUTPUTS ${_art_stamp})
