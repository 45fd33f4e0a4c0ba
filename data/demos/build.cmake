# SPDX-License-Identifier: GPL-3.0-or-later
# The title menu's demos: each data/demos/demoN.txt is a demo script (the
# level, the ship and the keys of every step) that vexorb-demo flies with
# the built maps, pack and tile sheets and records into demos/demoN.rpl, so
# the demos always match the shipped levels. The demoN.route next to each
# script is the route the autopilot flew to find its keys
# ("vexorb-demo search demoN.route demoN.txt --game build/game").
file(GLOB DEMO_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/demo*.txt)

# What a recording depends on besides its script: every map and pack the
# level data build makes, and both tile sheets (the mask decides every
# collision).
set(DEMO_LEVEL_DATA ${GAME_DIR}/graphics/tiles.pcx ${GAME_DIR}/graphics/tiles-mask.pcx)
file(GLOB DEMO_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/maps/*.lvl)
foreach(source ${DEMO_LEVEL_SOURCES})
  get_filename_component(level ${source} NAME_WE)
  list(APPEND DEMO_LEVEL_DATA ${GAME_DIR}/maps/${level}.map)
endforeach()
file(GLOB DEMO_PACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/packs/*.txt)
foreach(source ${DEMO_PACK_SOURCES})
  get_filename_component(pack ${source} NAME_WE)
  list(APPEND DEMO_LEVEL_DATA ${GAME_DIR}/maps/${pack}.lp)
endforeach()

foreach(script ${DEMO_SCRIPTS})
  get_filename_component(demo ${script} NAME_WE)
  set(replay ${GAME_DIR}/demos/${demo}.rpl)
  add_custom_command(
    OUTPUT ${replay}
    COMMAND $<TARGET_FILE:vexorb-demo> record ${script} ${replay} --game ${GAME_DIR}
    DEPENDS vexorb-demo ${script} ${DEMO_LEVEL_DATA}
    COMMENT "Recording demos/${demo}.rpl"
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${replay})
endforeach()

# The fingerprints of each demo's play (vexorb-replay fingerprint), which the
# golden check and `vexorb-replay verify` compare step by step; `make
# fingerprints` makes them again after a change that means to alter play.
file(GLOB DEMO_FINGERPRINTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.fingerprints)
foreach(prints ${DEMO_FINGERPRINTS})
  get_filename_component(name ${prints} NAME)
  configure_file(${prints} ${GAME_DIR}/demos/${name} COPYONLY)
endforeach()
