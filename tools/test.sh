#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test program under Xvfb; then builds the same
# suite with the address and undefined-behaviour checkers (clang, in build-sanitize) and runs it
# again, with the fuzz targets replaying the inputs that once broke the readers.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 900)

echo "Checked build (address and undefined-behaviour checkers):"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DVELLOMY_SANITIZE=ON \
    -DVELLOMY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" --timeout 1800
