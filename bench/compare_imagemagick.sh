#!/usr/bin/env bash
# Times our effect routines against ImageMagick's nearest operations on the
# same 4000 × 3000 photo-like picture, in one run, and prints the ratios
# (ImageMagick's time / ours: above 1 means ours is faster).
#
#   bench/compare_imagemagick.sh [filter]   # filter: a grep pattern on the labels
#
# Installs Debian's imagemagick when it is missing; builds zv_bench as
# ./test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
filter="${1:-.}"

if ! dpkg-query -W -f='${Status}' imagemagick 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick >/dev/null
fi
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DZV_BUILD_BENCH=ON >/dev/null
cmake --build build/test --target zv_bench >/dev/null
bench=build/test/bench/zv_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-photo "$work/photo.ppm"
# ImageMagick reads the picture once from its own cache format, so that
# decoding the PPM is not counted against it.
convert "$work/photo.ppm" "$work/photo.mpc"

# Milliseconds of one run of a benchmark (its median over 3 repetitions).
ours_ms() {
  "$bench" --benchmark_filter="^$1\$" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys
d=json.load(sys.stdin)["benchmarks"]
m=[b for b in d if b.get("aggregate_name")=="median"] or d
b=m[0]; f={"ns":1e-6,"us":1e-3,"ms":1.0,"s":1e3}[b["time_unit"]]
print("%.1f" % (b["real_time"]*f))'
}
# Milliseconds of ImageMagick's operation (the best of 3 runs).
theirs_ms() {
  python3 - "$work/photo.mpc" "$@" <<'PY'
import subprocess, sys, time
src, args = sys.argv[1], sys.argv[2:]
best = None
for _ in range(3):
    t = time.perf_counter()
    subprocess.run(["convert", src, *args, "null:"], check=True)
    d = (time.perf_counter() - t) * 1000
    best = d if best is None else min(best, d)
print("%.1f" % best)
PY
}
compare() {
  local label="$1" ours="$2"; shift 2
  echo "$label" | grep -q -- "$filter" || return 0
  local a b
  a=$(ours_ms "$ours")
  b=$(theirs_ms "$@")
  printf '%-40s %10s %10s %8s\n' "$label" "$a" "$b" "$(python3 -c "print('%.1f' % ($b / $a))")"
}

printf '%-40s %10s %10s %8s\n' "operation" "ours ms" "IM ms" "ratio"
# ---- tone, colour and print effects ----
compare "Gaussian blur sigma 3" "BM_GaussianBlur3/real_time" -blur 0x3
compare "Gaussian blur sigma 10" "BM_GaussianBlur10/real_time" -blur 0x10
compare "brightness max, disc radius 10" "BM_BrightnessMaxFilter/real_time" -morphology Dilate Disk:10
compare "brightness max, disc radius 20" "BM_BrightnessMaxFilter20/0/real_time" -morphology Dilate Disk:20
compare "brightness min, disc radius 20" "BM_BrightnessMinFilter20/0/real_time" -morphology Erode Disk:20
compare "error diffusion, mono" "BM_ErrorDiffusionMono/real_time" -colorspace Gray -dither FloydSteinberg -colors 2
compare "error diffusion, per channel" "BM_ErrorDiffusionColor/real_time" -dither FloydSteinberg -posterize 2
compare "posterize 4" "BM_Posterize/real_time" -posterize 4
compare "hue, saturation, brightness" "BM_ChangeHSB/real_time" -modulate 110,120,90
compare "median 3x3" BM_RemoveNoiseMedian/real_time -statistic Median 3x3
compare "two-colour filter (luma to two colours)" BM_TwoColorFilter/real_time -colorspace Gray +level-colors blue,white
compare "whole-surface colour noise" BM_NoiseFullColor/real_time -attenuate 0.4 +noise Uniform
compare "reduced image 1/10, back to full size" BM_ReducedImageTranslucent/real_time -scale 10% -scale 1000%

# ---- cell effects I ----
compare "rank filter median 15x15" "TimeCell/RankFilterR7" -statistic Median 15x15
compare "painting r3 (rank 24) vs -paint 3" "TimeCell/RankFilterR3" -paint 3
compare "painting r7 (median) vs -paint 7" "TimeCell/RankFilterR7" -paint 7

# ---- cell effects II ----
compare "oil painting r5 / -paint 5" "BM_ArtOilPaintRadius5/real_time" -paint 5
compare "uniform spray 10 / -spread 5" "BM_SprayUniform/real_time" -spread 5

