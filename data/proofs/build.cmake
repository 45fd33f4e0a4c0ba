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

include(${CMAKE_SOURCE_DIR}/cmake/record_replays.cmake)
set(PROOF_REPLAYS "")
foreach(script ${PROOF_SCRIPTS})
  get_filename_component(name ${script} NAME)
  string(REGEX REPLACE "\\.txt$" "" proof ${name})
  set(replay ${GAME_DIR}/proofs/${proof}.rpl)
  record_replay(${script} ${replay} proofs/${proof}.rpl)
  list(APPEND PROOF_REPLAYS ${replay})
endforeach()

game_data_rule(
  OUTPUT ${GAME_DIR}/proofs/par.txt
  COMMAND $<TARGET_FILE:vexorb-demo> par ${GAME_DIR}/proofs/par.txt ${PROOF_REPLAYS}
  DEPENDS vexorb-demo ${PROOF_REPLAYS}
  COMMENT "Listing the par times in proofs/par.txt"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${PROOF_REPLAYS} ${GAME_DIR}/proofs/par.txt)

# The fingerprints of each proof's play, as for the demos.
file(GLOB PROOF_FINGERPRINTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.fingerprints)
foreach(prints ${PROOF_FINGERPRINTS})
  get_filename_component(name ${prints} NAME)
  configure_file(${prints} ${GAME_DIR}/proofs/${name} COPYONLY)
endforeach()

# Makes the fingerprints of every demo and proof again, into data/.
set(FINGERPRINT_COMMANDS "")
set(FINGERPRINT_REPLAYS "")
foreach(replay ${GAME_DATA_OUTPUTS})
  if(replay MATCHES "/(demos|proofs)/([^/]+)\\.rpl$")
    list(APPEND FINGERPRINT_REPLAYS ${replay})
    list(APPEND FINGERPRINT_COMMANDS COMMAND $<TARGET_FILE:vexorb-replay> fingerprint ${replay}
         ${CMAKE_SOURCE_DIR}/data/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.fingerprints --game ${GAME_DIR})
  endif()
endforeach()
add_custom_target(fingerprints ${FINGERPRINT_COMMANDS} DEPENDS ${FINGERPRINT_REPLAYS}
                  COMMENT "Fingerprinting every demo and proof into data/demos and data/proofs" VERBATIM)
