#!/usr/bin/env python3
"""Writes the benchmark's source trees: many small files in nested folders, and a mix of sizes."""
import os
import random
import sys


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


WORDS = [b"alpha", b"beta", b"gamma", b"delta", b"quendle", b"archive", b"library", b"\n"]
_BLOCK = b""


def text(rng, size):
    global _BLOCK
    if not _BLOCK:
        _BLOCK = b" ".join(rng.choice(WORDS) for _ in range(200000))
    out = bytearray()
    while len(out) < size:
        start = rng.randrange(len(_BLOCK) // 2)
        out += _BLOCK[start:start + size - len(out)]
    return bytes(out)


def small_files(root, files, folders, rng):
    # Folders two deep: a handful at the top, the rest below them.
    top = max(1, folders // 100)
    leaves = [f"d{t:02}/s{s:03}" for t in range(top) for s in range(folders // top - 1)]
    for i in range(files):
        write(f"{root}/{leaves[i % len(leaves)]}/f{i:05}.txt", text(rng, rng.randint(100, 4000)))


def mixed_files(root, count, rng):
    for i in range(count):
        size = int(1024 * (20 * 1024) ** rng.random())  # log-uniform, 1 KB to 20 MB
        data = os.urandom(size) if i % 3 == 0 else text(rng, size)
        write(f"{root}/m{i % 10}/file{i:03}.bin", data)


def main():
    kind, root = sys.argv[1], sys.argv[2]
    rng = random.Random(20270101)
    if kind == "small":
        small_files(root, int(sys.argv[3]), int(sys.argv[4]), rng)
    else:
        mixed_files(root, int(sys.argv[3]), rng)


main()
