#!/usr/bin/env bash
# Builds in ./build the targets named (the program is `vellomy`), or everything (program, tests,
# benchmarks) when none is. Configures ./build the first time; after that the build configures
# again by itself when a CMakeLists.txt has changed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/Makefile ] && [ ! -f build/build.ninja ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build -j"$(nproc)" "${targets[@]}"
