# SPDX-License-Identifier: GPL-3.0-or-later
# What "make install" (cmake --install) puts below the prefix:
#   games/vexorb and every tool that has a manual page
#   share/games/vexorb/{graphics,sound,music,maps,demos}/  the data the build made
#   share/games/vexorb/terrain.txt                   the rock vocabulary vexorb-map builds with
#   share/applications, share/metainfo, share/icons/hicolor/NxN/apps
#   share/man/man6, share/doc/vexorb
# The writable folders of build/game (replays/, high/, vexorb.cfg) are never
# installed: an installed game keeps those in the player's own folder.
install(TARGETS vexorb RUNTIME DESTINATION ${VEXORB_INSTALL_BINDIR})
foreach(made ${GAME_DATA_OUTPUTS})
  file(RELATIVE_PATH inside ${GAME_DIR} ${made})
  if(inside MATCHES "^(graphics|sound|music|maps|demos)/[^/]+$")
    get_filename_component(folder ${inside} DIRECTORY)
    install(FILES ${made} DESTINATION ${VEXORB_INSTALL_DATADIR}/${folder})
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/art/terrain.txt DESTINATION ${VEXORB_INSTALL_DATADIR})

# A tool is for players when it has a manual page in data/desktop/man/: then
# it is installed beside the game. New tools slot in by adding their page.
# The pages and the metainfo are installed as configured with the version.
set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)
file(GLOB INSTALL_TOOL_DIRS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tools/*)
foreach(dir ${INSTALL_TOOL_DIRS})
  get_filename_component(tool ${dir} NAME)
  if(TARGET ${tool} AND EXISTS ${DESKTOP_DIR}/man/${tool}.6)
    install(TARGETS ${tool} RUNTIME DESTINATION ${VEXORB_INSTALL_BINDIR})
    install(FILES ${VEXORB_DESKTOP_OUT}/man/${tool}.6 DESTINATION ${VEXORB_INSTALL_MANDIR}/man6)
  endif()
endforeach()

install(FILES ${VEXORB_DESKTOP_OUT}/man/vexorb.6 DESTINATION ${VEXORB_INSTALL_MANDIR}/man6)
install(FILES ${DESKTOP_DIR}/net.dudev.vexorb.desktop DESTINATION share/applications)
install(FILES ${VEXORB_DESKTOP_OUT}/net.dudev.vexorb.metainfo.xml DESTINATION share/metainfo)
foreach(size ${VEXORB_ICON_SIZES})
  install(FILES ${VEXORB_ICON_DIR}/${size}x${size}/vexorb.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/levels.md
        DESTINATION ${VEXORB_INSTALL_DOCDIR})
