#!/usr/bin/env bash
# Builds a setup folder: setup.exe beside SETUP.0 and the slice files.
#   make-setup-folder.sh MKSETUP SETUP_EXE OUT_DIR DESCRIPTION SLICES [--set NAME=VALUE]...
# With SLICES 2 the file data is cut in two slices of about equal size, so
# that a file's data runs on from SETUP.1 into SETUP.2 whatever the sizes
# of the built programs it carries.
set -euo pipefail
mksetup=$1 engine=$2 out=$3 description=$4 slices=$5
shift 5
rm -rf "$out" "$out.whole"
mkdir -p "$out.whole"
"$mksetup" "$description" --out-dir "$out.whole" "$@"
if [ "$slices" = 1 ]; then
  mv "$out.whole" "$out"
else
  [ "$slices" = 2 ] || { echo "make-setup-folder: SLICES is 1 or 2" >&2; exit 1; }
  # Each slice starts with a 12-byte head; the slack keeps the last file's
  # marker and bytes from spilling into a third slice.
  data=$(($(stat -c %s "$out.whole/SETUP.1") - 12))
  mkdir -p "$out"
  "$mksetup" "$description" --out-dir "$out" --max-slice $(((data + 1) / 2 + 12 + 16)) "$@"
  rm -rf "$out.whole"
  [ -f "$out/SETUP.2" ] && [ ! -e "$out/SETUP.3" ] ||
    { echo "make-setup-folder: the data is not in two slices: $(ls "$out")" >&2; exit 1; }
fi
cp "$engine" "$out/setup.exe"
