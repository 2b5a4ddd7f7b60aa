#!/usr/bin/env bash
# Runs every benchmark of a build folder: bench/run.sh BUILD_DIR [PASSPORT_FOLDER]
# PASSPORT_FOLDER keeps the generated passport files between runs; without it they go to a
# temporary folder under /tmp that is removed afterwards.
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR [PASSPORT_FOLDER]}

"$build/bench/bench_sort"
"$build/bench/bench_listing" ${2:+--dir "$2"}
