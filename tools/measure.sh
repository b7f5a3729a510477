#!/usr/bin/env bash
# Prints the speed figures of the release build: `tools/measure.sh [RUNS] [check] [--stage SCENE KEYS]`, with 3
# runs by default. Each figure is the quickest of its runs. It plays `bench/stage1.keys` (or a stage's own kept
# keys) in a window of 1280 by 720 (the size that fresh settings give) on a virtual display, on eight cores with
# software drawing, and the same without a window. With `check` it also times `./check` in a fresh clone, with an
# empty compiler cache and then with a warm one.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source tools/setup.sh
install_missing_packages  # the virtual display and its probe
runs=3
with_check=
scene=RodovaZeruri
keys=bench/stage1.keys
while [ $# -gt 0 ]; do
    case $1 in
        check) with_check=check ;;
        --stage) scene=$2 keys=$3; shift 2 ;;
        *) runs=$1 ;;
    esac
    shift
done
# The run lasts until its last press, and five seconds more for the results.
frames=$(($(awk '$1 ~ /^[0-9]+$/ {last = $1} END {print last + 0}' "$keys") + 300))
game=build/release/headlong
[ -x "$game" ] || { echo "build it first: cmake --build --preset release" >&2; exit 1; }

scratch=$(mktemp -d)
display_pid=
finish() {
    [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

# A display of its own, so that no other window shares it.
display=:$((90 + RANDOM % 800))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

cores=()
[ "$(nproc)" -le 8 ] || cores=(taskset -c 0-7)
stage=(--scene "$scene" --seed 1 --fps 60 --input "$keys" --frames "$frames")
stress=(--scene StressCourse --seed 1 --fps 60 --frames 1200)

# run NAME ARGS...: appends the run's --stats, elapsed seconds and peak memory to NAME.jsonl.
run() {
    local name=$1
    shift
    rm -rf "$scratch/data"
    /usr/bin/time -f '{"elapsed_s":%e,"peak_kb":%M}' -o "$scratch/time" \
        env DISPLAY="$display" LP_NUM_THREADS=8 "${cores[@]}" "$game" --data-dir "$scratch/data" "$@" \
        >"$scratch/out" 2>/dev/null
    python3 - "$scratch/out" "$scratch/time" >>"$scratch/$name.jsonl" <<'EOF'
import json, sys
stats = {}
for line in open(sys.argv[1]):
    if line.startswith("{"): stats = json.loads(line)
stats.update(json.load(open(sys.argv[2])))
print(json.dumps(stats))
EOF
}

echo "$scene, $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors, quickest of $runs"
for _ in $(seq "$runs"); do
    run launch --frames 1
    run menu --frames 600
    run headless --headless "${stage[@]}" --stats
    run stage "${stage[@]}" --stats
    run stress "${stress[@]}" --stats
    run stress_headless --headless "${stress[@]}" --stats
done

python3 - "$scratch" <<'EOF'
import json, sys
folder = sys.argv[1]
def best(name, key):
    return min(json.loads(line)[key] for line in open(f"{folder}/{name}.jsonl"))
# The logic's limits are for the recording played without a window; in one, each frame's logic follows the
# pacer's wait, and shows how much of what it reads the machine has kept meanwhile.
rows = [
    ("logic per frame, mean", best("headless", "logic_ms_mean"), "ms", 0.15),
    ("logic per frame, 99th percentile", best("headless", "logic_ms_p99"), "ms", 0.6),
    ("logic per frame, mean, in a window", best("stage", "logic_ms_mean"), "ms", None),
    ("logic per frame, 99th percentile, in a window", best("stage", "logic_ms_p99"), "ms", None),
    ("StressCourse logic per frame, mean", best("stress_headless", "logic_ms_mean"), "ms", 1),
    ("StressCourse logic per frame, mean, in a window", best("stress", "logic_ms_mean"), "ms", None),
    ("a drawn frame, mean", best("stage", "draw_ms_mean"), "ms", 8),
    ("a drawn frame's processor time, all threads", best("stage", "cpu_ms_mean"), "ms", 35),
    ("StressCourse: a drawn frame, mean", best("stress", "draw_ms_mean"), "ms", 8),
    ("StressCourse: its processor time, all threads", best("stress", "cpu_ms_mean"), "ms", 35),
    ("launch to the first frame (and out)", best("launch", "elapsed_s"), "s", 0.6),
    ("loading the stage", best("stage", "load_ms_max") / 1000, "s", 0.25),
    ("peak memory, menu", best("menu", "peak_kb") / 1024, "MB", 150),
    ("peak memory, stage", best("stage", "peak_kb") / 1024, "MB", 150),
    ("peak memory, StressCourse", best("stress", "peak_kb") / 1024, "MB", 150),
]
print(f"| figure | measured | at most |\n|---|---|---|")
for name, value, unit, limit in rows:
    if limit is None:
        print(f"| {name} | {value:.3g} {unit} | |")
        continue
    mark = "" if value <= limit else " (over)"
    print(f"| {name} | {value:.3g} {unit}{mark} | {limit:g} {unit} |")
EOF

# check_from_nothing LABEL: a fresh clone of what is committed, built and checked with the cache in $CCACHE_DIR.
check_from_nothing() {
    rm -rf "$scratch/clone"
    git clone -q . "$scratch/clone"
    local start=$SECONDS
    (cd "$scratch/clone" && ./check >/dev/null 2>&1) || echo "./check failed" >&2
    echo "| ./check from nothing, $1 | $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s |"
}
if [ "$with_check" = check ]; then
    export CCACHE_DIR=$scratch/ccache
    check_from_nothing "empty compiler cache"
    check_from_nothing "warm compiler cache"
fi
