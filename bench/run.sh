#!/usr/bin/env bash
# Runs every benchmark of an optimised build folder: bench/run.sh BUILD_DIR [PASSPORT_FOLDER]
# PASSPORT_FOLDER keeps the generated passport files between runs; without it they go to a
# temporary folder under /tmp that is removed afterwards.
#
# Each process benchmark sets the program's process against a floor's process on the same files
# (bench_process: alternating, wall and CPU time, minimum and median, peak memory of each).
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR [PASSPORT_FOLDER]}
passports=${2:-}
scratch=$(mktemp -d /tmp/co2bench-out-XXXXXX)
if [[ -z $passports ]]; then
  passports=$(mktemp -d /tmp/co2bench-XXXXXX)
  trap 'rm -rf "$passports" "$scratch"' EXIT
else
  trap 'rm -rf "$scratch"' EXIT
fi
program=$(realpath "$build/app/co2passport")
bench=$(realpath "$build/bench")
# The first CPU this shell may run on; the pinned runs use it alone, as taskset -c would.
cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')

"$bench/bench_sort"
echo

declare -A runs=([1000]=21 [10000]=11 [100000]=5)
for count in 1000 10000 100000; do
  folder="$passports/$count"
  "$bench/bench_makepassports" "$folder" "$count"
  for pin in -1 "$cpu"; do
    "$bench/bench_process" --runs "${runs[$count]}" --pin "$pin" --cwd "$folder" \
      "list --sort date, $count passports" -- "$program" list . --sort date -- cat '*.co2'
  done
done
echo

one="$passports/1000/P000000.co2"
"$bench/bench_process" --runs 21 "show, one passport" -- "$program" show "$one" -- cat "$one"
"$bench/bench_process" --runs 21 "show, against the program's own start" \
  -- "$program" show "$one" -- "$program" --version
"$bench/bench_process" --runs 11 "pdf, one passport" \
  -- "$program" pdf "$one" -o "$scratch/one.pdf" -- cat "$one"
# The editor reads and may write its settings and passport folder: a home of its own.
mkdir -p "$scratch/home"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
  "$bench/bench_process" --runs 11 "editor start to its first frame (offscreen)" \
  -- "$bench/bench_editorstart" -- "$bench/bench_editorstart" --bare
echo

# Stores in the 100,000-file folder against an empty one.
"$bench/bench_store" "$passports/100000"
echo

# A PDF of 1,000 passports against a PDF of one; the search window's filter on 100,000 rows.
"$bench/bench_batchpdf" "$program" "$passports/1000"
"$bench/bench_filter" "$passports/100000"
echo

# A store with its records (a version, the journal, the lock) against the same store without,
# each in a passport of a folder of 10,000 passports saved through the program; then verify over
# another such folder, which no plain store has changed, against cat of its passports.
stores="$passports/stores10000"
records="$passports/records10000"
"$bench/bench_records" make "$stores"
"$bench/bench_records" make "$records"
"$bench/bench_process" --runs 41 "store with history against without, 10000 passports" \
  -- "$bench/bench_records" store kept "$stores/p00001.co2" \
  -- "$bench/bench_records" store plain "$stores/p00002.co2"
"$bench/bench_process" --runs 11 --cwd "$records" "verify, 10000 passports" \
  -- "$program" verify . -- cat '*.co2'
