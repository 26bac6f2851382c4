#!/usr/bin/env bash
# Builds quendle, makes a sample archive with the default password and unpacks it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh cmake g++ make libgtest-dev p7zip-full
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target quendle >/dev/null
password=$(sed -n 's/^QUENDLE_DEFAULT_ARCHIVE_PASSWORD:STRING=//p' build/CMakeCache.txt)

demo=$(mktemp -d)
mkdir -p "$demo/files/lib/x86"
echo "Hello from quendle" > "$demo/files/readme.txt"
head -c 100000 /dev/urandom > "$demo/files/lib/x86/native.dll"
(cd "$demo/files" && 7z a -bd -p"$password" "$demo/sample.7z" . >/dev/null)

set +e
build/command/quendle /usr/lib/p7zip/7z.so "$demo/sample.7z" "$demo/out"
echo "quendle exit code: $? (1 means success)"
set -e
find "$demo/out" | sort
