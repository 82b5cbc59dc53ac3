#!/usr/bin/env bash
# `make run` after `make test` has nothing to configure or build: the program has a build folder
# of its own (build/release), which make test builds and leaves as make run wants it.
#   RunAfterTestBuildsNothing.sh SOURCE_DIR
set -euo pipefail
src=$1
if [ ! -f "$src/build/release/CMakeCache.txt" ]; then
  echo "no build/release yet (make test builds it first)"
  exit 77
fi
# Sources edited since the last build are built first, as any build would: what is checked is
# that make run then neither configures again nor builds anything more.
cmake --build "$src/build/release" >/dev/null
out=$(make -C "$src" program 2>&1) || {
  echo "$out"
  exit 1
}
if grep -E "Configuring|Generating|Building|Linking|Embedding|Packing" <<<"$out"; then
  echo "make program did work again:"
  echo "$out"
  exit 1
fi
