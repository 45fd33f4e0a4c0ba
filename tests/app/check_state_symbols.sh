#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every writable variable of the game's library (its .data and .bss, with
# their relocated kinds, read from the symbol table) must be listed in
# state_symbols.txt: a struct that reset_all_state puts back, or a cache or
# resource named with its reason. A new global that the reset does not know
# fails here, and so does a listed one that is gone. The sanitizer build's
# own markers (__odr_asan.*) are left out.
#   tests/app/check_state_symbols.sh LIBRARY
set -eu
lib=${1:?the game library (libvexorb_core.a)}
list="$(dirname "$0")/state_symbols.txt"
found=$(mktemp)
listed=$(mktemp)
trap 'rm -f "$found" "$listed"' EXIT
# AddressSanitizer adds an __odr_asan.NAME beside every global: not ours.
objdump -t -C "$lib" |
  sed -n 's/^[0-9a-f]* .\{7\} \(\.[A-Za-z0-9_.]*\)\t[0-9a-f]* \(.*\)$/\1\t\2/p' |
  grep -E '^\.(data|bss|tdata|tbss)' | grep -v -E '^\.data\.rel\.ro' |
  cut -f2 | sed 's/^\.hidden //' | grep -v -e '^guard variable for ' -e '^DW\.ref\.' -e '^__odr_asan' -e '^__asan' |
  grep -v '^\.' | sort -u > "$found"
sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$list" | sort -u > "$listed"
if [ ! -s "$found" ]; then
  echo "no symbols read from $lib" >&2
  exit 1
fi
unlisted=$(comm -23 "$found" "$listed")
stale=$(comm -13 "$found" "$listed")
[ -z "$unlisted" ] || printf '%s\n' "$unlisted" | sed "s|.*|$lib: writable variable '&' is in no struct that reset_all_state resets (list it in $list)|" >&2
[ -z "$stale" ] || printf '%s\n' "$stale" | sed "s|.*|$list: '&' is listed but is no variable of the library any more|" >&2
[ -z "$unlisted" ] && [ -z "$stale" ]
