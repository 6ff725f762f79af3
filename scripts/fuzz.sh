#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/*.cpp, built by the asan preset: Clang, libFuzzer, ASan and UBSan)
# for as long as asked, each on its own corpus, and says how many inputs each ran and whether it
# found anything. Exit code 1 when a target found a crash, a sanitizer report or a broken
# property (the input is kept under build/fuzz/findings/<target>/).
#
#   scripts/fuzz.sh [--seconds S] [--runs N] [--jobs J] [--fork W] [--build] [TARGET ...]
#
#   --seconds S   how long each target runs (default 30)
#   --runs N      stop each target after N inputs instead
#   --jobs J      how many targets run at once (default 1)
#   --fork W      each target runs in W worker processes on one corpus (libFuzzer's -fork)
#   --build       configure and build the asan preset's fuzz targets first
#
# Targets: record_decode record_checksummed snapshot prefs tuning input_script command_line (default: all).
# Corpora grow under build/fuzz/corpus/<target>/, seeded from fuzz/corpus/<target>/ and, for
# the tuning file, from assets/tuning.toml. A summary line per target goes to stdout and to
# build/fuzz/summary.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(record_decode record_checksummed snapshot prefs tuning input_script command_line)
seconds=30
runs=-1
jobs=1
fork=0
build=0
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --runs) runs=$2; seconds=0; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --fork) fork=$2; shift 2 ;;
        --build) build=1; shift ;;
        -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
        -*) echo "fuzz: unknown option $1 (try --help)" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for t in "${targets[@]}"; do
    [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz: no target '$t' (${all[*]})" >&2; exit 2; }
done

bin=build/asan
if [ $build -eq 1 ]; then
    [ -f "$bin/CMakeCache.txt" ] || cmake --preset asan >/dev/null
    cmake --build --preset asan --target "${targets[@]/#/fuzz_}"
fi
for t in "${targets[@]}"; do
    [ -x "$bin/fuzz_$t" ] || { echo "fuzz: no $bin/fuzz_$t; run with --build (or build the asan preset)" >&2; exit 2; }
done

out=build/fuzz
mkdir -p "$out"
: >"$out/summary.txt"

# One target: its corpus, its run, its summary line. The exit code says whether it found anything.
run_one() {
    local t=$1 corpus="$out/corpus/$1" findings="$out/findings/$1" log="$out/$1.log" dict=() workers=()
    mkdir -p "$corpus" "$findings"
    [ -d "fuzz/corpus/$t" ] && cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
    [ "$t" = tuning ] && cp -n assets/tuning.toml "$corpus/shipped.toml"
    [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
    [ "$fork" -gt 0 ] && workers=(-fork="$fork")
    local start status=0
    start=$(date +%s)
    # Leaks count as findings too; the harnesses' own output is thrown away (-close_fd_mask).
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
        "$bin/fuzz_$t" "${dict[@]}" "${workers[@]}" -max_total_time="$seconds" -runs="$runs" -timeout=10 -max_len=16384 \
        -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || status=$?
    local execs took result
    # The final stats of one process, or the running total a forked run prints ("#N: cov: ...").
    execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1 || true)
    [ -n "$execs" ] || execs=$(grep -oE '^#[0-9]+:' "$log" | tr -d '#:' | tail -1 || true)
    took=$(( $(date +%s) - start ))
    if [ $status -eq 0 ]; then result="no finding"; else result="FOUND something (see $log and $findings/)"; fi
    printf 'fuzz: %-18s %12s inputs in %5d s, corpus %5d files: %s\n' "$t" "${execs:-?}" "$took" \
        "$(ls "$corpus" | wc -l)" "$result" | tee -a "$out/summary.txt"
    return $status
}

failed=0
pids=()
for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
