#!/usr/bin/env bash
# Times our routines against the nearest operations of libvips, G'MIC and
# ImageMagick on the same 4000 × 3000 photo-like picture (the benchmarks'
# own), all on every core, and prints a table of medians and ratios (the
# peer's time / ours: above 1 means ours is faster).
#
#   bench/compare_peers.sh [--before OTHER_ZV_BENCH] [FILTER]
#
# FILTER is a Python regular expression on the labels. --before adds the
# times of another zv_bench (for instance one built from an older commit
# with this tree's bench/all_cores_bench.cpp copied in) and the speed-up.
#
# Each peer is timed on its computation alone as far as the tool allows:
# G'MIC by its own clock (tic / toc around the operation), libvips and
# ImageMagick as the run with the operation less a run that only loads the
# picture from the tool's fastest format and writes it (libvips to a .v
# file, ImageMagick to null:). Ours is the benchmark's time of the routine.
# The contenders take turns operation by operation, three rounds; the table
# gives each one's median. Not part of CI: it installs Debian's imagemagick,
# libvips-tools and gmic when they are missing and builds zv_bench as
# ./test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

before=""
if [ "${1:-}" = "--before" ]; then
  before="$(realpath "$2")"
  shift 2
fi
filter="${1:-.}"

missing=()
for p in imagemagick libvips-tools gmic; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DZV_BUILD_BENCH=ON >/dev/null
cmake --build build/test --target zv_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench=build/test/bench/zv_bench
"$bench" --write-photo "$work/photo.ppm"

python3 - "$work" "$(realpath "$bench")" "$before" "$filter" <<'PY'
import json, os, re, shutil, statistics, subprocess, sys, time

work, ours, before, label_filter = sys.argv[1:5]
os.chdir(work)
# ImageMagick by its own program name: `convert` on the PATH may be another.
magick = shutil.which("convert-im6.q16") or "/usr/bin/convert"
run = lambda args: subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

# Each tool's fastest format to start from.
run(["vips", "copy", "photo.ppm", "photo.v"])
run([magick, "photo.ppm", "photo.mpc"])
run(["gmic", "-v", "-1", "photo.ppm", "-o", "photo.cimg"])
for name, n in (("box3", 3), ("box11", 11)):
    with open(name + ".mat", "w") as f:
        f.write("%d %d %d 0\n" % (n, n, n * n))
        for _ in range(n):
            f.write(" ".join(["1"] * n) + "\n")

def seconds(args):
    t = time.perf_counter()
    run(args)
    return time.perf_counter() - t

def vips_ms(op):
    full = seconds(["vips", op[0], "photo.v", "out.v", *op[1:]])
    base = seconds(["vips", "copy", "photo.v", "out.v"])
    return max(full - base, 0.0) * 1000

def magick_ms(op):
    full = seconds([magick, "photo.mpc", *op, "null:"])
    base = seconds([magick, "photo.mpc", "null:"])
    return max(full - base, 0.0) * 1000

def gmic_ms(op):
    out = run(["gmic", "-v", "-1", "photo.cimg", "-tic", *op.split(), "-toc", "-rm"]).stderr
    return float(re.findall(r"Elapsed time: ([0-9.]+) s", out)[-1]) * 1000

