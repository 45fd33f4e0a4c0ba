# SPDX-License-Identifier: GPL-3.0-or-later
# The goals table the game reads, maps/goals.txt: the shipped packs' titles
# (titles.txt here) and the par time of every level and ship, made from the
# pack sources' own "par" notes and the proofs' wins (proofs/par.txt) plus a
# quarter, rounded up to the second. Installed and linked with the maps.
file(GLOB GOALS_PACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/packs/*.txt)
list(SORT GOALS_PACK_SOURCES)
game_data_rule(
  OUTPUT ${GAME_DIR}/maps/goals.txt
  COMMAND $<TARGET_FILE:vexorb-goals> ${GAME_DIR}/maps/goals.txt
          --titles ${CMAKE_CURRENT_LIST_DIR}/titles.txt --wins ${GAME_DIR}/proofs/par.txt
          ${GOALS_PACK_SOURCES}
  DEPENDS vexorb-goals ${CMAKE_CURRENT_LIST_DIR}/titles.txt ${GAME_DIR}/proofs/par.txt ${GOALS_PACK_SOURCES}
  COMMENT "Listing the packs' titles and par times in maps/goals.txt"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${GAME_DIR}/maps/goals.txt)
