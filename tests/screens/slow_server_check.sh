#!/usr/bin/env bash
# slow_server_check.sh: run_on_xvfb.sh waits for an X server that takes
# longer to start than on a free machine (here twelve seconds, as a loaded
# machine once took) and runs the program on it, instead of failing with
# "the X server did not start". Exit code 77 (skipped) where Xvfb is not
# installed.
set -u
real=$(command -v Xvfb) || { echo "Xvfb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/Xvfb" <<SCRIPT
#!/bin/sh
sleep 12
exec "$real" "\$@"
SCRIPT
chmod +x "$work/Xvfb"
here=$(cd "$(dirname "$0")" && pwd)
PATH="$work:$PATH" "$here/run_on_xvfb.sh" 640x480 sh -c 'test -n "$DISPLAY"'