def bench_ms(binary, name):
    if not binary:
        return None
    res = subprocess.run([binary, "--benchmark_filter=^%s$" % re.escape(name), "--benchmark_format=json",
                          "--benchmark_min_time=0.2"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    found = json.loads(res.stdout or "{}").get("benchmarks", [])
    if not found:
        return None
    b = found[0]
    if b.get("error_occurred"):
        return None
    return b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]

# libvips's Gaussian blur in floating point over the same taps as
# ours, −3σ .. 3σ (its default works in integers over fewer taps): the
# smallest amplitude kept lies just under exp(−9 / 2) = 0.01111.
GAUSS_FLOAT = lambda sigma: ("gaussblur", str(sigma), "--precision", "float", "--min-ampl", "0.011")

# label, our benchmark, libvips (operation, arguments), G'MIC, ImageMagick
# and, for the Gaussian blur, libvips in floats
ops = [
    ("box 3×3", "BM_ConvolveBox3/cores:0/real_time", ("conv", "box3.mat"), "3,3,1,1,1 -convolve[0] [1] -rm[1]",
     ["-define", "convolve:scale=!", "-morphology", "Convolve", "Square:1"]),
    ("box 11×11", "BM_ConvolveBox11/cores:0/real_time", ("conv", "box11.mat"), "11,11,1,1,1 -convolve[0] [1] -rm[1]",
     ["-define", "convolve:scale=!", "-morphology", "Convolve", "Square:5"]),
    ("rotate 90", "BM_Rotate90/cores:0/real_time", ("rot", "d90"), "-rotate 90", ["-rotate", "90"]),
    ("rotate 180", "BM_Rotate180/cores:0/real_time", ("rot", "d180"), "-rotate 180", ["-rotate", "180"]),
    ("rotate 270", "BM_Rotate270/cores:0/real_time", ("rot", "d270"), "-rotate 270", ["-rotate", "270"]),
    ("flip horizontal", "BM_FlipHorizontal/cores:0/real_time", ("flip", "horizontal"), "-mirror x", ["-flop"]),
    ("flip vertical", "BM_FlipVertical/cores:0/real_time", ("flip", "vertical"), "-mirror y", ["-flip"]),
    ("resize ×1.5 bilinear", "BM_ResizeBilinearUp15/cores:0/real_time", ("resize", "1.5", "--kernel", "linear"),
     "-resize 150%,150%,1,3,3", ["-filter", "Triangle", "-resize", "150%"]),
    ("resize ×0.5 bilinear", "BM_ResizeBilinearDown05/cores:0/real_time", ("resize", "0.5", "--kernel", "linear"),
     "-resize 50%,50%,1,3,3", ["-filter", "Triangle", "-resize", "50%"]),
    ("Gaussian σ3", "BM_GaussianSigma3/cores:0/real_time", ("gaussblur", "3"), "-blur 3", ["-blur", "0x3"],
     GAUSS_FLOAT(3)),
    ("Gaussian σ10", "BM_GaussianSigma10/cores:0/real_time", ("gaussblur", "10"), "-blur 10", ["-blur", "0x10"],
     GAUSS_FLOAT(10)),
] + [
    # The blur held to the narrower vector levels, as a CPU without the
    # wider ones runs it; a level this CPU lacks shows no time.
    ("Gaussian σ%d held to %s" % (sigma, name), "BM_GaussianHeld/cores:0/sigma:%d/level:%d/real_time" % (sigma, level),
     ("gaussblur", str(sigma)), None, None, GAUSS_FLOAT(sigma))
    for sigma in (3, 10) for level, name in ((2, "AVX-512"), (1, "AVX2"), (0, "plain vectors"))
] + [
    ("median 15×15", "TimeCell/RankFilterR7", ("rank", "15", "15", "112"), "-median 15", ["-statistic", "Median", "15x15"]),
    ("brightness max, disc r10", "BM_BrightnessMaxFilter/real_time", None, "-dilate_circ 21",
     ["-morphology", "Dilate", "Disk:10"]),
    ("hue, saturation, brightness", "BM_ChangeHSB/real_time", None, None, ["-modulate", "110,120,90"]),
    ("soft glow r10 (no peer)", "BM_SoftGlow10/cores:0/real_time", None, None, None),
    ("pearl r10 (no peer)", "BM_Pearl10/cores:0/real_time", None, None, None),
    ("one pyramid pass in place (no peer)", "BM_PyramidPassInPlace/cores:0/real_time", None, None, None),
]
ops = [o for o in ops if re.search(label_filter, o[0])]

contenders = [("ours", lambda o: bench_ms(ours, o[1]))]
if before:
    contenders.append(("before", lambda o: bench_ms(before, o[1])))
contenders += [
    ("vips", lambda o: vips_ms(o[2]) if o[2] else None),
    ("vips-float", lambda o: vips_ms(o[5]) if len(o) > 5 else None),
    ("gmic", lambda o: gmic_ms(o[3]) if o[3] else None),
    ("IM", lambda o: magick_ms(o[4]) if o[4] else None),
]

times = {(o[0], c[0]): [] for o in ops for c in contenders}
for _ in range(3):
    for o in ops:
        for name, measure in contenders:
            t = measure(o)
            if t is not None:
                times[(o[0], name)].append(t)

def median(label, name):
    v = times[(label, name)]
    return statistics.median(v) if v else None

names = [c[0] for c in contenders]
head = ["operation"] + ["%s ms" % n for n in names] + ["%s ÷ ours" % n for n in names[1:]]
print("| " + " | ".join(head) + " |")
print("|" + "---|" * len(head))
for o in ops:
    m = {n: median(o[0], n) for n in names}
    # A peer whose operation costs no more than loading and writing the
    # picture (libvips flips lazily) shows 0 and no ratio.
    cells = [o[0]] + ["%.0f" % m[n] if m[n] is not None else "—" for n in names]
    for n in names[1:]:
        ok = m[n] is not None and m[n] >= 0.5 and m["ours"]
        cells.append("%.2f" % (m[n] / m["ours"]) if ok else "—")
    print("| " + " | ".join(cells) + " |")
PY
