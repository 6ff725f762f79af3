#!/usr/bin/env bash
# Same game on both platforms: the same headless run (seed, input script, length) of the desktop
# build and of the WebAssembly build under node must write the same state dump, byte for byte.
#   tests/web/same-game.sh [NATIVE_BINARY] [NODE_SCRIPT]
# (defaults: build/dev/goblin-squash and build/web/goblin-squash-node.js)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-$root/build/dev/goblin-squash}
wasm=${2:-$root/build/web/goblin-squash-node.js}
[ -x "$native" ] || { echo "same-game: no desktop build at $native" >&2; exit 2; }
[ -f "$wasm" ] || { echo "same-game: no node build at $wasm (run scripts/build-web.sh)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Input scripts (times in game seconds; see the README's "Scripted input").
cat >"$work/walk.txt" <<'SCRIPT'
0.5 joystick 0 1
9 joystick 0.3 1
14 joystick -0.3 1
20 joystick 0 0
SCRIPT
cat >"$work/hands.txt" <<'SCRIPT'
0.5 key D down
2 key D up
2.5 tap 540 960
3 down 540 700
3.2 move 620 760
4.5 up 620 760
5 joystick -0.5 0.5
7 joystick off
7.5 key W press
SCRIPT

# Start folders: what the app folder holds before a run ('keep': what the case before left).
start_empty() { :; }
start_keep() { :; }
# A prefs file that is not JSON and a record file cut short: both are set aside (the reads
# throw and are caught, which the browser build does with WebAssembly exceptions).
start_damaged() {
  printf '{"format": "goblin-squash prefs", "values": {"Level": 2,' >"$work/start/prefs"
  printf 'GSRC\001\000' >"$work/start/saveId"
}

# name | seed | seconds | script ('-' for none) | start folder
cases=(
  "idle|7|10|-|empty"
  "walk into the army|3|22|walk.txt|empty"
  "saved goblins restored|11|5|-|keep"
  "keys, taps and drags|5|9|hands.txt|empty"
  "damaged saves set aside|2|4|-|damaged"
)

passed=0
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name seed seconds script start <<<"$c"
  args=(--headless --seed "$seed" --seconds "$seconds")
  [ "$script" = "-" ] || args+=(--input-script "$work/$script")
  # Both runs use one data folder path (it can appear in log lines), each starting from the
  # same files.
  [ "$start" = "keep" ] || rm -rf "$work/start"
  mkdir -p "$work/start"
  "start_$start"
  ok=1
  for side in native wasm; do
    rm -rf "$work/data"
    cp -r "$work/start" "$work/data"
    if [ $side = native ]; then
      "$native" "${args[@]}" --data-dir "$work/data" --dump-state "$work/$side.json" >"$work/$side.log" 2>&1
    else
      node "$wasm" "${args[@]}" --data-dir "$work/data" --dump-state "$work/$side.json" >"$work/$side.log" 2>&1
    fi
    code=$?
    if [ $code -ne 0 ]; then
      echo "FAIL $name: the $side run exited with $code"; tail -5 "$work/$side.log"; ok=0
    fi
  done
  rm -rf "$work/start"; mkdir -p "$work/start"; cp -r "$work/data/." "$work/start/"
  frames=$(grep -o '"frameCount": [0-9]*' "$work/native.json" 2>/dev/null | grep -o '[0-9]*$')
  if [ $ok -eq 1 ] && [ "$frames" != "$((seconds * 60))" ]; then
    echo "FAIL $name: the native run stopped after ${frames:-no} frames, not $((seconds * 60))"; ok=0
  fi
  if [ $ok -eq 1 ] && ! cmp -s "$work/native.json" "$work/wasm.json"; then
    echo "FAIL $name: the state dumps differ (- desktop, + WebAssembly):"
    diff -u "$work/native.json" "$work/wasm.json" | sed -n '3,40p'
    ok=0
  fi
  if [ $ok -eq 1 ]; then
    echo "ok   $name (seed $seed, $seconds s, $frames frames: identical dumps)"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "same-game: $passed passed, $failed failed"
[ $failed -eq 0 ]
