# SPDX-License-Identifier: GPL-3.0-or-later
# The level packs: each data/packs/NAME.txt is the plain text of a pack. It
# is checked (codes the code entry can type, titles that fit, fuel a replay
# can store, every map built) and scrambled by vexorb-pack into maps/NAME.lp.
file(GLOB PACK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
file(GLOB PACK_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/maps/*.lvl)
set(PACK_MAPS "")
foreach(source ${PACK_LEVEL_SOURCES})
  get_filename_component(level ${source} NAME_WE)
  list(APPEND PACK_MAPS ${GAME_DIR}/maps/${level}.map)
endforeach()
foreach(source ${PACK_SOURCES})
  get_filename_component(pack ${source} NAME_WE)
  set(packed ${GAME_DIR}/maps/${pack}.lp)
  game_data_rule(
    OUTPUT ${packed}
    COMMAND $<TARGET_FILE:vexorb-map> check-pack ${source} --maps ${GAME_DIR}/maps
            --max-fuel 50
    COMMAND $<TARGET_FILE:vexorb-pack> encode ${source} ${packed}
    DEPENDS vexorb-map vexorb-pack ${source} ${PACK_MAPS}
    COMMENT "Checking and scrambling maps/${pack}.lp"
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${packed})
endforeach()
