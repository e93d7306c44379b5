#!/usr/bin/env bash
# Installs what is missing, builds the program alone (tools/test.sh builds the tests and
# benchmarks), and starts Vellomy (any arguments go to the program).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh vellomy
exec build/app/vellomy "$@"
