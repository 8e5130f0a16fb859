#!/usr/bin/env bash
# Fails when a shared library exports anything that is no part of the
# public interface, whatever the build: the standard library's template
# instances and type information, the host's backends, the 2D context's
# caches and the linker's own marks. Prints each such symbol.
#   check_private_symbols.sh LIBRARY
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
library=$1
# A demangled name before its parameters: a template function's instance
# starts with its return type, so "std::" anywhere before "(" is one of the
# standard library's own.
private='^[^(]*(^|[ *&<])(std|__gnu_cxx)::'
private+='|^(typeinfo( name)? for|vtable for|VTT for|guard variable for) (std|__gnu_cxx)::'
private+='|(^|[ *&<])host::(gtk|headless)::'
private+='|(^|[ *&<])cg::[A-Za-z]*Cache'
private+='|^(_edata|_end|__bss_start)$'
if "$root/sdk/list-symbols" "$library" | grep -E "$private" >&2; then
  echo "$(basename "$library") exports the symbols above, which are no part of the public interface." >&2
  exit 1
fi
echo "$(basename "$library"): only the public interface is exported" >&2
