# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installation puts the game, below CMAKE_INSTALL_PREFIX (/usr/local
# by default, /usr for the Debian package). The game finds its read-only data
# from its own folder through the relative path between the two, so an
# installation (or a DESTDIR copy of one) works under any prefix.
set(VEXORB_INSTALL_BINDIR games CACHE STRING "Folder of the game and its tools, below the prefix")
set(VEXORB_INSTALL_DATADIR share/games/vexorb CACHE STRING "Folder of the read-only game data, below the prefix")
set(VEXORB_INSTALL_MANDIR share/man CACHE STRING "Folder of the manual pages, below the prefix")
set(VEXORB_INSTALL_DOCDIR share/doc/vexorb CACHE STRING "Folder of the documentation, below the prefix")
file(RELATIVE_PATH VEXORB_DATA_FROM_BIN /prefix/${VEXORB_INSTALL_BINDIR} /prefix/${VEXORB_INSTALL_DATADIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/shell/data_dirs.cpp PROPERTIES
  COMPILE_DEFINITIONS VEXORB_DATA_FROM_BIN="${VEXORB_DATA_FROM_BIN}")
# The desktop icon, drawn afresh at each of these sizes by vexorb-icon.
set(VEXORB_ICON_SIZES 32 48 64 128 256)
set(VEXORB_ICON_DIR ${CMAKE_BINARY_DIR}/desktop/icons)
# The manual pages and the metainfo as configured with the version.
set(VEXORB_DESKTOP_OUT ${CMAKE_BINARY_DIR}/desktop)
