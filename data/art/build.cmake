# SPDX-License-Identifier: GPL-3.0-or-later
# The in-level tile sheets, built from the text sources next to this file.
file(GLOB ART_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/*.txt ${CMAKE_CURRENT_LIST_DIR}/*.pix)
file(GLOB ART_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/vexorb-art/*.cpp
     ${CMAKE_SOURCE_DIR}/tools/vexorb-art/*.h)
set(ART_SHEETS ${GAME_DIR}/graphics/tiles.pcx ${GAME_DIR}/graphics/tiles-mask.pcx)
game_data_rule(
  OUTPUT ${ART_SHEETS}
  COMMAND $<TARGET_FILE:vexorb-art> ${CMAKE_CURRENT_LIST_DIR} ${GAME_DIR}/graphics
  DEPENDS vexorb-art ${ART_SOURCES} ${ART_TOOL_SOURCES}
  COMMENT "Drawing the tile sheets"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${ART_SHEETS})

# Contact sheets for the README (docs/art/*.png): build on request with
# "cmake --build build --target art-contact" and commit the pictures.
add_custom_target(art-contact
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/art
  COMMAND $<TARGET_FILE:vexorb-contact> ${GAME_DIR}/graphics ${CMAKE_SOURCE_DIR}/docs/art
          ${CMAKE_CURRENT_LIST_DIR}/terrain.txt
  DEPENDS vexorb-contact game_data
  VERBATIM)
