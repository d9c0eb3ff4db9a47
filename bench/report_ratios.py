#!/usr/bin/env python3
"""Prints each measurement of run_foundation.sh as a ratio to its reference.

usage: report_ratios.py RESULTS_FOLDER

Figures are medians over the repetitions of one run, so a measurement and
its reference always come from the same machine state. The verdict goes by
wall-clock time; the CPU-time ratio is printed beside it because on a busy
machine waiting for a core stretches wall-clock times unevenly.
"""
import json
import pathlib
import sys

# (results file, measured, reference, goal: at most this ratio)
TIME_RATIOS = [
    ("walk", "walk/with_info_files", "find/with_info_files", 1.1),
    ("walk", "walk/without_info_files", "find/without_info_files", 1.1),
    ("wall", "wall/write_wall_page", "wall/floor", 2.0),
    ("wall", "wall/rewrite_wall_page", "wall/floor", 2.0),
    ("thumbnail", "thumbnail/thumbnail_for", "thumbnail/vipsthumbnail", 1.2),
]
# (results file, measurement, goal for peak growth over text bytes)
MEMORY_RATIOS = [
    ("memory_typical", "memory/typical_records", 2.0),
    ("memory_walked", "memory/walked_records", 2.0),
]


def base_name(run_name):
    """'walk/x/iterations:5/real_time' -> 'walk/x'."""
    parts = [p for p in run_name.split("/") if ":" not in p and p != "real_time"]
    return "/".join(parts)


def load(folder, name):
    path = folder / (name + ".json")
    if not path.exists():
        return []
    return json.loads(path.read_text())["benchmarks"]


def median_run(runs, name):
    """The median aggregate when there are repetitions, else the one run."""
    matching = [r for r in runs if base_name(r["run_name"]) == name]
    medians = [r for r in matching if r.get("aggregate_name") == "median"]
    chosen = medians or [r for r in matching if r["run_type"] == "iteration"]
    if not chosen or chosen[0].get("error_occurred"):
        return None
    return chosen[0]


def best_ms(runs, name):
    """The fastest repetition: the least disturbed by other work."""
    times = [in_ms(r) for r in runs
             if base_name(r["run_name"]) == name and r["run_type"] == "iteration"]
    return min(times) if times else None


def in_ms(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


def verdict(ratio, goal):
    return "met" if ratio <= goal else "MISSED"


def main():
    folder = pathlib.Path(sys.argv[1])
    print("Medians; real = wall-clock ms, cpu = user+system ms (including the"
          " reference's child process);\nbest = ratio of the fastest"
          " repetitions; the verdict goes by the median wall-clock ratio.")
    print(f"{'measurement':26} {'real':>7} {'cpu':>7}  {'reference':26}"
          f" {'real':>7} {'cpu':>7}  {'ratio real':>10} {'ratio cpu':>9}"
          f" {'best':>5} {'goal':>5}")
    for file, measured, reference, goal in TIME_RATIOS:
        runs = load(folder, file)
        mine, theirs = median_run(runs, measured), median_run(runs, reference)
        if mine is None or theirs is None:
            print(f"{measured:26} (not measured)")
            continue
        real_ratio = in_ms(mine) / in_ms(theirs)
        cpu_ratio = mine["cpu_ms"] / theirs["cpu_ms"]
        best_ratio = best_ms(runs, measured) / best_ms(runs, reference)
        print(f"{measured:26} {in_ms(mine):7.0f} {mine['cpu_ms']:7.0f}"
              f"  {reference:26} {in_ms(theirs):7.0f} {theirs['cpu_ms']:7.0f}"
              f"  {real_ratio:10.2f} {cpu_ratio:9.2f} {best_ratio:5.2f}"
              f" {goal:5.1f}"
              f"  {verdict(real_ratio, goal)}")
    print()
    print(f"{'measurement':28} {'peak growth':>12} {'text bytes':>12}"
          f" {'ratio':>6} {'goal':>5}")
    for file, name, goal in MEMORY_RATIOS:
        runs = [r for r in load(folder, file) if base_name(r["run_name"]) == name]
        if not runs:
            print(f"{name:28} (not measured)")
            continue
        run = runs[0]
        ratio = run["peak_growth_bytes"] / run["text_bytes"]
        print(f"{name:28} {run['peak_growth_bytes'] / 1e6:10.1f}MB"
              f" {run['text_bytes'] / 1e6:10.1f}MB {ratio:6.2f} {goal:5.1f}"
              f"  {verdict(ratio, goal)}")


if __name__ == "__main__":
    main()
