#!/usr/bin/env bash
# Compares the symbols a built shared library exports with its committed
# list; on a difference prints it (- for a symbol the list has and the
# library lacks, + for a new one) and how to accept it.
#   check_symbols.sh LIBRARY LIST
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
library=$1 list=$2
if ! diff -u --label "$list" --label "$library" "$list" <("$root/sdk/list-symbols" "$library") >&2; then
  echo "The exported symbols of $(basename "$library") are not those of $list." >&2
  echo "If the change of the interface is meant, run scripts/update-sdk-baseline and commit the lists." >&2
  exit 1
fi
echo "$(basename "$library"): $(wc -l <"$list") symbols, as listed" >&2
