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
# GTEST_FILTER in the environment (a gtest filter, "Suite.*:Other.*-Bad.*")
# chooses the tests as gtest would: a test of its own ctest entry runs when
# its name passes the filter; a suite on Xvfb (one entry running a whole
# program) runs with the filter, which its program applies.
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
        *) sed -n '2,17p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

trees=("$@")
if ((${#trees[@]} == 0)); then
    trees=(build/release)
    [ -f build/sanitize/CTestTestfile.cmake ] && trees+=(build/sanitize)
fi

# Whether the test `name` passes the gtest filter `$1`: gtest's wildcards
# (* and ?), patterns parted by ':', the negative ones after a '-'.
passes_filter() {
    local -
    set -f # the patterns are gtest's, not file names
    local filter=$1 name=$2 positive negative pattern matched=false
    positive=${filter%%-*}
    negative=
    [[ $filter == *-* ]] && negative=${filter#*-}
    [ -z "$positive" ] && positive='*'
    local IFS=':'
    for pattern in $positive; do
        pattern=${pattern//\\/\\\\}
        pattern=${pattern//[/\\[}
        if [[ $name == $pattern ]]; then
            matched=true
            break
        fi
    done
    $matched || return 1
    for pattern in $negative; do
        pattern=${pattern//\\/\\\\}
        pattern=${pattern//[/\\[}
        [[ $name == $pattern ]] && return 1
    done
    return 0
}

# The numbers of the window tests of the tree in the current folder that
# the filter chooses, as ctest's -I takes them ("0,0,0,n,n,..."), or nothing.
chosen_tests() {
    local filter=$1 line number name
    local -A suites=()
    local numbers=()
    # The suites on Xvfb and the sanitizer tree's parts of a window program
    # run many gtest tests in one entry: their program applies the filter.
    local label
    for label in xvfb test_parts; do
        while read -r line; do
            [[ $line =~ ^Test\ +#([0-9]+):\ (.+)$ ]] && suites[${BASH_REMATCH[2]}]=1
        done < <(ctest -N -L "$label" ${regex:+-R "$regex"})
    done
    while read -r line; do
        [[ $line =~ ^Test\ +#([0-9]+):\ (.+)$ ]] || continue
        number=${BASH_REMATCH[1]}
        name=${BASH_REMATCH[2]}
        if [ -n "${suites[$name]:-}" ] || passes_filter "$filter" "$name"; then
            numbers+=("$number")
        fi
    done < <(ctest -N -L window ${regex:+-R "$regex"})
    ((${#numbers[@]} > 0)) || return 0
    local IFS=','
    echo "0,0,0,${numbers[*]}"
}

status=0
for tree in "${trees[@]}"; do
    if ! [ -f "$tree/CTestTestfile.cmake" ]; then
        echo "no build tree at $tree" >&2
        status=1
        continue
    fi
    echo "== $tree: each window test $repeats times, $jobs side by side"
    args=(--repeat "until-fail:$repeats" -j "$jobs" --output-on-failure)
    if [ -z "${GTEST_FILTER:-}" ]; then
        args+=(-L window)
        [ -n "$regex" ] && args+=(-R "$regex")
    else
        # The tests chosen by their numbers (ctest takes no label beside them).
        chosen=$(cd "$tree" && chosen_tests "$GTEST_FILTER")
        if [ -z "$chosen" ]; then
            echo "== $tree: no window test passes GTEST_FILTER=$GTEST_FILTER" >&2
            status=1
            continue
        fi
        args+=(-I "$chosen")
    fi
    start=$SECONDS
    if (cd "$tree" && ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} ctest "${args[@]}"); then
        echo "== $tree: steady ($((SECONDS - start)) s)"
    else
        echo "== $tree: a window test failed (see above)"
        status=1
    fi
done
exit $status
