#!/usr/bin/env bash
# steady_tests.sh [-n repeats] [-j jobs] [-R regex] [build dir...]
# Runs the tests that drive the program's windows with a real event loop
# (the ctest label "window": the window tests on the offscreen platform, the
# window-paths suite and the real-screen suite) again and again, side by
# side, in each build tree given (default: build/release, then
# build/sanitize where it is built), as a developer does before landing a
# change to a window test. Stops at a tree's first failure and ends non-zero.
#   -n  repetitions of each test (default 10); each must pass every time
#   -j  tests run side by side (default 8)
#   -R  only the tests whose name matches (ctest -R), e.g. -R 'AbortPaths'
# Example: tools/steady_tests.sh -n 50 -j 1 -R '^AbortPaths\.' build/release
set -euo pipefail
cd "$(dirname "$0")/.."

repeats=10
jobs=8
regex=
while getopts "n:j:R:" opt; do
    case $opt in
        n) repeats=$OPTARG ;;
        j) jobs=$OPTARG ;;
        R) regex=$OPTARG ;;
        *) sed -n '2,13p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

trees=("$@")
if ((${#trees[@]} == 0)); then
    trees=(build/release)
    [ -f build/sanitize/CTestTestfile.cmake ] && trees+=(build/sanitize)
fi

status=0
for tree in "${trees[@]}"; do
    if ! [ -f "$tree/CTestTestfile.cmake" ]; then
        echo "no build tree at $tree" >&2
        status=1
        continue
    fi
    echo "== $tree: each window test $repeats times, $jobs side by side"
    args=(-L window --repeat "until-fail:$repeats" -j "$jobs" --output-on-failure)
    [ -n "$regex" ] && args+=(-R "$regex")
    start=$SECONDS
    if (cd "$tree" && ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} ctest "${args[@]}"); then
        echo "== $tree: steady ($((SECONDS - start)) s)"
    else
        echo "== $tree: a window test failed (see above)"
        status=1
    fi
done
exit $status
