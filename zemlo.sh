#!/usr/bin/env bash
# Set-up, build, start and test Zemlo on a Debian machine.
#   ./zemlo.sh run    install what is missing, build, start zemlorun
#   ./zemlo.sh test   install what is missing, build, run every test (also
#                     once more with AddressSanitizer and UBSan)
# Both are safe to run again. Benchmarks are built by "test" and run on request:
#   build/release/bin/bench_<name>
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core)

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

jobs() { nproc 2>/dev/null || echo 2; }

build() { # build <dir> [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$(jobs)"
}

run_tests() { # run_tests <dir>
    (cd "$1" && ctest --output-on-failure -j "$(jobs)")
}

case "${1:-}" in
    run)
        install_missing
        build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
        exec build/release/bin/zemlorun
        ;;
    test)
        install_missing
        build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
        run_tests build/release
        build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZEMLO_SANITIZE=ON
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build/sanitize
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
