# SPDX-License-Identifier: GPL-3.0-or-later
# Recorded wins of the shipped levels: each data/proofs/STEM.sN.txt is a demo
# script that wins the level of maps/STEM.map with ship N, naming the level by
# its map file inside the pack ("pack vexorb.lp STEM.map"). The build records
# each into proofs/STEM.sN.rpl and lists the par times (the frames of each
# win) in proofs/par.txt as "MAPFILE SHIP FRAMES". A ship that cannot win a
# level is declared in the pack source ("unwinnable-with N # reason").
# Scripts come from "vexorb-pilot fly PACK MAPFILE --ship N --game build/game
# --out data/proofs/STEM.sN.txt", or for a whole pack from "vexorb-pilot pack
# PACK --routes data/proofs --out data/proofs --game build/game" (a faster win
# already there is kept). The pilot reads the way from the map, switch
# strikes and fuel stops included; STEM.route (or STEM.sN.route) is a route
# for a flight the map's way does not win.
file(GLOB PROOF_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.s[0-2].txt)
list(SORT PROOF_SCRIPTS)
file(MAKE_DIRECTORY ${GAME_DIR}/proofs)

# A recording depends on every map, pack and both tile sheets, as the demos do.
set(PROOF_LEVEL_DATA ${GAME_DIR}/graphics/tiles.pcx ${GAME_DIR}/graphics/tiles-mask.pcx)
file(GLOB PROOF_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/maps/*.lvl)
foreach(source ${PROOF_LEVEL_SOURCES})
  get_filename_component(level ${source} NAME_WE)
  list(APPEND PROOF_LEVEL_DATA ${GAME_DIR}/maps/${level}.map)
endforeach()
file(GLOB PROOF_PACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/packs/*.txt)
foreach(source ${PROOF_PACK_SOURCES})
  get_filename_component(pack ${source} NAME_WE)
  list(APPEND PROOF_LEVEL_DATA ${GAME_DIR}/maps/${pack}.lp)
endforeach()

set(PROOF_REPLAYS "")
foreach(script ${PROOF_SCRIPTS})
  get_filename_component(name ${script} NAME)
  string(REGEX REPLACE "\\.txt$" "" proof ${name})
  set(replay ${GAME_DIR}/proofs/${proof}.rpl)
  add_custom_command(
    OUTPUT ${replay}
    COMMAND $<TARGET_FILE:vexorb-demo> record ${script} ${replay} --game ${GAME_DIR}
    DEPENDS vexorb-demo ${script} ${PROOF_LEVEL_DATA}
    COMMENT "Recording proofs/${proof}.rpl"
    VERBATIM)
  list(APPEND PROOF_REPLAYS ${replay})
endforeach()

add_custom_command(
  OUTPUT ${GAME_DIR}/proofs/par.txt
  COMMAND $<TARGET_FILE:vexorb-demo> par ${GAME_DIR}/proofs/par.txt ${PROOF_REPLAYS}
  DEPENDS vexorb-demo ${PROOF_REPLAYS}
  COMMENT "Listing the par times in proofs/par.txt"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${PROOF_REPLAYS} ${GAME_DIR}/proofs/par.txt)
