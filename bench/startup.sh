#!/usr/bin/env bash
# Times the program's start to its event-check result against a minimal Qt program, as a user
# would start it: on an X server (Xvfb, kept from resetting between the runs) in a session with
# its own D-Bus session bus; without one, the bus would be started on demand during the start.
#   bench/startup.sh [BUILD_DIR] [--runs N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then build=$1; shift; fi
for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps installs it)" >&2; exit 2; }
done

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done

runtime=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" dbus-run-session -- \
    "$build/bench/bench_startup" "$@" "$build/bin/pendrel" "$build/bench/bench_minimalwindow"
