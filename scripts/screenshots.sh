#!/usr/bin/env bash
# Renders the README's pictures from the game itself: the autopilot (or a short input script)
# plays in a real window under Xvfb and --screenshot-frames saves the frames worth showing. A
# short animated loop of the fight is assembled from consecutive frames with apngasm.
#
#   scripts/screenshots.sh [--out DIR] [--binary PATH] [--quick]
#
# --out      where the pictures go (default docs/images)
# --binary   the game (default build/release/goblin-squash: cmake --preset release && cmake --build --preset release)
# --quick    a check that the whole chain still works, for CI: two frames and a three-frame loop
#            into a folder of its own (default a temporary one), nothing committed
#
# Every run starts from a fresh app folder with seed 1 and a fixed step, so the same build gives
# the same pictures. Needs xvfb-run and apngasm (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/release/goblin-squash
out=docs/images
quick=0
out_given=0
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out=$2; out_given=1; shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        --quick) quick=1; shift ;;
        -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
        *) echo "screenshots: unknown option $1 (try --help)" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "screenshots: no $binary; build it first" >&2; exit 2; }
for tool in xvfb-run apngasm; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $quick -eq 1 ] && [ $out_given -eq 0 ]; then out="$work/out"; fi
mkdir -p "$out"

# One run of the game in a window: NAME SIZE FRAMES [game options...]; its pictures land in
# $work/NAME/shot-NNNNNN.png. Saved values for the run, if any, are in $work/NAME.prefs.
run() {
    local name=$1 size=$2 frames=$3
    shift 3
    local data="$work/$name/data"
    mkdir -p "$data"
    if [ -f "$work/$name.prefs" ]; then cp "$work/$name.prefs" "$data/prefs"; fi
    # A few threads each for Mesa's software renderer: the runs share the machine.
    LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1280x24" \
        "$binary" --data-dir "$data" --seed 1 --fixed-dt 0.0166667 --windowed "$size" \
        --screenshot "$work/$name/shot.png" --screenshot-frames "$frames" "$@" >"$work/$name.log" 2>&1 || {
        echo "screenshots: the run '$name' failed:" >&2
        cat "$work/$name.log" >&2
        return 1
    }
}
# Copies one frame of a run to the output folder under its README name.
keep() { cp "$work/$1/shot-$(printf %06d "$2").png" "$out/$3.png"; }

# Saved values: a level with every upgrade bought and the tutorial done.
upgraded() {
    cat >"$work/$1.prefs" <<EOF
{"format": "goblin-squash prefs", "version": 1, "values": {"Level": $2, "Upgrade0": 5, "Upgrade1": 5,
 "Upgrade2": 5, "Coin": 4000, "Reseted": 1, "Tutorial1": 1, "Tutorial2": 1, "Tutorial3": 1,
 "Tutorial4": 1, "Tutorial5": 1, "Tutorial6": 1}}
EOF
}

# A tap on the start panel, then hands off: the hint and the tutorial's pointer show.
printf '1.0 tap 180 320\n' >"$work/first.script"

# The game time (seconds) of the Nth autopilot line of a run's log that matches PATTERN (with
# its time after "at "), or nothing.
when() { grep -oE "autoplay: $2 at [0-9.]+" "$work/$1.log" | sed -n "${3:-1}p" | grep -oE '[0-9.]+$' || true; }
# The frame of a series (every STEP frames from FIRST) nearest to a game time (the first frame
# runs at 0 s).
frame_at() { awk -v t="$1" -v first="$2" -v step="$3" 'BEGIN {
    f = int(t * 60 + 1.5); k = int((f - first) / step + 0.5); if (k < 0) k = 0; print first + k * step }'; }
# Puts the frames of a loop run from FIRST to LAST into the APNG (10 frames a second, forever).
assemble() {
    local i=0 f
    mkdir -p "$work/frames"
    for f in "$work"/loop/shot-*.png; do
        local n=$((10#$(basename "$f" .png | cut -d- -f2)))
        if [ "$n" -ge "$1" ] && [ "$n" -le "$2" ]; then
            i=$((i + 1))
            cp "$f" "$work/frames/frame$(printf %04d $i).png"
        fi
    done
    [ $i -gt 0 ] || { echo "screenshots: no frames for the loop" >&2; return 1; }
    # apngasm finds the frames after the first by their numbers.
    apngasm "$out/loop.png" "$work/frames/frame0001.png" 1 10 -z1 >"$work/apngasm.log" 2>&1 || {
        cat "$work/apngasm.log" >&2
        return 1
    }
}

if [ $quick -eq 1 ]; then
    run quick 270x480 2,20 --autoplay
    run loop 180x320 10-12
    keep quick 20 fight
    assemble 10 12
else
    pids=()
    run first 360x640 30,150 --input-script "$work/first.script" & pids+=($!)
    # The first level as the autopilot plays it, every quarter of a second; the pictures are
    # picked by what its log says it did when.
    run level1 360x640 240-5100:15 --autoplay --verbose & pids+=($!)
    run loop 180x320 240-1200:6 --autoplay --verbose & pids+=($!)
    upgraded level5 5
    run level5 360x640 700 --autoplay & pids+=($!)
    run selector 360x640 30 --level-select & pids+=($!)
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    [ $status -eq 0 ] || exit 1
    keep first 150 first-seconds
    # The stack full just before the first delivery; the goblins going into the juice maker;
    # the bottles sold at the counter (before it walks back to the field); the store as a
    # purchase is made; the level's end with the door open and the crowd cheering.
    pick() { keep level1 "$(frame_at "$2" 240 15)" "$1"; }
    pick fight "$(awk -v t="$(when level1 deliver)" 'BEGIN { print t - 0.5 }')"
    pick juice-maker "$(awk -v t="$(when level1 'fetch bottles')" 'BEGIN { print t - 0.4 }')"
    pick counter "$(awk -v t="$(when level1 collect 2)" 'BEGIN { print t - 0.4 }')"
    pick store "$(awk -v t="$(when level1 'buying [A-Za-z ]+ for [0-9]+ coins')" 'BEGIN { print t - 0.1 }')"
    pick level-complete "$(awk -v t="$(when level1 'level 1 finished')" 'BEGIN { print t + 1.2 }')"
    keep level5 700 level-5
    keep selector 30 level-select
    # The loop: the last two seconds of the fight before the first delivery, small (it is shown
    # at 180 points wide) and at 10 frames a second, so that it stays under 200 KB.
    end=$(frame_at "$(when loop deliver)" 240 6)
    assemble $((end - 114)) "$end"
fi

echo "screenshots: $(find "$out" -maxdepth 1 -name '*.png' | wc -l) pictures in $out ($(du -sh "$out" | cut -f1))"
