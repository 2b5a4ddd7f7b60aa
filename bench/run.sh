#!/usr/bin/env bash
# Runs every benchmark of a build folder: bench/run.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}

"$build/bench/bench_sort"
