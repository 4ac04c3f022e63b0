#!/bin/sh
# Fuzzes the readers and the dump's formatting (tools/fuzz/fuzz_dump.cpp,
# clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# for a given time:
#   tools/fuzz.sh SECONDS [JOBS] [BUILD_DIR]
# JOBS fuzzers (default 4, at most 6) run side by side for SECONDS each on
# one corpus in BUILD_DIR/fuzz/corpus, seeded with the kept corpus
# tests/fuzz/corpus and with resources of BUILD_DIR's library when it is
# built. Every input that crashed is copied into the kept corpus as
# crash-<hash>: commit it with the fix, and the dump_fuzz_corpus test
# replays it from then on. Exit status 1 when anything crashed.
# The kept corpus also holds a merge of small inputs (up to 1 KiB, named by
# their SHA-1) that reach new code; refresh it after a long run with
#   BUILD/native/fuzz_dump -merge=1 -max_len=1024 tests/fuzz/corpus BUILD/fuzz/corpus
set -eu
. "$(dirname "$0")/lib/common.sh"
root=$qorrcja_root
usage() { qorrcja_usage 2,14; }
[ $# -ge 1 ] && [ $# -le 3 ] || usage
seconds=$1
jobs=${2:-4}
build=${3:-$root/build}
case $seconds in ''|*[!0-9]*) usage ;; esac
case $jobs in ''|*[!0-9]*) usage ;; esac
[ "$jobs" -ge 1 ] && [ "$jobs" -le 6 ] || usage

require_packages "$qorrcja_native_packages"
mkdir -p "$build"
qorrcja_configure_native "$build"
cmake --build "$build/native" -j"$jobs" --target fuzz_dump >/dev/null
# The seeds are read from the library through the model.
qorrcja_native_dump "$build"
build=$(cd "$build" && pwd)
fuzz=$build/fuzz
mkdir -p "$fuzz/corpus" "$fuzz/crashes"
cp "$root"/tests/fuzz/corpus/* "$fuzz/corpus/"
[ -f "$build/qorrcja_.dll" ] && "$qorrcja_python" -m qorrcja.devtools.seeds "$build/qorrcja_.dll" "$fuzz/corpus"

echo "fuzzing with $jobs jobs for $seconds s each; logs in $fuzz"
pids=""
i=1
while [ "$i" -le "$jobs" ]; do
    (cd "$fuzz" && exec "$build/native/fuzz_dump" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$fuzz/crashes/" corpus >"$fuzz/job$i.log" 2>&1) &
    pids="$pids $!"
    i=$((i + 1))
done
status=0
for pid in $pids; do wait "$pid" || status=1; done

runs=0
for log in "$fuzz"/job*.log; do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    runs=$((runs + ${n:-0}))
done
found=0
for crash in "$fuzz"/crashes/*; do
    [ -f "$crash" ] || continue
    found=$((found + 1))
    cp "$crash" "$root/tests/fuzz/corpus/$(basename "$crash")"
done
echo "$runs inputs in $((seconds * jobs)) s of fuzzing; $found crashing inputs kept in tests/fuzz/corpus"
[ "$found" = 0 ] && [ "$status" = 0 ]
