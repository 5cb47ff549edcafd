# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# How many jobs a build runs at once (sourced by every script that builds):
# ARRAY_EXERCISE_JOBS, a whole number from 1 up, or as many as there are processors. Exported
# under CMake's own name too, so that every `cmake --build` these scripts and the scripts they
# call run takes it; scripts/package hands it to dpkg-buildpackage as debhelper's parallel=N.
jobs=${ARRAY_EXERCISE_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "${0##*/}: ARRAY_EXERCISE_JOBS is \"$jobs\": it must be a whole number from 1 up" >&2
  exit 2
fi
export ARRAY_EXERCISE_JOBS=$jobs CMAKE_BUILD_PARALLEL_LEVEL=$jobs
