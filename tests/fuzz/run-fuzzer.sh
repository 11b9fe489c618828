#!/usr/bin/env bash
# Runs one fuzz target for a fixed time on a copy of its seed corpus, so that
# the inputs it finds go to the build tree and never into the sources.
#   run-fuzzer.sh TARGET SEED-CORPUS WORK-DIR SECONDS [libFuzzer options…]
# A crash, a sanitizer report, a leak, an input slower than 10 s or more than
# 2 GB of memory ends the run with a failure; the input is kept in WORK-DIR.
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4
shift 4
rm -rf "$work/corpus"
mkdir -p "$work/corpus"
cp -r "$seeds"/. "$work/corpus/"
here=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$work/" -print_final_stats=1 "$@" "$work/corpus"
