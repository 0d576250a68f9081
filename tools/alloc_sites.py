#!/usr/bin/env python3
"""Sums up the allocation stacks a benchmark wrote with FQ_ALLOC_TRACE=FILE (see
bench/alloc_counter.h): the places that allocate most, each with the callers that lead to it.
Usage: tools/alloc_sites.py FILE [DEPTH]   (DEPTH: frames shown per place, default 6)"""
import collections
import re
import subprocess
import sys

# Frames inside the allocator and the standard library say little about who asked.
NOISE = re.compile(r"^(operator new|std::|__gnu_cxx::|void std::|fmt::|nlohmann::)")


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=False).stdout
    return out.splitlines()


def frame_key(line):
    """(binary, symbol or None, offset) of one backtrace_symbols_fd line."""
    m = re.match(r"^([^(]*)\(([^)+]*)\+(0x[0-9a-f]+)\)", line)
    if not m:
        return (line.strip(), None, None)
    return (m.group(1), m.group(2) or None, m.group(3))


def resolve(keys):
    """Names for frames without a dynamic symbol, through addr2line on their binary."""
    names = {}
    by_binary = collections.defaultdict(set)
    for binary, sym, off in keys:
        if sym is None and off is not None:
            by_binary[binary].add(off)
    for binary, offs in by_binary.items():
        offs = sorted(offs)
        out = subprocess.run(["addr2line", "-f", "-C", "-e", binary] + offs, capture_output=True, text=True,
                             check=False).stdout.splitlines()
        for i, off in enumerate(offs):
            fn = out[2 * i] if 2 * i < len(out) else "??"
            names[(binary, None, off)] = fn if fn != "??" else binary.rsplit("/", 1)[-1] + " ?"
    return names


def frame_name(key, resolved):
    binary, sym, off = key
    if sym:
        return sym
    return resolved.get(key, binary.rsplit("/", 1)[-1] + " ?")


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    depth = int(argv[2]) if len(argv) == 3 else 6
    stacks, cur = [], []
    with open(argv[1], encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("--"):
                stacks.append(tuple(cur))
                cur = []
            else:
                cur.append(frame_key(line))
    resolved = resolve({k for s in stacks for k in s})
    stacks = [tuple(frame_name(k, resolved) for k in s) for s in stacks]
    mangled = sorted({n for s in stacks for n in s})
    names = dict(zip(mangled, demangle(mangled)))
    counts = collections.Counter()
    for s in stacks:
        frames = [names.get(n, n) for n in s]
        frames = [re.sub(r"\(.*", "", fr) for fr in frames]
        useful = [fr for fr in frames if not NOISE.match(fr)] or frames
        counts[tuple(useful[:depth])] += 1
    total = sum(counts.values())
    print(f"{total} allocations in {len(counts)} places")
    for stack, n in counts.most_common(25):
        print(f"{n:7d} {100.0 * n / max(total, 1):5.1f}%  " + "\n                <- ".join(stack))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
