# SPDX-License-Identifier: GPL-3.0-or-later
# The title menu's demos: each data/demos/demoN.txt is a demo script (the
# level, the ship and the keys of every step) that vexorb-demo flies with
# the built maps, pack and tile sheets and records into demos/demoN.rpl, so
# the demos always match the shipped levels. The demoN.route next to each
# script is the route the autopilot flew to find its keys
# ("vexorb-demo search demoN.route demoN.txt --game build/game").
file(GLOB DEMO_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/demo*.txt)

include(${CMAKE_SOURCE_DIR}/cmake/record_replays.cmake)
foreach(script ${DEMO_SCRIPTS})
  get_filename_component(demo ${script} NAME_WE)
  set(replay ${GAME_DIR}/demos/${demo}.rpl)
  record_replay(${script} ${replay} demos/${demo}.rpl)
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
