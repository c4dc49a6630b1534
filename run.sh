#!/usr/bin/env bash
# Builds Zelvora (Release) and starts it from its build folder, where its help
# pages lie; arguments go to the program (relative paths as seen from the
# folder run.sh was called in).
set -euo pipefail
caller="$(pwd)"
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zelvora
args=()
for arg in "$@"; do
  if [[ "$arg" != /* && -e "$caller/$arg" ]]; then args+=("$caller/$arg"); else args+=("$arg"); fi
done
cd build/release
exec ./zelvora "${args[@]}"
