#!/usr/bin/env python3
"""Compares two runs of bench/run_all.sh: for every figure both runs have, the new value as a
ratio of the old ("stress steady_ms  20.9 -> 4.39  0.21x of before"). Budgets are shown with
their limits. Usage: tools/bench_compare.py OLD.jsonl NEW.jsonl"""
import json
import sys


def load(path):
    runs = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            try:
                rec = json.loads(line)
            except json.JSONDecodeError as e:
                sys.exit(f"{path}:{n}: not a JSON line ({e})")
            runs[rec.get("bench", f"line {n}")] = rec
    return runs


def fmt(v):
    return "-" if v is None else f"{v:.4g}"


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    old, new = load(argv[1]), load(argv[2])
    rows = []
    for bench in sorted(set(old) | set(new)):
        o, n = old.get(bench, {}), new.get(bench, {})
        of, nf = o.get("figures", {}), n.get("figures", {})
        for key in sorted(set(of) | set(nf)):
            a, b = of.get(key), nf.get(key)
            if isinstance(a, (int, float)) and isinstance(b, (int, float)) and a != 0:
                ratio = f"{b / a:.2f}x of before"
            elif a == 0 and b == 0:
                ratio = "same (0)"
            else:
                ratio = "only in one run" if a is None or b is None else "-"
            rows.append((f"{bench} {key}", fmt(a), fmt(b), ratio))
        ob, nb = o.get("budgets", {}), n.get("budgets", {})
        for key in sorted(set(ob) | set(nb)):
            a, b = ob.get(key, {}), nb.get(key, {})
            verdict = "over budget" if b and b.get("value", 0) > b.get("limit", 0) else "within budget"
            rows.append((f"{bench} {key} (budget {fmt(b.get('limit', a.get('limit')))})", fmt(a.get("value")),
                         fmt(b.get("value")), verdict if b else "only before"))
        if o and n and o.get("ok", True) != n.get("ok", True):
            rows.append((f"{bench} ok", str(o.get("ok")), str(n.get("ok")), "changed"))
    width = max((len(r[0]) for r in rows), default=10)
    print(f"{'figure':<{width}}  {'before':>10}  {'after':>10}  ratio")
    for name, a, b, ratio in rows:
        print(f"{name:<{width}}  {a:>10}  {b:>10}  {ratio}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
