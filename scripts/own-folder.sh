# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# An output folder a script empties before it writes there (sourced): only one it made
# itself, or an empty one, never a folder of somebody else's.

# own_folder SCRIPT FOLDER: empties FOLDER (making it where it is missing) and marks it as
# SCRIPT's (FOLDER/.made-by-scripts-SCRIPT); refuses, saying why and exiting 1 with FOLDER as it
# was, when FOLDER is a file, or holds anything and has no such mark.
own_folder() {
  local script=$1 folder=$2 mark
  mark=$folder/.made-by-scripts-$script
  if [ -e "$folder" ] && [ ! -d "$folder" ]; then
    echo "$script: $folder is not a folder" >&2
    exit 1
  elif [ -d "$folder" ] && [ ! -e "$mark" ] && [ -n "$(ls -A "$folder")" ]; then
    echo "$script: $folder was not made by this script, and is not empty: leaving it as it" \
      "is (remove it yourself, or name another folder)" >&2
    exit 1
  fi
  rm -rf "$folder"
  mkdir -p "$folder"
  touch "$mark"
}
