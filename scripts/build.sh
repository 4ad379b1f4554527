#!/usr/bin/env bash
# Configures and builds. Without arguments: the program's build in ./build. With arguments:
# build.sh FOLDER [cmake options...], as the test command does for its checked builds.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANYUE_WERROR=OFF -DLANYUE_SANITIZE=OFF "$@" >/dev/null
cmake --build "$dir" -j"${JOBS:-2}"
