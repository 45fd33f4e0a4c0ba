# SPDX-License-Identifier: GPL-3.0-or-later
# The five pieces of music, each synthesised from its score by vexorb-music
# at its loudness in the mix plan (data/sound/mix.txt), and the table of
# which level plays which. The mix check of all sounds and pieces is in
# data/sound/build.cmake, which comes after this file.
set(MUSIC_NAMES title outer mines works heart)
set(MUSIC_FILES "")
file(MAKE_DIRECTORY ${GAME_DIR}/music)
foreach(piece ${MUSIC_NAMES})
  set(music_score ${CMAKE_CURRENT_LIST_DIR}/${piece}.score)
  set(music_ogg ${GAME_DIR}/music/${piece}.ogg)
  game_data_rule(OUTPUT ${music_ogg}
    COMMAND $<TARGET_FILE:vexorb-music> render ${music_score} ${music_ogg}
            --plan ${CMAKE_SOURCE_DIR}/data/sound/mix.txt
    DEPENDS vexorb-music ${music_score} ${CMAKE_SOURCE_DIR}/data/sound/mix.txt
    COMMENT "Synthesising music/${piece}.ogg"
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${music_ogg})
  list(APPEND MUSIC_FILES ${music_ogg})
endforeach()

set(music_table ${GAME_DIR}/music/pieces.txt)
game_data_rule(OUTPUT ${music_table}
  COMMAND $<TARGET_FILE:vexorb-music> table ${CMAKE_CURRENT_LIST_DIR}/pieces.txt
          ${CMAKE_SOURCE_DIR}/data/art/terrain.txt ${music_table}
  DEPENDS vexorb-music ${CMAKE_CURRENT_LIST_DIR}/pieces.txt ${CMAKE_SOURCE_DIR}/data/art/terrain.txt
  COMMENT "Writing music/pieces.txt"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${music_table})
