#!/usr/bin/env python3
"""Prints the benchmark's figures and checks them against the targets."""
import json
import os
import re
import statistics
import sys

TARGETS = {  # archive: (quendle / 7z x, quendle / 7z t)
    "a": (1.0, 1.05),
    "b-empty": (0.7, None),
    "b-overwrite": (1.0, None),
    "c": (1.0, None),
}
TITLES = {
    "a": "(a) one 400 MB file of base64 text",
    "b-empty": "(b) 10,000 small files in 4,000 folders, empty destination",
    "b-overwrite": "(b) the same over a destination holding every file",
    "c": "(c) 200 files from 1 KB to 20 MB",
}


def medians(results, name):
    times = {}
    for run in (1, 2):
        with open(os.path.join(results, f"{name}.{run}.json")) as f:
            for r in json.load(f)["results"]:
                times.setdefault(r["command"], []).extend(r["times"])
    return {command: statistics.median(t) for command, t in times.items()}


def rss(results, name, tool):
    with open(os.path.join(results, f"{name}.{tool}.rss")) as f:
        return int(f.read().split()[-1])


def syscalls(results, name, tool):
    path = os.path.join(results, f"{name}.{tool}.strace")
    if not os.path.exists(path):
        return None, {}
    calls = {}
    total = None
    for line in open(path):
        fields = line.split()
        if len(fields) >= 5 and re.match(r"^[\d.]+$", fields[0]):
            count = int(fields[3])
            if fields[-1] == "total":
                total = count
            else:
                calls[fields[-1]] = count
    return total, calls


def main():
    results, files = sys.argv[1], int(sys.argv[2])
    failed = []
    for name, title in TITLES.items():
        m = medians(results, name)
        q, x, t = m["quendle"], m["7z x"], m["7z t"]
        print(f"\n{title}")
        print(f"  median wall time: quendle {q:.3f} s   7z x {x:.3f} s   7z t {t:.3f} s")
        target_x, target_t = TARGETS[name]
        line = f"  quendle / 7z x = {q / x:.3f} (target <= {target_x})"
        line += f"   quendle / 7z t = {q / t:.3f}"
        if target_t:
            line += f" (target <= {target_t})"
        print(line)
        if q / x > target_x:
            failed.append(f"{name}: quendle / 7z x")
        if target_t and q / t > target_t:
            failed.append(f"{name}: quendle / 7z t")
        peaks = {tool: rss(results, name, tool) for tool in ("quendle", "7z x", "7z t")}
        print("  peak resident memory: " +
              "   ".join(f"{tool} {kb / 1024:.1f} MiB" for tool, kb in peaks.items()))
        if peaks["quendle"] > peaks["7z x"]:
            failed.append(f"{name}: peak memory")
        for tool in ("quendle", "7z x"):
            total, calls = syscalls(results, name, tool)
            if total is None:
                continue
            top = ", ".join(f"{k} {v}" for k, v in sorted(calls.items(), key=lambda kv: -kv[1])[:8])
            print(f"  system calls, {tool}: {total} in all, {total / files:.2f} per file ({top})")
    print()
    if failed:
        print("MISSED: " + "; ".join(failed))
    else:
        print("All targets met.")


main()
