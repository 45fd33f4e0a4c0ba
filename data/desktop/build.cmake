# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry's icon, drawn by vexorb-icon from the built tile sheet
# into build/desktop/icons/NxN/vexorb.png. The .desktop file, the metainfo
# and the manual pages next to this file are installed as they are.
add_executable(vexorb-icon ${CMAKE_CURRENT_LIST_DIR}/icon/main.cpp)
target_link_libraries(vexorb-icon PRIVATE vexorb_core)
set_target_properties(vexorb-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/desktop)
set(ICON_OUTPUTS "")
foreach(size ${VEXORB_ICON_SIZES})
  list(APPEND ICON_OUTPUTS ${VEXORB_ICON_DIR}/${size}x${size}/vexorb.png)
endforeach()
add_custom_command(
  OUTPUT ${ICON_OUTPUTS}
  COMMAND $<TARGET_FILE:vexorb-icon> ${GAME_DIR}/graphics/tiles.pcx
          ${CMAKE_SOURCE_DIR}/data/art/terrain.txt ${VEXORB_ICON_DIR} ${VEXORB_ICON_SIZES}
  DEPENDS vexorb-icon ${GAME_DIR}/graphics/tiles.pcx ${CMAKE_SOURCE_DIR}/data/art/terrain.txt
  COMMENT "Drawing the desktop icon"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${ICON_OUTPUTS})
