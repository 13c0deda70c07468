#!/usr/bin/env bash
# Writes the sample jobs of data/ (*.prs) again from the problems of
# tests/samples/sample_jobs.h, with the program's own job writer.
#   tools/write_samples.sh
# Needs a release build (./zemlo.sh test or the quick build of the README).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release -j3 --target test_samples
ZEMLO_WRITE_SAMPLES=1 build/release/bin/test_samples --gtest_filter='SampleJobs.Write'
ls -l data/*.prs
