#!/usr/bin/env bash
# Set-up, build, start and test Zemlo on a Debian machine.
#   ./zemlo.sh run    install what is missing, build, start zemlorun
#   ./zemlo.sh test   install what is missing, build, run every test (also
#                     once more with AddressSanitizer and UBSan)
#   ./zemlo.sh fuzz [harness] [seconds] [jobs]
#                     build the file readers' fuzzers with clang (installed by
#                     this command only) with at most <jobs> compile jobs and
#                     run one harness, or each in turn ("" for each), for the
#                     given time (default 60 s each); findings go to
#                     build/fuzz/findings/<harness>/ with the whole output of
#                     the run in fuzz.log there (the reason of a finding).
# ZEMLO_JOBS=<n> limits the build and test jobs of every command (default:
# every core).
# Both are safe to run again. Benchmarks are built by "run" (in the release
# tree), not by "test", which runs none of them, and run on request:
#   build/release/bin/bench_<name>
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          xvfb openbox xdotool x11-utils) # the real-screen tests; the window-paths suite also runs under openbox

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

jobs() { echo "${ZEMLO_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

build() { # build <dir> [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(jobs)"
}

# The suites on Xvfb (label "xvfb") wait for windows far more than they
# compute: they run in a second ctest beside the rest (at most half as many
# at once as the jobs, and at least two), started by start_xvfb_suites, their
# output kept in <dir>/xvfb-suites.log and shown by end_xvfb_suites.
# The test programs list their tests once, before the two ctests read the lists.
start_xvfb_suites() { # start_xvfb_suites <dir>
    local dir=$1 xjobs=$(($(jobs) / 2))
    ((xjobs >= 2)) || xjobs=2
    (cd "$dir" && ctest -N >/dev/null)
    (cd "$dir" && ctest --output-on-failure -L xvfb -j "$xjobs") >"$dir/xvfb-suites.log" 2>&1 &
    XVFB_PID=$!
}
end_xvfb_suites() { # end_xvfb_suites <dir>
    local rc=0
    wait "$XVFB_PID" || rc=$?
    echo "== The suites on Xvfb ($1/xvfb-suites.log):"
    cat "$1/xvfb-suites.log"
    return "$rc"
}
other_tests() { # other_tests <dir>: every test not on Xvfb
    (cd "$1" && ctest --output-on-failure -LE xvfb -j "$(jobs)")
}

fuzz_one() { # fuzz_one <harness> <seconds>
    local h=$1 secs=$2 work=build/fuzz/corpus/$1 found=build/fuzz/findings/$1
    mkdir -p "$work" "$found"
    echo "== fuzz $h for ${secs}s"
    # Seeds: the kept corpus (seed files and regressions); new inputs go to
    # the working corpus under build/. An input over a second or an
    # allocation over 64 MB is a finding.
    # The whole output stays in fuzz.log beside the findings; the summary
    # shown keeps the reason of a finding (a broken promise, an exception,
    # undefined behaviour).
    build/fuzz/bin/fuzz_"$h" "$work" "tests/fuzz/corpus/$h" \
        -dict=tests/fuzz/zemlo.dict -max_total_time="$secs" -timeout=1 -malloc_limit_mb=64 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$found/" 2>&1 |
        tee "$found/fuzz.log" |
        grep -E "^(==|SUMMARY|FINDING|stat::number_of_executed_units|stat::peak_rss_mb|Done|INFO: Seed|.*(crash|leak|timeout|oom)-)|runtime error:|terminate called|what\(\):" || true
}

fuzz_all() { # fuzz_all <harness or ""> <seconds>
    local names
    if [ -n "$1" ]; then names=$1; else names=$(sed -n 's/^set(ZEMLO_FUZZ_HARNESSES \(.*\))$/\1/p' tests/fuzz/harnesses.cmake); fi
    for h in $names; do
        [ -x build/fuzz/bin/fuzz_"$h" ] || { echo "no harness named $h" >&2; exit 2; }
        fuzz_one "$h" "$2"
    done
    echo "Findings (if any) are under build/fuzz/findings/."
}

case "${1:-}" in
    run)
        install_missing
        build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMLO_BENCHMARKS=ON
        exec build/release/bin/zemlorun
        ;;
    test)
        install_missing
        rc=0
        # The benchmarks run only on request: the test command does not
        # build them (some 120 of the release tree's 1400 processor seconds).
        build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMLO_BENCHMARKS=OFF
        start_xvfb_suites build/release
        other_tests build/release || rc=1
        # The sanitizer tree is built while the release tree's suites on Xvfb
        # still wait for their windows; both trees run whatever the other's
        # verdict, and the command fails if either failed.
        sanitized=0
        build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZEMLO_SANITIZE=ON -DZEMLO_BENCHMARKS=OFF && sanitized=1
        end_xvfb_suites build/release || rc=1
        if ((sanitized)); then
            export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
            start_xvfb_suites build/sanitize
            other_tests build/sanitize || rc=1
            end_xvfb_suites build/sanitize || rc=1
        else
            echo "The sanitizer tree did not build." >&2
            rc=1
        fi
        exit "$rc"
        ;;
    fuzz)
        PACKAGES+=(clang libclang-rt-14-dev)
        install_missing
        [ -z "${4:-}" ] || ZEMLO_JOBS=$4
        CC=clang CXX=clang++ build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMLO_FUZZ=ON
        fuzz_all "${2:-}" "${3:-60}"
        ;;
    *)
        echo "usage: $0 run|test|fuzz [harness] [seconds] [jobs]" >&2
        exit 2
        ;;
esac
