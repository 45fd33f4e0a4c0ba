# SPDX-License-Identifier: GPL-3.0-or-later
# The nine sounds, each synthesised from its recipe by vexorb-sound.
set(SOUND_NAMES start shipshot shot switch takeball explosion enemyhit thrust fuel)
foreach(sound_name ${SOUND_NAMES})
  set(sound_recipe ${CMAKE_CURRENT_LIST_DIR}/${sound_name}.recipe)
  set(sound_wav ${GAME_DIR}/sound/${sound_name}.wav)
  add_custom_command(OUTPUT ${sound_wav}
    COMMAND $<TARGET_FILE:vexorb-sound> ${sound_recipe} ${sound_wav}
    DEPENDS vexorb-sound ${sound_recipe}
    COMMENT "Synthesising sound/${sound_name}.wav"
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${sound_wav})
endforeach()
