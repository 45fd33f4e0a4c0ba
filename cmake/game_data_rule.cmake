# SPDX-License-Identifier: GPL-3.0-or-later
# One rule of the game's data, written as add_custom_command(OUTPUT ...).
# A build configured with -DVEXORB_DATA_FROM=FOLDER, a finished build of the
# same sources (the sanitizer build takes build/'s: make asan), copies each
# rule's outputs from there instead of running the tools: the data is the
# same byte for byte, its making is not done twice, and the tools' own tests
# still run in this build on their fixtures and the real sources.
include_guard(GLOBAL)
set(VEXORB_DATA_FROM "" CACHE PATH "A finished build of these sources whose game data is copied, not made again")

function(game_data_rule)
  if(NOT VEXORB_DATA_FROM)
    add_custom_command(${ARGN})
    return()
  endif()
  cmake_parse_arguments(RULE "VERBATIM" "COMMENT" "OUTPUT;COMMAND;DEPENDS" ${ARGN})
  set(sources "")
  set(names "")
  set(commands "")
  foreach(made ${RULE_OUTPUT})
    file(RELATIVE_PATH inside ${CMAKE_BINARY_DIR} ${made})
    list(APPEND sources ${VEXORB_DATA_FROM}/${inside})
    list(APPEND names ${inside})
    # (copy makes the folders it needs)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${VEXORB_DATA_FROM}/${inside} ${made})
  endforeach()
  string(REPLACE ";" " " names "${names}")
  add_custom_command(OUTPUT ${RULE_OUTPUT} ${commands} DEPENDS ${sources}
                     COMMENT "Taking ${names} from ${VEXORB_DATA_FROM}" VERBATIM)
endfunction()
