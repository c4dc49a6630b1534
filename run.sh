#!/usr/bin/env bash
# Builds Zelvora (Release) and starts it in the folder run.sh was called
# from, so that its file dialogs start there; the program finds its help
# pages beside itself in the build folder. Arguments go to the program.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")" && pwd)"
(
  cd "$source_dir"
  ./scripts/setup.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZV_BUILD_BENCH=OFF >/dev/null
  cmake --build build/release --target zelvora
)
exec "$source_dir/build/release/zelvora" "$@"
