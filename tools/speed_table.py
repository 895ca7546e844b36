#!/usr/bin/env python3
"""Turns the output of one ./bench.sh run into the README's speed table.

    ./bench.sh | tee bench.log
    tools/speed_table.py bench.log

Times are the medians of the five repetitions; ratios and growth come from the goals table the
run ends with (growth: the case's x_10x / the baseline's base_10x).
"""
import re
import sys

# Benchmark name -> (goal name in the goals table, what a row calls the case, the baseline's words,
# the unit of the size)
CASES = {
    "BM_FolderList": ("folder list", "folder list",
                      "the listing put into a plain list with the same folder icons", "subfolders"),
    "BM_UpdateRemote": ("preferences update", "preferences update",
                        "a plain read and write of the row as bytes", "lines"),
    "BM_Page6Activation": ("page 6 activation, long preferences", "page 6 activation",
                           "the same read and write, then the partner query's first row on a "
                           "connection of its own", "lines"),
    "BM_StartToPage1Painted": ("start-up to page 1 painted", "start-up to page 1 painted",
                               "a bare dialog with one label", None),
    "BM_StartPage1AlonePainted": ("start-up, page 1 alone",
                                  "start-up, page 1 alone (the flow bringing up page 1, nothing "
                                  "else of the wizard's start)", "the same bare dialog", None),
    "BM_Page5Activation": ("page 5 activation", "page 5 activation",
                           "the query read by column number into a plain list", "sites"),
    "BM_Page5FirstLoadHeap": ("page 5 first load, heap", "page 5 first load, own process",
                              "the plain list's first load, own process", "sites"),
    "BM_Page6Prefill": ("page 6 prefill on a master", "page 6 prefill on a master",
                        "the same query read raw for its first row", "sites"),
    "BM_Page6MasterEMailArrival": ("page 6 on an e-mail master, arrival",
                                   "page 6 on an e-mail master, arrival",
                                   "the row read as bytes, the sites' lines set in it by a plain "
                                   "table of their keys, the row written, then the first partner row "
                                   "read on a connection of its own", "sites"),
    "BM_Page6MasterEMailReturn": ("page 6 on an e-mail master, return",
                                  "page 6 on an e-mail master, return",
                                  "the same plain work, every line found and replaced", "sites"),
    "BM_FinishReset": ("Finish's reset", "Finish's reset", "one set-wise UPDATE", "sites"),
    "BM_Page1Browse": ("page 1 browse", "page 1's browse for the database",
                       "the page's query texts read raw, the users' names put into a plain "
                       "drop-down list in one go", "users"),
    "BM_Page5Add": ("page 5 Add", "page 5's Add",
                    "the same done plainly on a second page 5: one entry's text changed, the "
                    "boxes emptied, Add and Cancel hidden", "sites"),
    "BM_Page6Note": ("page 6 note", "page 6's arrival with a set-up note",
                     "the same arrival with an empty note, then the note's text set in a plain "
                     "read-only box", "bytes"),
    "BM_AnswersDryRun": ("answers dry run, e-mail master", "answers dry run, e-mail master",
                         "the same reads, a list of the changed lines and of each partner row, "
                         "plainly", "sites"),
    "BM_AnswersRun": ("answers run, e-mail master", "answers run, e-mail master",
                      "the same reads and writes in one transaction, plainly", "sites"),
}

MEDIAN = re.compile(r"^(BM_\w+)/(\d+)/(?:iterations:\d+/)?repeats:\d+/manual_time_median\s+([\d.]+) "
                    r"(ms|us|s)\b(.*)$")
GOAL = re.compile(r"^(.+?)\s+(\d+)\s+([\d.]+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)$")


def milliseconds(value, unit):
    return float(value) * {"ms": 1.0, "us": 0.001, "s": 1000.0}[unit]


def shown_time(ms):
    return f"{ms:#.3g} ms" if ms < 100 else f"{ms:.0f} ms"


def main(path):
    medians, goals = {}, {}
    with open(path, encoding="utf-8") as log:
        in_goals = False
        for line in log:
            line = line.rstrip("\n")
            if line.startswith("goal "):
                in_goals = True
                continue
            if in_goals:
                match = GOAL.match(line)
                if match:
                    goals[(match[1].strip(), int(match[2]))] = match.groups()
                continue
            match = MEDIAN.match(line)
            if match:
                base = re.search(r"base_ms=([\d.]+)(k?)", match[5])
                base_ms = float(base[1]) * (1000.0 if base[2] else 1.0) if base else None
                medians[(match[1], int(match[2]))] = (milliseconds(match[3], match[4]), base_ms)
    print("| Case | Time | Baseline | Ratio (goal) | Growth | Holds |")
    print("|---|---|---|---|---|---|")
    seen = set()
    for (bench, size), (time_ms, base_ms) in medians.items():
        goal_name, label, baseline, unit = CASES[bench]
        goal = goals.get((goal_name, size))
        first = bench not in seen
        seen.add(bench)
        case = label if unit is None else f"{label}, {size:,} {unit}"
        base_words = baseline if first else "the same"
        ratio = goal[2] if goal else "-"
        if goal and first and goal[3] != "-":
            limit = goal[3].strip("()[]").rstrip("0").rstrip(".")
            # A limit in square brackets binds only from a larger size on.
            below = goal[3].startswith("[")
            ratio += f" (≤ {limit} at the larger sizes)" if below else f" (≤ {limit})"
        if goal and goal[6] != "-":
            # The start-up compares the processes' peak resident memory, the others their heap.
            memory = "peak memory" if unit is None else "heap"
            ratio += f"; {memory} {goal[6]}" + (f" (≤ {goal[7]})" if first else "")
        growth = f"{goal[4]} / {goal[5]}" if goal and goal[4] != "-" else ""
        # A limit in brackets is reported, not held: only the growth is, at that size.
        holds = goal[8] if goal else "-"
        if goal and (goal[3].startswith(("(", "[")) or goal[7].startswith(("(", "["))):
            holds += " (growth)" if goal[3] != "-" else " (reported)"
        print(f"| {case} | {shown_time(time_ms)} | {base_words}, {shown_time(base_ms)} | "
              f"{ratio} | {growth} | {holds} |")


if __name__ == "__main__":
    main(sys.argv[1])
