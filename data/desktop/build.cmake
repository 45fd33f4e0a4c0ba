# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry's icon, drawn by vexorb-icon (tools/) from the built tile
# sheet into build/desktop/icons/NxN/vexorb.png. The .desktop file, the
# metainfo and the manual pages next to this file are installed as they are.
set(ICON_OUTPUTS "")
foreach(size ${VEXORB_ICON_SIZES})
  list(APPEND ICON_OUTPUTS ${VEXORB_ICON_DIR}/${size}x${size}/vexorb.png)
endforeach()
# The window's own icon (SDL_WM_SetIcon) is the 64 pixel one, in graphics/.
set(WINDOW_ICON ${GAME_DIR}/graphics/icon.png)
game_data_rule(
  OUTPUT ${ICON_OUTPUTS} ${WINDOW_ICON}
  COMMAND $<TARGET_FILE:vexorb-icon> ${VEXORB_ICON_DIR} ${VEXORB_ICON_SIZES}
  COMMAND ${CMAKE_COMMAND} -E copy ${VEXORB_ICON_DIR}/64x64/vexorb.png ${WINDOW_ICON}
  DEPENDS vexorb-icon
  COMMENT "Drawing the desktop icon"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${ICON_OUTPUTS} ${WINDOW_ICON})

# The manual pages and the metainfo carry the project's version: they are
# configured into build/desktop/ and installed from there.
file(GLOB VEXORB_MAN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/man/*.6)
foreach(page ${VEXORB_MAN_SOURCES})
  get_filename_component(name ${page} NAME)
  configure_file(${page} ${VEXORB_DESKTOP_OUT}/man/${name} @ONLY)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/net.dudev.vexorb.metainfo.xml
               ${VEXORB_DESKTOP_OUT}/net.dudev.vexorb.metainfo.xml @ONLY)
