# SPDX-FileCopyrightText: 2027 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The tree's files and the archives made of them (sourced by the scripts that hand them out):
# one list and one way of packing, so that every archive holds the same files the same way.

# tree_files: the tree's files, relative and NUL-separated, as Git sees them, committed or
# not, without what .gitignore leaves out (and without files deleted but not yet committed);
# outside a Git clone, everything but the build folder. Run from the top of the tree.
tree_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done
  else
    find . -path ./build -prune -o -type f -print0
  fi
}

# reproducible_tar TAR-ARGUMENT...: an uncompressed tar on standard output, the same bytes
# whoever makes it and with whatever umask: names sorted, owner root, the modes as Git keeps
# them (644, or 755 where anyone may execute), the commit's time (SOURCE_DATE_EPOCH, from
# source-date.sh) for every file. The arguments say what goes in (-C, -T, names, --transform).
reproducible_tar() {
  tar --sort=name --owner=0 --group=0 --numeric-owner --mode='u=rwX,go=rX' \
    ${SOURCE_DATE_EPOCH:+--mtime=@$SOURCE_DATE_EPOCH} "$@" -cf -
}
