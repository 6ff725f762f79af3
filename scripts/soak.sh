#!/usr/bin/env bash
# Lets the autopilot play a fresh game headless for a long stretch of game time and samples, once
# a minute of game time, the live objects, the pooled ones and the resident memory. A leak shows
# as growth: the run fails when the second half's peak of either is above the first half's by
# more than the allowance. (The live objects step between a few plateaus, one per level; a sample
# that falls on a level change, with two areas alive, sits up to 1% above them.)
#
#   scripts/soak.sh [--hours H | --seconds S] [--every S] [--seed N] [--binary PATH]
#                   [--allow-mb MB] [--allow-objects PERCENT]
#
#   --hours H / --seconds S   game time to play (default 2 hours)
#   --every S                 seconds of game time between samples (default 60)
#   --allow-mb MB             growth of the resident memory allowed (default 2)
#   --allow-objects PERCENT   growth of the live objects allowed (default 2)
#
# By default it runs the release build. Prints a few samples, the first and the last, the
# peaks of both halves and how long the run took on the wall clock.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/release/goblin-squash
seconds=7200
every=60
seed=1
allow_mb=2
allow_objects=2
while [ $# -gt 0 ]; do
    case "$1" in
        --hours) seconds=$(awk -v h="$2" 'BEGIN { print h * 3600 }'); shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --every) every=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        --allow-mb) allow_mb=$2; shift 2 ;;
        --allow-objects) allow_objects=$2; shift 2 ;;
        -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
        *) echo "soak: unknown option $1 (try --help)" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "soak: no $binary; build it first" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
"$binary" --headless --autoplay --fresh --data-dir "$data" --seed "$seed" --seconds "$seconds" \
    --sample-every "$every" >"$data/log" 2>&1 || { tail -20 "$data/log" >&2; exit 1; }
wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')

# t objects pooled rss_kb, one line per sample.
grep -oE 'sample: t=[0-9.]+ s frame=[0-9]+ objects=[0-9]+ pooled=[0-9]+ rss_kb=-?[0-9]+' "$data/log" |
    sed -E 's/sample: t=([0-9.]+) s frame=[0-9]+ objects=([0-9]+) pooled=([0-9]+) rss_kb=(-?[0-9]+)/\1 \2 \3 \4/' \
    >"$data/samples"
n=$(wc -l <"$data/samples")
[ "$n" -ge 4 ] || { echo "soak: only $n samples; run longer or sample more often" >&2; exit 1; }
levels=$(grep -cE 'autoplay: level [0-9]+ finished' "$data/log" || true)

awk -v wall="$wall" -v levels="$levels" -v allow_mb="$allow_mb" -v allow_objects="$allow_objects" '
    { t[NR] = $1; obj[NR] = $2; pool[NR] = $3; rss[NR] = $4 }
    END {
        half = int(NR / 2)
        step = int(NR / 8); if (step < 1) step = 1
        printf "%10s %8s %7s %9s\n", "game time", "objects", "pooled", "RSS (MB)"
        for (i = 1; i <= NR; i += step) printf "%8d s %8d %7d %9.1f\n", t[i], obj[i], pool[i], rss[i] / 1024
        if ((NR - 1) % step) printf "%8d s %8d %7d %9.1f\n", t[NR], obj[NR], pool[NR], rss[NR] / 1024
        for (i = 1; i <= NR; ++i) {
            if (i <= half) { if (rss[i] > r1) r1 = rss[i]; if (obj[i] > o1) o1 = obj[i] }
            else { if (rss[i] > r2) r2 = rss[i]; if (obj[i] > o2) o2 = obj[i] }
        }
        printf "soak: %d s of game time (%d levels finished) in %d s on the wall clock\n", t[NR], levels, wall
        printf "soak: peak RSS %.1f MB in the first half, %.1f MB in the second; peak live objects %d, then %d\n",
               r1 / 1024, r2 / 1024, o1, o2
        bad = 0
        if (r1 < 0) { print "soak: the resident memory cannot be read here" > "/dev/stderr"; bad = 1 }
        if (r2 - r1 > allow_mb * 1024) { printf "soak: the memory grew by %.1f MB\n", (r2 - r1) / 1024 > "/dev/stderr"; bad = 1 }
        if (o2 > o1 * (1 + allow_objects / 100)) { printf "soak: the live objects grew by %d\n", o2 - o1 > "/dev/stderr"; bad = 1 }
        exit bad
    }' "$data/samples"
