# SPDX-License-Identifier: GPL-3.0-or-later
# The nine sounds, each synthesised from its recipe by vexorb-sound at its
# loudness in the mix plan (mix.txt).
set(SOUND_NAMES start shipshot shot switch takeball explosion enemyhit thrust fuel)
set(MIX_PLAN ${CMAKE_CURRENT_LIST_DIR}/mix.txt)
set(SOUND_FILES "")
foreach(sound_name ${SOUND_NAMES})
  set(sound_recipe ${CMAKE_CURRENT_LIST_DIR}/${sound_name}.recipe)
  set(sound_wav ${GAME_DIR}/sound/${sound_name}.wav)
  game_data_rule(OUTPUT ${sound_wav}
    COMMAND $<TARGET_FILE:vexorb-sound> ${sound_recipe} ${sound_wav} --plan ${MIX_PLAN}
    DEPENDS vexorb-sound ${sound_recipe} ${MIX_PLAN}
    COMMENT "Synthesising sound/${sound_name}.wav"
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${sound_wav})
  list(APPEND SOUND_FILES ${sound_wav})
endforeach()

# The mix check: every finished sound and piece (music from
# data/music/build.cmake) measured as the game will play it; the build
# fails when one lies more than 1.5 dB from its plan or clips.
set(MIX_REPORT ${CMAKE_BINARY_DIR}/mix-report.txt)
game_data_rule(OUTPUT ${MIX_REPORT}
  COMMAND $<TARGET_FILE:vexorb-music> check ${MIX_PLAN} ${MIX_REPORT} ${SOUND_FILES} ${MUSIC_FILES}
  DEPENDS vexorb-music ${MIX_PLAN} ${SOUND_FILES} ${MUSIC_FILES}
  COMMENT "Checking the mix against data/sound/mix.txt"
  VERBATIM)
list(APPEND GAME_DATA_OUTPUTS ${MIX_REPORT})

# Pictures of every sound and piece for docs/sound/: redrawn with
# "cmake --build build --target sound-docs", then committed.
set(SOUND_DOC_COMMANDS "")
foreach(made ${SOUND_FILES} ${MUSIC_FILES})
  get_filename_component(stem ${made} NAME_WE)
  list(APPEND SOUND_DOC_COMMANDS
       COMMAND $<TARGET_FILE:vexorb-music> picture ${made} ${CMAKE_SOURCE_DIR}/docs/sound/${stem}-wave.png
               ${CMAKE_SOURCE_DIR}/docs/sound/${stem}-spectrum.png)
endforeach()
add_custom_target(sound-docs
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/sound
  ${SOUND_DOC_COMMANDS}
  DEPENDS game_data
  VERBATIM)
