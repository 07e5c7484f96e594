# Shared by the scripts in this folder: finds the project, installs what it lacks, and builds it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# GCC 12's sanitizers misread some dynamic thread-local blocks (those that sound libraries load) and
# crash while checking for leaks at exit; leaving __tls_get_addr alone avoids it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-intercept_tls_get_addr=0} LSAN_OPTIONS=${LSAN_OPTIONS:-intercept_tls_get_addr=0}

# install_packages [PACKAGE...]: installs what is missing of packages.txt and of the given packages.
install_packages() {
    local wanted missing=() package sudo=()
    mapfile -t wanted < <(grep -Ev '^(#|$)' "$root/scripts/packages.txt")
    wanted+=("$@")
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "Zimo needs this system's equivalents of these Debian packages: ${wanted[*]}" >&2
        return
    fi
    local installed
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n')
    for package in "${wanted[@]}"; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Zimo needs Debian packages that are not installed. As root, run:" >&2
            echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: builds the targets, or everything, into build/PRESET.
build() {
    local preset=$1
    shift
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" --log-level=WARNING
    cmake --build "$root/build/$preset" ${1:+--target "$@"}
}

# run_tests PRESET [CTEST_ARGUMENT...]
run_tests() {
    (cd "$root" && ctest --preset "$1" --parallel "$(nproc)" "${@:2}")
}
