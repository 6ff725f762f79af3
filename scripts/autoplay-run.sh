#!/usr/bin/env bash
# Lets the autopilot play a fresh game headless for 30 minutes of game time and says when each
# level was finished, in game time, and how long the run took on the wall clock. The goals: level
# 1 within 3 minutes, all five levels within 30. Exit code 1 when a goal is missed.
#
#   scripts/autoplay-run.sh [--seed N] [--seconds S] [--tuning FILE] [--binary PATH]
#
# By default it runs the release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/release/goblin-squash
seed=1
seconds=1800
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seed) seed=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --tuning) extra+=(--tuning "$2"); shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        *) echo "autoplay-run: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "autoplay-run: no $binary; build it first" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
"$binary" --headless --autoplay --fresh --data-dir "$data" --seed "$seed" --seconds "$seconds" \
    "${extra[@]}" >"$data/log" 2>&1 || { cat "$data/log" >&2; exit 1; }
wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')

grep -oE 'autoplay: (level [0-9]+ finished|all levels cleared) at .*' "$data/log" || true
first=$(grep -oE 'level 1 finished at [0-9.]+' "$data/log" | head -1 | grep -oE '[0-9.]+$' || true)
won=$(grep -oE 'all levels cleared at [0-9.]+' "$data/log" | head -1 | grep -oE '[0-9.]+$' || true)
at() { if [ -n "$1" ]; then echo "at $1 s"; else echo "not within the run"; fi; }
printf 'seed %s, %s s of game time in %.1f s on the wall clock: level 1 finished %s, all five levels %s\n' \
    "$seed" "$seconds" "$wall" "$(at "$first")" "$(at "$won")"

status=0
later() { awk -v t="$1" -v limit="$2" 'BEGIN { exit !(t > limit) }'; }
if [ -z "$first" ] || later "$first" 180; then
    echo "autoplay-run: level 1 took longer than 3 minutes" >&2
    status=1
fi
if [ -z "$won" ] || later "$won" 1800; then
    echo "autoplay-run: the five levels took longer than 30 minutes" >&2
    status=1
fi
exit $status
