#!/usr/bin/env bash
# One entry for a new user and for CI.
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test headless (also under ASan/UBSan)
#   ./build.sh bench  install what is missing, build, run the benchmarks
# With CI=true, `test` also treats warnings as errors and runs clang-tidy and the format check.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
          libcups2-dev fonts-liberation2 fontconfig poppler-utils acl python3
          qt6-translations-l10n
          desktop-file-utils appstream shared-mime-info dpkg-dev file lintian)

# In CI, on Debian 12's compiler and the pinned tools, a warning fails the build. Elsewhere it
# does not, so that a new user's newer compiler cannot fail their `./build.sh test`.
ci=false
if [ "${CI:-}" = true ]; then
    ci=true
    packages+=(clang-tidy-14 clang-format-14 git)
fi
werror=OFF
$ci && werror=ON

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local preset=$1 dir=$2
    cmake --preset "$preset" -DCO2_WERROR="$werror" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

# The sources under version control; in a copy without git, every source file.
tracked_sources() {
    if git -c safe.directory="$PWD" rev-parse --git-dir >/dev/null 2>&1; then
        git -c safe.directory="$PWD" ls-files -z -- '*.cpp' '*.h'
    else
        find app bench editor passport print resources search settings tests toolkit \
            \( -name '*.cpp' -o -name '*.h' \) -print0
    fi
}

check_format() {
    echo "Format check (clang-format-14)"
    tracked_sources | xargs -0 clang-format-14 --dry-run -Werror
}

# Every source of the program, its tests and benchmarks that the build compiles; moc and uic
# output is Qt's.
tidy_sources() {
    sed -n 's/^ *"file": "\([^"]*\)".*/\1/p' "$1/compile_commands.json" |
        grep -E "^$(pwd -P)/(app|bench|editor|passport|print|search|settings|tests|toolkit)/" |
        grep -v '_autogen/' | sort -u
}

check_tidy() {
    local dir=$1
    echo "clang-tidy-14 over $(tidy_sources "$dir" | wc -l) sources"
    # Its count of the warnings it suppressed in Qt's headers is no news.
    tidy_sources "$dir" |
        xargs -P "$(nproc)" -n 1 clang-tidy-14 -p "$dir" --quiet --warnings-as-errors='*' 2>&1 |
        sed '/^[0-9]* warnings\? generated\.$/d'
}

jobs=$(nproc)
case "${1:-run}" in
run)
    install_missing
    build default build
    shift || true
    exec build/app/co2passport "$@"
    ;;
test)
    install_missing
    $ci && check_format
    build default build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
    $ci && check_tidy build
    build asan build-asan
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
bench)
    install_missing
    build default build
    bench/run.sh build
    ;;
*)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
