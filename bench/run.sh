#!/usr/bin/env bash
# Runs every benchmark of a build folder: bench/run.sh BUILD_DIR [PASSPORT_FOLDER]
# PASSPORT_FOLDER keeps the generated passport files between runs; without it they go to a
# temporary folder under /tmp that is removed afterwards.
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR [PASSPORT_FOLDER]}
passports=${2:-}
if [[ -z $passports ]]; then
  passports=$(mktemp -d /tmp/co2bench-XXXXXX)
  trap 'rm -rf "$passports"' EXIT
fi

"$build/bench/bench_sort"
"$build/bench/bench_listing" "$passports"
# A process of its own, started from this small shell, so that its peak is its own.
"$build/bench/bench_listing" --peak "$passports/100000"
"$build/bench/bench_batchpdf" "$build/app/co2passport" "$passports/1000"
"$build/bench/bench_filter" "$passports/100000"
