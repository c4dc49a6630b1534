#!/usr/bin/env bash
# Builds Zelvora (Release) and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zelvora
exec ./build/release/zelvora "$@"
