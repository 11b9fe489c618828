#!/usr/bin/env bash
# Start-up of Vistra against a minimal Qt Widgets program: process start to
# main menu shown and idle, and peak memory. The two run alternately so that
# a drifting machine affects both alike.
#   bench/startup.sh [BUILD_DIR] [RUNS] [offscreen|xcb]
# xcb runs both on an X server as a pupil's screen would (a private Xvfb
# when no DISPLAY is set): window creation and fonts cost more there.
set -euo pipefail
build=${1:-build}
runs=${2:-15}
platform=${3:-${QT_QPA_PLATFORM:-offscreen}}
if [ "$platform" = xcb ] && [ -z "${DISPLAY:-}" ]; then
  exec "$(dirname "$0")/../tests/support/with-xvfb.sh" "$0" "$build" "$runs" xcb
fi
export QT_QPA_PLATFORM=$platform
vistra=("$build/bin/vistra" --quit-when-idle)
minimal=("$build/bin/minimal-window")

measure() { # prints "seconds kilobytes"; /usr/bin/time gives the memory, the clock the time
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f '%M' -o /tmp/vistra-bench.$$ "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo "$(( (t1 - t0) / 1000 ))e-6 $(cat /tmp/vistra-bench.$$)"
}

"${vistra[@]}" >/dev/null 2>&1; "${minimal[@]}" >/dev/null 2>&1 # warm the file cache
: >/tmp/vistra-bench-a.$$; : >/tmp/vistra-bench-b.$$
for _ in $(seq "$runs"); do
  measure "${vistra[@]}" >>/tmp/vistra-bench-a.$$
  measure "${minimal[@]}" >>/tmp/vistra-bench-b.$$
done

median() { awk '{printf "%.6f\n", $1}' | sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
a_t=$(cut -d' ' -f1 /tmp/vistra-bench-a.$$ | median); a_m=$(cut -d' ' -f2 /tmp/vistra-bench-a.$$ | median)
b_t=$(cut -d' ' -f1 /tmp/vistra-bench-b.$$ | median); b_m=$(cut -d' ' -f2 /tmp/vistra-bench-b.$$ | median)
rm -f /tmp/vistra-bench.$$ /tmp/vistra-bench-a.$$ /tmp/vistra-bench-b.$$
awk -v at="$a_t" -v am="$a_m" -v bt="$b_t" -v bm="$b_m" -v n="$runs" 'BEGIN {
  printf "start-up, median of %d runs each (%s)\n", n, ENVIRON["QT_QPA_PLATFORM"]
  printf "  vistra          %.3f s  %6d kB\n", at, am
  printf "  minimal window  %.3f s  %6d kB\n", bt, bm
  printf "  ratio           %.2fx    %.2fx\n", (bt > 0 ? at / bt : 0), (bm > 0 ? am / bm : 0)
}'
