# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# How a script gets root for the steps that need it (sourced). As root, directly; otherwise
# through sudo when sudo may be used: without a password, or with one typed at a terminal.
# Otherwise the script stops, saying what needs root and what to run as root instead; it never
# leaves a password prompt that nobody can answer.

# need_root SCRIPT WHAT LINE
#   Sets the array as_root to () as root, or to (sudo); or prints "SCRIPT: WHAT needs root,
#   and …; as root run: LINE" and exits 1.
need_root() {
  local script=$1 what=$2 line=$3
  as_root=()
  [ "$(id -u)" -ne 0 ] || return 0
  if ! command -v sudo >/dev/null 2>&1; then
    echo "$script: $what needs root, and sudo is not here; as root run: $line" >&2
    exit 1
  fi
  if ! sudo -n true 2>/dev/null && { [ ! -t 0 ] || ! sudo -v; }; then
    echo "$script: $what needs root, and sudo may not be used here; as root run: $line" >&2
    exit 1
  fi
  as_root=(sudo)
}
