#!/usr/bin/env bash
# Configures (once), builds and stages the program folder app/.
#   scripts/build.sh              everything: the programs, the tests and the benchmarks
#   scripts/build.sh TARGET...    only these CMake targets and what they need (scripts/run builds
#                                 the program it starts and the staging of app/, vantiro_stage_media)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
if [[ ! -f build/build.ninja ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build "${targets[@]}"
