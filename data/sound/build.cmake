# The nine sounds, each synthesised from its recipe by vexorb-sound.
set(SOUND_NAMES start shipshot shot switch takeball explosion enemyhit thrust fuel)
foreach(name ${SOUND_NAMES})
  set(recipe ${CMAKE_CURRENT_LIST_DIR}/${name}.recipe)
  set(wav ${GAME_DIR}/sound/${name}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND $<TARGET_FILE:vexorb-sound> ${recipe} ${wav}
    DEPENDS vexorb-sound ${recipe}
    COMMENT "Synthesising sound/${name}.wav"
    VERBATIM)
  list(APPEND GAME_DATA_OUTPUTS ${wav})
endforeach()
