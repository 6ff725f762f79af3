#!/usr/bin/env bash
# Same game on every platform: the same headless run (seed, input script or autopilot, length)
# of the desktop build, of the WebAssembly build under node and, where the run needs no files of
# this machine, of the page in headless Chromium, must end in the same game: the state dumps are
# identical but for the last frame's draw figures, which may differ as far as the maths
# libraries' last bits move a culling test (tests/web/compare-dumps.mjs says how far).
#   tests/web/same-game.sh [NATIVE_BINARY] [NODE_SCRIPT] [PAGE_FOLDER]
# (defaults: build/dev/goblin-squash, build/web/goblin-squash-node.js and build/web/release; the page
# runs need Chromium and tests/web's npm packages: cd tests/web && npm ci)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=${1:-$root/build/dev/goblin-squash}
wasm=${2:-$root/build/web/goblin-squash-node.js}
pages=${3:-$root/build/web/release}
[ -x "$native" ] || { echo "same-game: no desktop build at $native" >&2; exit 2; }
[ -f "$wasm" ] || { echo "same-game: no node build at $wasm (run scripts/build-web.sh)" >&2; exit 2; }
[ -f "$pages/index.html" ] || { echo "same-game: no page at $pages (run scripts/build-web.sh)" >&2; exit 2; }
[ -d "$here/node_modules/puppeteer-core" ] ||
  { echo "same-game: the page runs need puppeteer-core (cd tests/web && npm ci)" >&2; exit 2; }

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

# name | seed | seconds | input ('-' for none, 'autoplay' for the autopilot, else a script) |
# start folder | the page too ('page'; only runs that need no files: the page has none of ours)
cases=(
  "idle|7|10|-|empty|page"
  "walk into the army|3|22|walk.txt|empty|-"
  "saved goblins restored|11|5|-|keep|-"
  "keys, taps and drags|5|9|hands.txt|empty|-"
  "damaged saves set aside|2|4|-|damaged|-"
  "the autopilot for four minutes|3|240|autoplay|empty|page"
)

passed=0
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name seed seconds input start page <<<"$c"
  args=(--headless --seed "$seed" --seconds "$seconds")
  case "$input" in
    -) ;;
    autoplay) args+=(--autoplay) ;;
    *) args+=(--input-script "$work/$input") ;;
  esac
  sides=(native wasm)
  [ "$page" = "page" ] && sides+=(page)
  # All runs use one data folder path (it can appear in log lines), each starting from the
  # same files.
  [ "$start" = "keep" ] || rm -rf "$work/start"
  mkdir -p "$work/start"
  "start_$start"
  ok=1
  for side in "${sides[@]}"; do
    rm -rf "$work/data"
    cp -r "$work/start" "$work/data"
    case $side in
      native) "$native" "${args[@]}" --data-dir "$work/data" --dump-state "$work/$side.json" >"$work/$side.log" 2>&1 ;;
      wasm) node "$wasm" "${args[@]}" --data-dir "$work/data" --dump-state "$work/$side.json" >"$work/$side.log" 2>&1 ;;
      page) node "$here/page-run.mjs" --dir "$pages" --out "$work/$side.json" -- "${args[@]}" \
              --data-dir "$work/data" >"$work/$side.log" 2>&1 ;;
    esac
    code=$?
    if [ $code -ne 0 ]; then
      echo "FAIL $name: the $side run exited with $code"; tail -5 "$work/$side.log"; ok=0
    fi
    [ $side = native ] && { rm -rf "$work/after"; cp -r "$work/data" "$work/after"; }
  done
  # The next case that keeps its start folder starts from what the desktop run left.
  rm -rf "$work/start"; mkdir -p "$work/start"; cp -r "$work/after/." "$work/start/"
  frames=$(grep -o '"frameCount": [0-9]*' "$work/native.json" 2>/dev/null | grep -o '[0-9]*$')
  if [ $ok -eq 1 ] && [ "$frames" != "$((seconds * 60))" ]; then
    echo "FAIL $name: the native run stopped after ${frames:-no} frames, not $((seconds * 60))"; ok=0
  fi
  if [ $ok -eq 1 ]; then
    for side in "${sides[@]:1}"; do
      if ! node "$here/compare-dumps.mjs" "$work/native.json" "$work/$side.json" >"$work/compare.txt"; then
        echo "FAIL $name: the $side run's state dump differs from the desktop's (desktop, then $side):"
        cat "$work/compare.txt"
        ok=0
      fi
    done
  fi
  if [ $ok -eq 1 ]; then
    draw=$(cmp -s "$work/native.json" "$work/wasm.json" && echo "identical" || echo "the same game")
    echo "ok   $name (seed $seed, $seconds s, $frames frames, ${sides[*]}: $draw)"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "same-game: $passed passed, $failed failed"
[ $failed -eq 0 ]
