#!/usr/bin/env bash
# Installs the Debian packages the program, its tests (with the checked build and the fuzz
# targets, which need clang, and the format check) and benchmarks need, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    clang libclang-rt-dev clang-format-14
    libwxgtk3.2-dev libexpat1-dev
    cimg-dev
    libaspell-dev aspell-en
    libcurl4-openssl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth openbox x11-utils
    fonts-liberation fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
