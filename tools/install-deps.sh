#!/usr/bin/env bash
# Installs the Debian packages the program, its tests (with the checked build and the fuzz
# targets, which need clang, and the format check) and benchmarks need, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    clang libclang-rt-dev clang-format-14
    libwxgtk3.2-dev libgtk-3-dev libexpat1-dev libcairo2-dev libfribidi-dev
    cimg-dev
    libaspell-dev aspell-en
    libcurl4-openssl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth openbox x11-utils libxtst-dev poppler-utils acl
    fonts-liberation fonts-dejavu-core fonts-wqy-microhei fonts-thai-tlwg
)

# One question to dpkg for all of them; it names only the packages it knows.
declare -A installed=()
while read -r package; do
    installed[$package]=1
done < <(dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null |
    sed -n 's/^install ok installed //p')

missing=()
for p in "${packages[@]}"; do
    if [ -z "${installed[$p]:-}" ]; then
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
