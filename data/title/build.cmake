# SPDX-License-Identifier: GPL-3.0-or-later
# The title picture and the presenter logo, drawn by vexorb-title from the
# letter shapes and sprites kept here.
set(TITLE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/letters.txt ${CMAKE_CURRENT_LIST_DIR}/sprites.txt)
set(TITLE_OUTPUTS ${GAME_DIR}/graphics/tittle.pcx ${GAME_DIR}/graphics/zandorf.pcx)
game_data_rule(OUTPUT ${TITLE_OUTPUTS}
  COMMAND $<TARGET_FILE:vexorb-title> ${CMAKE_CURRENT_LIST_DIR} ${GAME_DIR}/graphics
  DEPENDS vexorb-title ${TITLE_SOURCES}
  COMMENT "Drawing graphics/tittle.pcx and graphics/zandorf.pcx"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${TITLE_OUTPUTS})

# The README's copies of both pictures; run by hand after changing them:
#   cmake --build build --target title_docs
add_custom_target(title_docs
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/art
  COMMAND $<TARGET_FILE:vexorb-title> ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_BINARY_DIR}
          ${CMAKE_SOURCE_DIR}/docs/art
  DEPENDS vexorb-title ${TITLE_SOURCES}
  VERBATIM)
