#!/usr/bin/env python3
"""One line per figure of the benchmarks' JSON output: the operation's time
beside its anchor measured in the same run, their ratio and its goal.

A figure is a counter x_<anchor> (the ratio) with <anchor>_ms and goal, or
stall_ms (the longest wait of the user-interface thread) with stall_idle_ms
(the same wait with nothing to do) and stall_goal_ms.
Of repeated runs the median is shown."""

import json
import re
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
FORMAT = "%-20s %-28s %9s  %-7s %9s %7s %6s  %s"


def figures(path):
    try:
        with open(path) as f:
            runs = json.load(f).get("benchmarks", [])
    except (OSError, ValueError):
        return  # a benchmark that ran nothing or failed
    label = path.rsplit("/", 1)[-1].removesuffix(".json")
    medians = [r for r in runs if r.get("aggregate_name") == "median"]
    for r in medians or [r for r in runs if r.get("run_type") != "aggregate"]:
        name = r.get("run_name", r["name"]).removeprefix("BM_")
        # The run's settings say nothing of the figure.
        name = re.sub(r"/(repeats|iterations|min_time):[^/]*|/manual_time", "", name)
        own = r.get("open_ms", r.get("ms", r["real_time"] * UNIT_MS[r.get("time_unit", "ns")]))
        for key, ratio in r.items():
            if key.startswith("x_"):
                anchor = key[2:]
                yield (label, name, own, anchor, r.get(anchor + "_ms"), ratio, r.get("goal"), "")
        if "stall_ms" in r:
            yield (label, name + " stall", r["stall_ms"], "idle", r.get("stall_idle_ms"), None,
                   r.get("stall_goal_ms"), "max %.1f ms" % r.get("stall_max_ms", 0))


def main(paths):
    print(FORMAT % ("benchmark", "figure", "ms", "anchor", "anchor ms", "ratio", "goal", ""))
    for label, name, own, anchor, anchor_ms, ratio, goal, note in (
            f for p in paths for f in figures(p)):
        measured = own if ratio is None else ratio
        verdict = "" if goal is None else ("ok" if measured <= goal else "OVER")
        print(FORMAT % (label, name, "%.1f" % own, anchor,
                        "" if anchor_ms is None else "%.1f" % anchor_ms,
                        "" if ratio is None else "%.2f" % ratio,
                        "" if goal is None else "%g" % goal, (verdict + " " + note).strip()))


if __name__ == "__main__":
    main(sys.argv[1:])
