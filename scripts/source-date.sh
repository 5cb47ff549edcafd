# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts that make the files handed out (scripts/package, scripts/windows):
# everything they build carries the time of the last commit instead of the build's, as
# Debian's builds do (the SOURCE_DATE_EPOCH convention). A time given by the caller stands;
# outside a Git clone there is none, and the build's own time is used.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null); then
    export SOURCE_DATE_EPOCH
  else
    unset SOURCE_DATE_EPOCH
  fi
fi
