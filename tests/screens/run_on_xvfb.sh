#!/usr/bin/env bash
# run_on_xvfb.sh [--wm] WxH program [arguments]
# Starts an X server (Xvfb) with one screen of W x H pixels, runs the window
# program on it and stops the server. The display is the one given in
# ZEMLO_XVFB_DISPLAY (a number), else the first free one. Exit code 77 (the
# test is skipped) where Xvfb is not installed.
# --wm: a window manager (openbox) runs on the display, as on a desktop; the
# program starts once it owns the screen (within 10 s, else the run fails).
# The program sees ZEMLO_WINDOW_MANAGER=openbox. Exit code 77 where openbox
# or xdotool (which the program's tests use to drive the window manager) is
# not installed.
set -u
wm=""
if [ "${1:-}" = "--wm" ]; then
    wm=openbox
    shift
fi
size=$1
shift
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed: the real-screen tests are skipped"
    exit 77
fi
if [ -n "$wm" ] && ! { command -v openbox && command -v xdotool && command -v xprop; } >/dev/null 2>&1; then
    echo "openbox, xdotool or xprop (x11-utils) is not installed: the window-manager run is skipped"
    exit 77
fi
work=$(mktemp -d)
server=""
manager=""
stop() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
if [ -n "${ZEMLO_XVFB_DISPLAY:-}" ]; then
    display=$ZEMLO_XVFB_DISPLAY
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$work/log" 2>&1 &
    server=$!
else
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/log" 2>&1 &
    server=$!
    # The server names its display once it is ready, which on a loaded
    # machine may take longer than its half second on a free one: the wait
    # lasts while the server runs, a minute at most.
    for _ in $(seq 600); do
        [ -s "$work/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    display=$(head -n1 "$work/display" 2>/dev/null)
fi
# Likewise for the display given: its socket, while the server runs.
for _ in $(seq 600); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$display" ] || ! [ -S "/tmp/.X11-unix/X$display" ]; then
    echo "the X server did not start:"
    cat "$work/log"
    exit 1
fi
if [ -n "$wm" ]; then
    # A window manager owns the screen once it has set _NET_SUPPORTING_WM_CHECK
    # on the root window.
    # The server answers a client before the window manager starts; should
    # the window manager still fail to open the display (seen once on a
    # loaded machine), it is started again, three times at most.
    for _ in $(seq 100); do
        DISPLAY=":$display" xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    owned=""
    for attempt in 1 2 3; do
        DISPLAY=":$display" openbox --sm-disable >>"$work/wm.log" 2>&1 &
        manager=$!
        for _ in $(seq 100); do
            if DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
                owned=1
                break
            fi
            kill -0 "$manager" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$owned" ] && break
        kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
        manager=""
        echo "attempt $attempt: the window manager did not take the screen" >>"$work/wm.log"
        sleep 0.5
    done
    if [ -z "$owned" ]; then
        echo "the window manager did not take the screen:"
        cat "$work/wm.log"
        echo "the X server's log:"
        cat "$work/log"
        exit 1
    fi
    export ZEMLO_WINDOW_MANAGER=$wm
fi
# The X and font libraries keep their caches to the end of the process.
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/x_libraries.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
