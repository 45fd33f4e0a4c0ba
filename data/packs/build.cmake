# The default level pack: its plain text is scrambled by the pack tool into
# maps/vexorb.lp, and the map files it names are copied next to it.
set(PACK_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packs)
set(MAP_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/maps)

add_custom_command(
  OUTPUT ${GAME_DIR}/maps/vexorb.lp
  COMMAND $<TARGET_FILE:vexorb-pack> encode ${PACK_SOURCE_DIR}/vexorb.txt ${GAME_DIR}/maps/vexorb.lp
  DEPENDS vexorb-pack ${PACK_SOURCE_DIR}/vexorb.txt
  COMMENT "Scrambling the default level pack"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${GAME_DIR}/maps/vexorb.lp)

file(GLOB PLACEHOLDER_MAPS CONFIGURE_DEPENDS ${MAP_SOURCE_DIR}/placeholder*.map)
foreach(map ${PLACEHOLDER_MAPS})
  get_filename_component(map_name ${map} NAME)
  add_custom_command(
    OUTPUT ${GAME_DIR}/maps/${map_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${map} ${GAME_DIR}/maps/${map_name}
    DEPENDS ${map}
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${GAME_DIR}/maps/${map_name})
endforeach()
