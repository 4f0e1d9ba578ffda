#!/usr/bin/env bash
# Times the event check against the reminder program `remind` on the same 50,000 birthdays.
# Usage: bench/remind-compare.sh [build folder]   (default: build-rel, built as Release)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-rel}"

if ! command -v remind >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y remind >/dev/null 2>&1 \
        || { $sudo apt-get update >/dev/null && $sudo apt-get install -y remind >/dev/null 2>&1; }
fi

if [ ! -x "$build/bench/bench_eventcheck" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPENDREL_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j3 --target bench_eventcheck >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
reminders="$work/birthdays.rem"

# Our check; its last line is "check-ms <load+check> <check>".
ours="$("$build/bench/bench_eventcheck" --remind "$reminders")"
echo "$ours" | grep -v '^check-ms'
read -r _ ours_total ours_check < <(echo "$ours" | grep '^check-ms')

# remind over the same birthdays for today, best of five.
best=""
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    remind -q "$reminders" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done

lines=$(wc -l <"$reminders")
echo "remind over $lines birthdays (+14 days):          ${best} ms"
awk -v t="$ours_total" -v c="$ours_check" -v r="$best" 'BEGIN {
    if (r < 1) r = 1;
    printf "load + check / remind: %.2f x;  check alone / remind: %.2f x\n", t / r, c / r
}'
