#!/usr/bin/env bash
# Builds the libraries and tests with the toolchains CI does not use and runs
# the suite with each: clang (with the fuzz targets), GCC at -O0, GCC with
# ThreadSanitizer, and the suite once pinned to one core. Not part of CI,
# whose time goes to the tests; run it before landing a change to the vector
# dispatch or to threading code. Slow on a small machine, but it gets there.
#
#   scripts/check-toolchains.sh [step...]    steps: clang debug tsan onecore
#
# With no step named, all four run in that order (onecore runs the clang
# build's suite, and builds it when clang did not run). Each step writes its
# log to build/toolchains/<step>.log; a summary closes the run, and the exit
# status is 1 when a step failed. ZV_JOBS sets how many compilers and tests
# run at once (all cores by default).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/setup.sh clang util-linux
# The fuzzers' runtime comes in a package named after clang's version.
./scripts/setup.sh "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(clang debug tsan onecore)
for s in "${steps[@]}"; do
  case "$s" in
    clang | debug | tsan | onecore) ;;
    *) echo "unknown step: $s (clang, debug, tsan, onecore)" >&2; exit 2 ;;
  esac
done

jobs=${ZV_JOBS:-$(nproc)}
logs=build/toolchains
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

results=()
failed=0
note() { results+=("$(printf '%-8s %-6s %s' "$1" "$2" "$3")"); [ "$2" = passed ] || failed=1; }

# configure <folder> <cmake options...>, then build everything there.
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DBUILD_TESTING=ON -DZV_BUILD_BENCH=OFF "${launcher[@]}" "$@" &&
    cmake --build "$dir" -j "$jobs"
}

# The suite in a build folder; extra words go before ctest (taskset, setarch).
suite() {
  local dir=$1
  shift
  (cd "$dir" && "$@" ctest -j "$jobs" --output-on-failure)
}

# The failing tests' names from a ctest log, on one line.
failures() {
  sed -n '/The following tests FAILED/,$p' "$1" | grep -E '^\s+[0-9]+ - ' | sed -E 's/^\s+[0-9]+ - //; s/ \(.*//' |
    head -20 | tr '\n' ' '
}

# run <step> <what> <command...>: runs the command into the step's log.
run() {
  local step=$1 what=$2
  shift 2
  local log=$logs/$step.log start=$SECONDS
  echo "== $step: $what (log: $log)"
  if "$@" >>"$log" 2>&1; then
    echo "   done in $((SECONDS - start)) s"
    return 0
  fi
  echo "   FAILED after $((SECONDS - start)) s"
  return 1
}

clang_built=0
step_clang() {
  : >"$logs/clang.log"
  if ! run clang "build (tests and fuzz targets)" build build/clang -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZV_BUILD_FUZZ=ON; then
    note clang failed "build: see $logs/clang.log"
    return
  fi
  clang_built=1
  # Vector values handed between code built for different CPUs are wrong
  # values: clang's warnings on the calling convention must not come back.
  if grep -q "changes the ABI" "$logs/clang.log"; then
    note clang failed "warnings on the vector calling convention: see $logs/clang.log"
    return
  fi
  # Seeded with the damaged-file fixtures; what the runs find goes to a
  # corpus folder of their own.
  local corpus seeds=tests/fixtures/damaged
  corpus=$(mktemp -d)
  if ! run clang "fuzz targets, a short run each" bash -c \
    "build/clang/fuzz/fuzz_codec_load -runs=2000 -max_len=8192 $corpus $seeds && build/clang/fuzz/fuzz_bmp_reader -runs=2000 -max_len=8192 $corpus $seeds"; then
    rm -rf "$corpus"
    note clang failed "fuzz targets: see $logs/clang.log"
    return
  fi
  rm -rf "$corpus"
  if run clang "suite" suite build/clang; then
    note clang passed "build, fuzz targets, suite"
  else
    note clang failed "suite: $(failures "$logs/clang.log")"
  fi
}

step_debug() {
  : >"$logs/debug.log"
  if ! run debug "build (GCC, -O0)" build build/debug -DCMAKE_BUILD_TYPE=Debug; then
    note debug failed "build: see $logs/debug.log"
    return
  fi
  if run debug "suite" suite build/debug; then
    note debug passed "build, suite"
  else
    note debug failed "suite: $(failures "$logs/debug.log")"
  fi
}

step_tsan() {
  : >"$logs/tsan.log"
  if ! run tsan "build (GCC, ThreadSanitizer)" build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=thread; then
    note tsan failed "build: see $logs/tsan.log"
    return
  fi
  # A report fails the test that made it (exit code 66 at its end). Qt,
  # fontconfig and D-Bus are built without the sanitizer: it cannot see
  # their locks, so what they free or copy through its interceptors is left
  # out (ignore_noninstrumented_modules; every access of this program's own
  # code is still checked), and the races left inside them are suppressed,
  # each line of the file saying why. Kernels that place memory where
  # ThreadSanitizer does not expect it are kept from doing so by turning
  # address randomisation off for the tests.
  export TSAN_OPTIONS="suppressions=$root/scripts/tsan-suppressions.txt ignore_noninstrumented_modules=1 second_deadlock_stack=1"
  local wrap=()
  setarch "$(uname -m)" -R true 2>/dev/null && wrap=(setarch "$(uname -m)" -R)
  if run tsan "suite" suite build/tsan "${wrap[@]}"; then
    note tsan passed "build, suite"
  else
    note tsan failed "suite: $(failures "$logs/tsan.log")"
  fi
  unset TSAN_OPTIONS
}

# The routines split their work by the cores this process may use: on one,
# every path that runs without helper threads.
step_onecore() {
  : >"$logs/onecore.log"
  if [ $clang_built -eq 0 ] && ! run onecore "build (clang)" build build/clang -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZV_BUILD_FUZZ=ON; then
    note onecore failed "build: see $logs/onecore.log"
    return
  fi
  local cpu
  cpu=$(taskset -cp $$ | sed -E 's/.*: *//; s/[-,].*//')
  if run onecore "suite pinned to CPU $cpu" suite build/clang taskset -c "$cpu"; then
    note onecore passed "suite on CPU $cpu alone"
  else
    note onecore failed "suite: $(failures "$logs/onecore.log")"
  fi
}

for s in "${steps[@]}"; do "step_$s"; done

echo
echo "Summary:"
for line in "${results[@]}"; do echo "  $line"; done
exit $failed
