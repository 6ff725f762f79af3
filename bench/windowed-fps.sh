#!/usr/bin/env bash
# Frames per wall second of the windowed game at level 5 under Xvfb (software GL), for one or
# more builds measured in turns in the same run, so a busy machine weighs on all of them alike.
# The player taps the start panel and walks into the first army; the frames counted are the
# fight's (from frame FROM to frame TO: the run to TO minus the run to FROM, so start-up and
# the walk are left out).
#
#   bench/windowed-fps.sh [--runs N] [--from F] [--to T] [--size WxH] BINARY...
#
# Prints each run's figure and, per binary, the median and its ratio to the first binary's.
set -euo pipefail

runs=3
from=600
to=900
size=540x960
bins=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --from) from=$2; shift 2 ;;
        --to) to=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        *) bins+=("$1"); shift ;;
    esac
done
[ ${#bins[@]} -gt 0 ] || { echo "windowed-fps: name at least one binary" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "windowed-fps: needs xvfb-run" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
width=${size%x*}
height=${size#*x}
printf '1.0 tap %d %d\n1.5 joystick 0 1\n' $((width / 2)) $((height / 2)) >"$work/walk.txt"

# Wall seconds for `frames` frames of one binary, from a fresh folder at level 5.
timed() {
    local bin=$1 frames=$2 dir="$work/data"
    rm -rf "$dir" && mkdir -p "$dir"
    echo '{"format": "goblin-squash prefs", "version": 1, "values": {"Level": 5}}' >"$dir/prefs"
    local t0 t1
    t0=$(date +%s.%N)
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" --windowed "$size" \
        --data-dir "$dir" --seed 7 --fixed-dt 0.0166666667 --input-script "$work/walk.txt" \
        --frames "$frames" >/dev/null 2>&1
    t1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'
}

declare -A all
for ((r = 1; r <= runs; ++r)); do
    for i in "${!bins[@]}"; do
        short=$(timed "${bins[$i]}" "$from")
        long=$(timed "${bins[$i]}" "$to")
        fps=$(awk -v s="$short" -v l="$long" -v n=$((to - from)) 'BEGIN { printf "%.2f", n / (l - s) }')
        echo "run $r: ${bins[$i]}: $fps frames per second"
        all[$i]="${all[$i]:-} $fps"
    done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
first=$(echo "${all[0]}" | median)
for i in "${!bins[@]}"; do
    m=$(echo "${all[$i]}" | median)
    awk -v m="$m" -v f="$first" -v b="${bins[$i]}" 'BEGIN { printf "%s: median %.2f frames per second, %.2f x the first\n", b, m, m / f }'
done
