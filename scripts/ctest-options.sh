# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The options that the scripts which run the suites hand on to ctest (sourced): those that
# choose and show tests, checked before anything is built, since ctest itself takes any word
# without a complaint.

# check_ctest_options USAGE OPTION...: returns when every OPTION is one of these, with its
# value where it takes one; otherwise prints what is wrong and USAGE, and exits 2.
check_ctest_options() {
  local usage=$1
  shift
  while [ $# -gt 0 ]; do
    case $1 in
      -L | --label-regex | -LE | --label-exclude | -R | --tests-regex | -E | --exclude-regex | \
        --repeat | --timeout)
        if [ $# -lt 2 ] || [ -z "$2" ]; then
          echo "${0##*/}: $1 needs a value" >&2
          echo "$usage" >&2
          exit 2
        fi
        shift ;;
      --output-on-failure | -V | --verbose | -VV | --extra-verbose | --rerun-failed | \
        --stop-on-failure | -N | --show-only) ;;
      *)
        echo "${0##*/}: unknown option: $1" >&2
        echo "$usage" >&2
        exit 2 ;;
    esac
    shift
  done
}
