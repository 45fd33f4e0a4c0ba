# SPDX-License-Identifier: GPL-3.0-or-later
# Recording demo scripts into replays with vexorb-demo, for the title menu's
# demos and the levels' proofs alike. A recording depends on its script, on
# every map and pack the level data build makes, and on both tile sheets
# (the mask decides every collision).
include_guard(GLOBAL)

set(RECORDING_LEVEL_DATA ${GAME_DIR}/graphics/tiles.pcx ${GAME_DIR}/graphics/tiles-mask.pcx)
file(GLOB recording_level_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/maps/*.lvl)
foreach(source ${recording_level_sources})
  get_filename_component(level ${source} NAME_WE)
  list(APPEND RECORDING_LEVEL_DATA ${GAME_DIR}/maps/${level}.map)
endforeach()
file(GLOB recording_pack_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/packs/*.txt)
foreach(source ${recording_pack_sources})
  get_filename_component(pack ${source} NAME_WE)
  list(APPEND RECORDING_LEVEL_DATA ${GAME_DIR}/maps/${pack}.lp)
endforeach()

# Records script into replay (a path below GAME_DIR, shown as `shown`).
function(record_replay script replay shown)
  game_data_rule(
    OUTPUT ${replay}
    COMMAND $<TARGET_FILE:vexorb-demo> record ${script} ${replay} --game ${GAME_DIR}
    DEPENDS vexorb-demo ${script} ${RECORDING_LEVEL_DATA}
    COMMENT "Recording ${shown}"
    VERBATIM)
endfunction()
