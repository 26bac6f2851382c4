#!/usr/bin/env bash
# Fuzzes the pure pieces that take outside input (the command-line splitter, the item-path
# rules, the trimming of the system's texts, the text conversions) with clang's libFuzzer,
# every target for SECONDS at the same time (default 600). The corpus grows in
# build-fuzz/corpus/ from run to run; an input that breaks a check is kept in
# build-fuzz/findings/ and fails the run.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scripts/install-deps.sh cmake make clang
# libFuzzer comes with the runtime of the installed clang's version.
scripts/install-deps.sh "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null

targets=(command_line_fuzzer item_path_fuzzer system_text_fuzzer text_fuzzer)
mkdir -p build-fuzz/findings
pids=()
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  options=(-max_total_time="$seconds" -artifact_prefix="build-fuzz/findings/$target-")
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  "build-fuzz/$target" "${options[@]}" "build-fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "build-fuzz/$target.log"), no finding"
  else
    echo "$target: FAILED (build-fuzz/$target.log):"
    grep -E 'check failed|ERROR|SUMMARY|Test unit written' "build-fuzz/$target.log" || tail -20 "build-fuzz/$target.log"
    failed=1
  fi
done
exit $failed
