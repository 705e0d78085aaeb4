#!/usr/bin/env python3
"""Draws a run of the balance simulator (stackworks sim --plot calls it through tools/plot-sim.sh).

    python3 tools/plot_sim.py SERIES.csv MARKS.json OUT.png [TITLE]

Top panel: gold and income per second on a log axis over time, with the milestones (first upgrade, each
factory, each world) marked as vertical lines. Bottom panel: floors built and the sum of floor levels.
Time is in hours for runs up to two days and in days beyond. Stretches away from the game are shaded.
"""
import csv
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_series(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"plot_sim: {path} has no rows")
    return rows


def main(argv):
    if len(argv) not in (4, 5):
        sys.exit(__doc__)
    rows = read_series(argv[1])
    with open(argv[2]) as f:
        marks = json.load(f).get("marks", [])
    title = argv[4] if len(argv) == 5 else "balance simulator"

    span = float(rows[-1]["time"])
    unit, scale = ("days", 86400.0) if span > 2 * 86400 else ("hours", 3600.0)
    t = [float(r["time"]) / scale for r in rows]
    # Zero cannot sit on a log axis: the curves start where there is something to show.
    gold = [max(float(r["gold"]), 1e-1) for r in rows]
    income = [max(float(r["income"]), 1e-1) for r in rows]

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 6.5), sharex=True, dpi=80,
                                      gridspec_kw={"height_ratios": [3, 2]})
    top.plot(t, gold, color="#d4a017", label="gold")
    top.plot(t, income, color="#2e7d32", label="income per second")
    top.set_yscale("log")
    top.set_ylabel("coins")
    top.set_title(title)
    top.grid(True, which="major", alpha=0.3)

    # Away from the game: between a row out of the game and the next row in it.
    for prev, cur in zip(rows, rows[1:]):
        if prev["in_game"] == "1" and cur["in_game"] == "0":
            top.axvspan(float(prev["time"]) / scale, float(cur["time"]) / scale, color="#90a4ae", alpha=0.15,
                        lw=0)

    # Every milestone gets its line; a label only where it does not crowd the one before it (worlds first).
    marks.sort(key=lambda m: (not m["label"].startswith("world"), m["time"]))
    labelled = []
    width = max(t[-1] - t[0], 1e-9)
    for mark in marks:
        x = mark["time"] / scale
        world = mark["label"].startswith("world")
        colour = "#6a1b9a" if world else "#1565c0"
        for ax in (top, bottom):
            ax.axvline(x, color=colour, alpha=0.45 if world else 0.25, lw=0.8)
        if all(abs(x - other) > width / 45 for other in labelled):
            labelled.append(x)
            top.annotate(mark["label"], (x, 1.0), xycoords=("data", "axes fraction"), rotation=90, fontsize=7,
                         va="top", ha="right", color=colour, xytext=(-1, -2), textcoords="offset points")
    top.legend(loc="lower right", fontsize=8)

    bottom.plot(t, [int(r["floors"]) for r in rows], color="#1565c0", label="floors built")
    bottom.set_ylabel("floors")
    levels = bottom.twinx()
    levels.plot(t, [int(r["levels"]) for r in rows], color="#c62828", label="sum of levels")
    levels.set_ylabel("levels")
    bottom.set_xlabel(unit)
    bottom.grid(True, alpha=0.3)
    handles = bottom.get_legend_handles_labels()[0] + levels.get_legend_handles_labels()[0]
    bottom.legend(handles, [h.get_label() for h in handles], loc="upper left", fontsize=8)

    fig.tight_layout()
    fig.savefig(argv[3])


if __name__ == "__main__":
    main(sys.argv)
