# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The shared cache outside the clone (sourced by the scripts that fill it), safe when several
# runs in several clones use it at once.
#
# Each entry is a folder with a lock file beside it (ENTRY.lock, kept for good). A run that
# makes an entry holds the lock exclusively; a run that uses one holds it shared until the run
# ends, so nobody removes an entry that is in use. An entry is whole when it has a .complete
# marker, which is written last: whatever a killed run left behind has none and is made afresh.
#
# The functions need `set -e`: the making command fails the whole script, and the lock goes
# with the script's exit.

cache=${ARRAY_EXERCISE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/array-exercise}
# What removes an entry: (sudo) for a script whose entries hold files that root made (a Debian
# system), empty for the others.
cache_as_root=()

# cache_entry ENTRY MAKE [--in-place]
#   Returns when ENTRY is whole, holding its lock shared for the rest of the script; makes it
#   first when it is not, by running MAKE FOLDER. Without --in-place, FOLDER is a fresh
#   temporary folder beside ENTRY, renamed to ENTRY once MAKE has succeeded. With --in-place
#   (for builds that remember the folder they were installed in), FOLDER is ENTRY itself,
#   emptied first.
cache_entry() {
  local entry=$1 make=$2 in_place=${3:-} fd folder
  mkdir -p "$(dirname "$entry")"
  exec {fd}>>"$entry.lock"
  while :; do
    flock -s "$fd"
    if [ -e "$entry/.complete" ]; then
      return 0
    fi
    # Going from shared to exclusive lets another run in between: whoever gets the lock first
    # makes the entry, the others find it whole.
    flock -x "$fd"
    if [ ! -e "$entry/.complete" ]; then
      # Nobody else can be making it now: what is here was left by a run that stopped midway.
      "${cache_as_root[@]}" rm -rf "$entry" "$entry".tmp.*
      if [ "$in_place" = --in-place ]; then
        mkdir "$entry"
        folder=$entry
      else
        folder=$(mktemp -d "$entry.tmp.XXXXXX")
      fi
      "$make" "$folder"
      # mktemp makes its folder for its owner alone; an entry is as readable as any other.
      chmod "$(printf '%o' $((0777 & ~$(umask))))" "$folder"
      touch "$folder/.complete"
      if [ "$folder" != "$entry" ]; then
        mv -T "$folder" "$entry"
      fi
    fi
    # Back to shared, and look again: the entry may have been pruned in between.
  done
}

# cache_hold ENTRY
#   Holds ENTRY's lock shared for the rest of the script, if ENTRY is whole; fails otherwise.
#   For an entry that another script made and printed.
cache_hold() {
  local entry=$1 fd
  exec {fd}>>"$entry.lock"
  flock -s "$fd"
  [ -e "$entry/.complete" ] || { exec {fd}>&-; return 1; }
}

# cache_gave_up ENTRY: says that ENTRY went each time between its making and its holding, and
#   exits 1. An entry goes only when another run, of other sources, makes its own and prunes
#   this one: a few tries settle any race, and more mean two clones of different sources are
#   taking turns at the cache.
cache_gave_up() {
  echo "${0##*/}: the cache entry $1 was removed by another run each time before this one" \
    "could use it, 5 times: two runs of different sources share the cache $cache; give each" \
    "its own (ARRAY_EXERCISE_CACHE=FOLDER)" >&2
  exit 1
}

# cache_prune KEEP PATTERN...
#   Removes the entries of the cache whose names match a PATTERN, except KEEP (a name), and
#   only those that no run is using or making.
cache_prune() {
  local keep=$1 pattern entry fd
  shift
  for pattern in "$@"; do
    for entry in "$cache"/$pattern; do
      case $entry in *.lock | *.tmp.*) continue ;; esac
      if [ ! -d "$entry" ] || [ "$(basename "$entry")" = "$keep" ]; then
        continue
      fi
      exec {fd}>>"$entry.lock"
      if flock -n -x "$fd"; then
        "${cache_as_root[@]}" rm -rf "$entry" "$entry".tmp.*
      fi
      exec {fd}>&-
    done
  done
}
