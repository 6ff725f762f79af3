#!/usr/bin/env bash
# The kill storm, long: the autopilot plays on one folder and is killed with SIGKILL at random
# moments (200 times by default), each run going on from what the last left; after every kill
# the books on disk must balance and at most about a second of play may be lost. The suite runs
# the same check with 20 kills.
#
#   scripts/kill-storm.sh [KILLS] [SPEED] [SEED]     (SPEED: times faster than real time, 8)
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-200}" speed="${2:-8}" seed="${3:-1}"
[ -x build/dev/gs_tests ] || { cmake --preset dev >/dev/null && cmake --build --preset dev --target gs_tests; }
GS_KILL_STORM_KILLS="$kills" GS_KILL_STORM_SPEED="$speed" GS_KILL_STORM_SEED="$seed" GS_KILL_STORM_VERBOSE=1 \
    build/dev/gs_tests --gtest_filter='KillStorm.*' --gtest_brief=1
