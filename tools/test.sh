#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests under a virtual X server.
#
#   tools/test.sh            the everyday run: every test program, the format and layering checks
#                            and one short run of every benchmark, in build/
#   tools/test.sh --checked  the checked run, in build-sanitize/: clang builds the program and every
#                            test program with the address and undefined-behaviour checkers, and
#                            the tests of what they guard most run on it: the readers of outside input (fed every input
#                            that once broke one), the rich-text engine and the document model
#   tools/test.sh --ci       what CI runs: both, with every compiler warning an error and only
#                            line tables for debug information, in build-ci/ and build-ci-checked/
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
    "" | --checked | --ci) ;;
    *)
        echo "usage: tools/test.sh [--checked | --ci]" >&2
        exit 2
        ;;
esac

jobs=$(nproc)

# ordinary <build folder> [cmake options...]
ordinary() {
    local folder=$1
    shift
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$folder" -j"$jobs"
    (cd "$folder" && ctest --output-on-failure -j"$jobs" --timeout 900)
}

# checked <build folder> [cmake options...]
checked() {
    local folder=$1
    shift
    echo "Checked build (address and undefined-behaviour checkers):"
    CC=clang CXX=clang++ cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DVELLOMY_SANITIZE=ON \
        -DVELLOMY_BUILD_FUZZERS=OFF -DVELLOMY_BUILD_BENCHMARKS=OFF "$@"
    # Every program and test program is built here too, so that clang compiles all of them; only
    # the tests of what the checkers guard most run here.
    cmake --build "$folder" -j"$jobs"
    (cd "$folder" && ctest --output-on-failure -j"$jobs" --timeout 1800 -L checked)
}

tools/install-deps.sh
case "$mode" in
    "")
        tools/build.sh
        (cd build && ctest --output-on-failure -j"$jobs" --timeout 900)
        ;;
    --checked)
        checked build-sanitize
        ;;
    --ci)
        ordinary build-ci -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
        checked build-ci-checked -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
        ;;
esac
