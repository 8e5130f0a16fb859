#!/usr/bin/env bash
# Installs the Development component of a build into a scratch prefix and
# compares the installed tree with the committed manifest (in the form of
# sdk/list-installed). Then checks that no installed text
# file (headers, CMake package, pkg-config modules) names the build
# machine's folders, so the tree works wherever it is put.
#   check_installed_files.sh BUILD_DIR LIBDIR MANIFEST
set -euo pipefail
build=$1 libdir=$2 manifest=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --component Development --prefix "$prefix" >/dev/null

"$root/sdk/list-installed" "$prefix" "$libdir" >"$work/installed"
if ! diff -u --label "$manifest" --label installed "$manifest" "$work/installed" >&2; then
  echo "The installed tree is not the one of $manifest." >&2
  echo "If the change is meant, run scripts/update-sdk-baseline and commit the manifest." >&2
  exit 1
fi

status=0
for folder in "$root" "$(cd "$build" && pwd)" "$prefix"; do
  if grep -rIl --fixed-strings -- "$folder" "$prefix" >"$work/named"; then
    echo "Installed files that name $folder:" >&2
    sed "s|^$prefix/|  |" "$work/named" >&2
    status=1
  fi
done
if [ "$status" -eq 0 ]; then
  echo "$(wc -l <"$manifest") files installed, as listed, none naming the build's folders" >&2
fi
exit "$status"
