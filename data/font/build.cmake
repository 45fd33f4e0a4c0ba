# SPDX-License-Identifier: GPL-3.0-or-later
# The font sheet, drawn from its text source by vexorb-font.
set(FONT_SOURCE ${CMAKE_CURRENT_LIST_DIR}/font3.txt)
set(FONT_SHEET ${GAME_DIR}/graphics/font3.pcx)
game_data_rule(
  OUTPUT ${FONT_SHEET}
  COMMAND $<TARGET_FILE:vexorb-font> ${FONT_SOURCE} ${FONT_SHEET}
  DEPENDS vexorb-font ${FONT_SOURCE}
  COMMENT "Drawing graphics/font3.pcx"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${FONT_SHEET})
