# SPDX-License-Identifier: GPL-3.0-or-later
# The levels: each data/maps/NAME.lvl (a picture of the cave, see
# docs/levels.md) becomes maps/NAME.map. vexorb-map picks the rock pieces
# from the art's terrain vocabulary and checks with the collision sheet that
# the level can be played; a level that cannot fails the build.
set(LEVEL_TERRAIN ${CMAKE_SOURCE_DIR}/data/art/terrain.txt)
set(LEVEL_GRAPHICS ${GAME_DIR}/graphics)
file(GLOB LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.lvl)
set(LEVEL_PREVIEWS "")
foreach(source ${LEVEL_SOURCES})
  get_filename_component(level ${source} NAME_WE)
  set(map ${GAME_DIR}/maps/${level}.map)
  game_data_rule(
    OUTPUT ${map}
    COMMAND $<TARGET_FILE:vexorb-map> build ${source} ${map}
            --terrain ${LEVEL_TERRAIN} --mask ${LEVEL_GRAPHICS}/tiles-mask.pcx --quiet
    DEPENDS vexorb-map ${source} ${LEVEL_TERRAIN} ${LEVEL_GRAPHICS}/tiles-mask.pcx
    COMMENT "Building and checking maps/${level}.map"
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${map})

  # Every level is also drawn whole, as the game shows it, into
  # build/previews/ (a level that cannot be drawn fails the build too).
  set(preview ${CMAKE_BINARY_DIR}/previews/${level}.png)
  game_data_rule(
    OUTPUT ${preview}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/previews
    COMMAND $<TARGET_FILE:vexorb-map> render ${map} ${preview} --graphics ${LEVEL_GRAPHICS}
    DEPENDS vexorb-map ${map} ${LEVEL_GRAPHICS}/tiles.pcx ${LEVEL_GRAPHICS}/tiles-mask.pcx
    COMMENT "Drawing the preview of ${level}"
    VERBATIM)
  list(APPEND LEVEL_PREVIEWS ${preview})
endforeach()
# The build keeps quiet about warnings; "cmake --build build --target
# levels-check" (make levels-check) builds every level again with them.
set(LEVEL_CHECK_COMMANDS "")
foreach(source ${LEVEL_SOURCES})
  get_filename_component(level ${source} NAME_WE)
  list(APPEND LEVEL_CHECK_COMMANDS
       COMMAND $<TARGET_FILE:vexorb-map> build ${source} ${CMAKE_BINARY_DIR}/levels-check/${level}.map
               --terrain ${LEVEL_TERRAIN} --mask ${LEVEL_GRAPHICS}/tiles-mask.pcx)
endforeach()
add_custom_target(levels-check
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/levels-check
  ${LEVEL_CHECK_COMMANDS}
  VERBATIM)
add_dependencies(levels-check game_data vexorb-map)

# The previews belong to the one data target: a second target depending on
# the tile sheets would draw them twice at once in a parallel build.
list(APPEND GAME_DATA_OUTPUTS ${LEVEL_PREVIEWS})

# The half-size previews in docs/maps/ for the README: build on request with
# "cmake --build build --target level-docs" and commit the pictures.
set(LEVEL_DOC_NAMES first-light gun-gallery sealed-vault tank-yards bouncing-key turret-halls
    long-descent heart-of-the-deep training-bowl training-bend training-guard training-gate
    training-well outer-shutter mines-deep works-foundry heart-core challenge-pantry challenge-drop
    challenge-eye challenge-pairs challenge-colours challenge-hunt challenge-fall challenge-vault)
set(LEVEL_DOC_COMMANDS "")
foreach(level ${LEVEL_DOC_NAMES})
  list(APPEND LEVEL_DOC_COMMANDS
       COMMAND $<TARGET_FILE:vexorb-map> render ${GAME_DIR}/maps/${level}.map
               ${CMAKE_SOURCE_DIR}/docs/maps/${level}.png --graphics ${LEVEL_GRAPHICS} --half)
endforeach()
add_custom_target(level-docs
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/maps
  ${LEVEL_DOC_COMMANDS}
  DEPENDS game_data
  VERBATIM)

# The catch hint's pictures in docs/play/ for the README:
# "cmake --build build --target hint-docs".
add_custom_target(hint-docs
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/play
  COMMAND $<TARGET_FILE:vexorb-hint-docs> ${GAME_DIR} ${CMAKE_SOURCE_DIR}/docs/play
  DEPENDS game_data vexorb-hint-docs
  VERBATIM)
