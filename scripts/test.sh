#!/usr/bin/env bash
# Runs every test: the Linux build, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh cmake g++ make libgtest-dev p7zip-full acl
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

# A short run of every fuzz target; scripts/fuzz.sh alone runs longer.
scripts/fuzz.sh 10

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUENDLE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

scripts/test-win32.sh
