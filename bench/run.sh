#!/usr/bin/env bash
# Measures quendle against 7-Zip's own command line on the same machine and the same 7z.so:
# extraction (`7z x`) and decoding alone (`7z t`, the floor). Usage: bench/run.sh [RUNS]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
"$repo/scripts/install-deps.sh" cmake g++ make p7zip-full hyperfine time strace python3

build="$repo/build-bench"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENDLE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quendle >/dev/null
quendle="$build/command/quendle"
library=/usr/lib/p7zip/7z.so
sevenzip=/usr/lib/p7zip/7z  # the 7z command without its shell wrapper; it loads the same 7z.so
password=$(sed -n 's/^QUENDLE_DEFAULT_ARCHIVE_PASSWORD:STRING=//p' "$build/CMakeCache.txt")

work=$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/quendle-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
results="$work/results"
mkdir -p "$results"

echo "Making the archives (LZMA2, AES, default password)..."
mkdir -p "$work/src-a"
head -c 300000000 /dev/urandom | base64 -w 76 > "$work/src-a/big.txt"
python3 "$repo/bench/make_trees.py" small "$work/src-b" 10000 4000
python3 "$repo/bench/make_trees.py" mixed "$work/src-c" 200
for name in a b c; do
  (cd "$work/src-$name" && 7z a -bd -p"$password" "$work/$name.7z" . >/dev/null)
done

# measure NAME ARCHIVE SOURCE [overwrite]
measure() {
  local name=$1 archive=$2 source=$3 mode=${4:-empty}
  local dest="$work/out-$name" prepare
  rm -rf "$dest"
  # quendle must have extracted everything before its time means anything.
  local code=0
  "$quendle" "$library" "$archive" "$dest" || code=$?
  [ "$code" -eq 1 ] || { echo "quendle failed on $name (exit code $code)"; exit 1; }
  diff -r "$source" "$dest" >/dev/null || { echo "quendle's output differs on $name"; exit 1; }
  # The sync lets the previous run's write-out finish before the next run is timed, so that
  # no run pays for another's.
  if [ "$mode" = overwrite ]; then prepare=sync; else prepare="sh -c 'rm -rf $dest; sync'"; fi

  local q="$quendle $library $archive $dest"
  local x="$sevenzip x -bd -p$password -y -o$dest $archive"
  local t="$sevenzip t -bd -p$password $archive"
  echo "Timing $name..."
  # hyperfine runs one command's runs after another's: a second pass in the reverse order
  # cancels what drifts meanwhile.
  hyperfine -N -i --style none --warmup 1 --runs "$runs" --prepare "$prepare" \
    --export-json "$results/$name.1.json" -n quendle "$q" -n "7z x" "$x" -n "7z t" "$t" >/dev/null
  hyperfine -N -i --style none --warmup 1 --runs "$runs" --prepare "$prepare" \
    --export-json "$results/$name.2.json" -n "7z t" "$t" -n "7z x" "$x" -n quendle "$q" >/dev/null
  for tool in quendle "7z x" "7z t"; do
    local cmd=$q
    [ "$tool" = "7z x" ] && cmd=$x
    [ "$tool" = "7z t" ] && cmd=$t
    [ "$mode" = overwrite ] || rm -rf "$dest"
    sync
    /usr/bin/time -f "%M" -o "$results/$name.$tool.rss" $cmd >/dev/null 2>&1 || true
  done
  if [ "$name" = b-empty ] || [ "$name" = b-overwrite ]; then
    for tool in quendle "7z x"; do
      local cmd=$q
      [ "$tool" = "7z x" ] && cmd=$x
      [ "$mode" = overwrite ] || rm -rf "$dest"
      sync
      strace -f -c -o "$results/$name.$tool.strace" $cmd >/dev/null 2>&1 || true
    done
  fi
}

measure a "$work/a.7z" "$work/src-a"
measure b-empty "$work/b.7z" "$work/src-b"
measure b-overwrite "$work/b.7z" "$work/src-b" overwrite
measure c "$work/c.7z" "$work/src-c"

python3 "$repo/bench/report.py" "$results" 10000
