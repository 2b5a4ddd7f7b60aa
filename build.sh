#!/usr/bin/env bash
# One entry for a new user and for CI.
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test headless (also under ASan/UBSan)
#   ./build.sh bench  install what is missing, build, run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
          fonts-liberation2 fontconfig poppler-utils python3
          qt6-translations-l10n
          desktop-file-utils appstream shared-mime-info dpkg-dev file lintian)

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
    cmake --preset "$preset" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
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
    build default build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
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
