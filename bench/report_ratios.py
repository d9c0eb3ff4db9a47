#!/usr/bin/env python3
"""Prints each measurement of a benchmark run as a ratio to its reference.

usage: report_ratios.py RESULTS_FOLDER [foundation|web|scale|pages]

"foundation" (the default) reports run_foundation.sh, "web" run_web.sh,
"scale" run_scale.sh, "pages" run_pages.sh.

Figures are medians over the repetitions of one run, so a measurement and
its reference always come from the same machine state. The verdict goes by
wall-clock time; the CPU-time ratio is printed beside it because on a busy
machine waiting for a core stretches wall-clock times unevenly.
"""
import json
import pathlib
import sys

# (results file, measured, reference, goal: at most this ratio)
FOUNDATION_TIME_RATIOS = [
    ("walk", "walk/with_info_files", "find/with_info_files", 1.1),
    ("walk", "walk/without_info_files", "find/without_info_files", 1.1),
    ("wall", "wall/write_wall_page", "wall/floor", 2.0),
    ("wall", "wall/rewrite_wall_page", "wall/floor", 2.0),
    ("thumbnail", "thumbnail/thumbnail_for", "thumbnail/vipsthumbnail", 1.2),
]
# Pages against a wall written with every tile made anew, in the same run.
PAGES_TIME_RATIOS = [
    ("pages", "pages/show_detail", "pages/write_wall_page", 0.5),
    ("pages", "pages/search_one_word", "pages/write_wall_page", 1.0),
    ("pages", "pages/search_three_words", "pages/write_wall_page", 1.0),
]
# (results file, measurement, goal for peak growth over text bytes)
MEMORY_RATIOS = [
    ("memory_typical", "memory/typical_records", 2.0),
    ("memory_walked", "memory/walked_records", 2.0),
]


PAGE_SIZES = ["100KB", "1MB", "10MB"]
PAGE_STEPS = ["decode", "find_region", "html_to_text", "extract_fields",
              "links", "analysis", "iconv", "iconv_program"]
# Steps whose 10 MB time is compared with ten times their 1 MB time.
LINEAR_STEPS = ["decode", "find_region", "html_to_text", "extract_fields",
                "links", "analysis"]
LINEAR_GOAL = 1.2
ANALYSIS_TO_ICONV_GOAL = 3.0
POOL_RATE_GOAL = 0.8  # at least this share of the pacing bound
LOOP_SHARE_GOAL = 0.10  # below this share of a one-second fetch
POSTER_PHASE_MEMORY_GOAL = 1.3
NOTHING_TO_FETCH_GOAL = 1.3  # against find plus cat
OFFLINE_HALF_GOAL = 3.0  # against the nothing-to-fetch run


def base_name(run_name):
    """'walk/x/iterations:5/real_time' -> 'walk/x'."""
    parts = [p for p in run_name.split("/")
             if ":" not in p and p not in ("real_time", "manual_time")]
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


def at_least_verdict(ratio, goal):
    return "met" if ratio >= goal else "MISSED"


def print_time_legend():
    print("Medians; real = wall-clock ms, cpu = user+system ms (including the"
          " reference's child process);\nbest = ratio of the fastest"
          " repetitions; the verdict goes by the median wall-clock ratio.")


def print_time_header(width=26):
    print(f"{'measurement':{width}} {'real':>7} {'cpu':>7}  {'reference':{width}}"
          f" {'real':>7} {'cpu':>7}  {'ratio real':>10} {'ratio cpu':>9}"
          f" {'best':>5} {'goal':>5}")


def print_time_ratio(runs, measured, reference, goal, scale=1, width=26,
                     digits=0):
    """`measured` against `scale` times `reference`; a goal of None only
    shows the ratio."""
    mine, theirs = median_run(runs, measured), median_run(runs, reference)
    shown_reference = reference if scale == 1 else f"{scale} x {reference}"
    if mine is None or theirs is None:
        print(f"{measured:{width}} (not measured)")
        return
    their_ms, their_cpu = scale * in_ms(theirs), scale * theirs["cpu_ms"]
    real_ratio = in_ms(mine) / their_ms
    cpu_ratio = mine["cpu_ms"] / their_cpu
    best_ratio = best_ms(runs, measured) / (scale * best_ms(runs, reference))
    judged = ("    -" if goal is None else
              f"{goal:5.1f}  {verdict(real_ratio, goal)}")
    print(f"{measured:{width}} {in_ms(mine):7.{digits}f}"
          f" {mine['cpu_ms']:7.{digits}f}"
          f"  {shown_reference:{width}} {their_ms:7.{digits}f}"
          f" {their_cpu:7.{digits}f}"
          f"  {real_ratio:10.2f} {cpu_ratio:9.2f} {best_ratio:5.2f}"
          f" {judged}")


def report_foundation(folder):
    print_time_legend()
    print_time_header()
    for file, measured, reference, goal in FOUNDATION_TIME_RATIOS:
        print_time_ratio(load(folder, file), measured, reference, goal)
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


def report_pages(folder):
    print_time_legend()
    print_time_header()
    for file, measured, reference, goal in PAGES_TIME_RATIOS:
        print_time_ratio(load(folder, file), measured, reference, goal)
    runs = load(folder, "pages")
    detail = median_run(runs, "pages/show_detail")
    if detail is not None:
        print(f"show_detail: {detail['similar_titles']:.0f} similar titles a page"
              " on average")
    for name in ("pages/search_one_word", "pages/search_three_words"):
        run = median_run(runs, name)
        if run is not None:
            print(f"{name}: {run['matches']:.0f} movies match")


def megabytes_per_second(run, use_cpu=False):
    ms = run["cpu_ms"] if use_cpu else in_ms(run)
    return run["page_bytes"] / 1e6 / (ms / 1e3)


def report_page_throughput(runs):
    print("Page analysis: MB/s of the page's bytes, median wall-clock"
          " (cpu), each measured alone")
    print(f"{'step':16}" + "".join(f" {size:>17}" for size in PAGE_SIZES))
    for step in PAGE_STEPS:
        cells = []
        for size in PAGE_SIZES:
            run = median_run(runs, f"page/{step}/{size}")
            cells.append("(not measured)" if run is None else
                         f"{megabytes_per_second(run):7.1f} ({megabytes_per_second(run, True):7.1f})")
        print(f"{step:16}" + "".join(f" {cell:>17}" for cell in cells))
    print()


def print_pair_header(width):
    print(f"{'pair: measured vs reference':{width}} {'real':>8} {'cpu':>8}"
          f" {'ref real':>8} {'ref cpu':>8}  {'ratio real':>10} {'ratio cpu':>9}"
          f" {'best':>5} {'faults':>7} {'goal':>5}")


def print_pair(runs, name, goal, width):
    """A pair of paired_timing.h: the median of the repetitions' ratios."""
    run = median_run(runs, name)
    if run is None:
        print(f"{name:{width}} (not measured)")
        return
    ratios = [r["ratio"] for r in runs if base_name(r["run_name"]) == name
              and r["run_type"] == "iteration"]
    print(f"{name:{width}} {in_ms(run):8.2f} {run['cpu_ms']:8.2f}"
          f" {run['reference_ms']:8.2f} {run['reference_cpu_ms']:8.2f}"
          f"  {run['ratio']:10.2f} {run['cpu_ratio']:9.2f} {min(ratios):5.2f}"
          f" {run['faults']:7.0f} {goal:5.1f}  {verdict(run['ratio'], goal)}")


def report_page_ratios(runs):
    width = 36
    print("Each pair times a step and its reference back to back; faults ="
          " minor page faults of one\nmeasured run (fresh memory from the"
          " kernel).")
    print_pair_header(width)
    for step in LINEAR_STEPS:
        print_pair(runs, f"pair/{step}/10MB_vs_10x1MB", LINEAR_GOAL, width)
    for size in PAGE_SIZES:
        print_pair(runs, f"pair/analysis_vs_iconv/{size}",
                   ANALYSIS_TO_ICONV_GOAL, width)
    print()
    print("Separately measured, against the iconv program (start-up included;"
          " no goal):")
    print_time_header(30)
    for size in PAGE_SIZES:
        print_time_ratio(runs, f"page/analysis/{size}",
                         f"page/iconv_program/{size}", None, width=30,
                         digits=2)
    print()


def report_pool(runs):
    pool = median_run(runs, "pool/ten_workers")
    one = median_run(runs, "pool/one_download")
    if pool is None or one is None:
        print("pool/ten_workers (not measured)\n")
        return
    rate = pool["posters"] / (in_ms(pool) / 1e3)
    cpu_per_poster = pool["cpu_ms"] / pool["posters"]
    paced = pool["bound_per_second"]
    measured = pool["workers"] / (in_ms(one) / 1e3)
    print(f"Poster pool: {pool['posters']:.0f} posters in {in_ms(pool) / 1e3:.1f} s"
          f" = {rate:.1f} posters/s ({cpu_per_poster:.1f} ms cpu a poster)")
    print(f"  against the pacing bound {paced:.1f}/s: ratio {rate / paced:.2f}"
          f" (goal at least {POOL_RATE_GOAL})"
          f"  {at_least_verdict(rate / paced, POOL_RATE_GOAL)}")
    print(f"  against ten single downloads ({in_ms(one):.0f} ms each,"
          f" {measured:.1f}/s): ratio {rate / measured:.2f}"
          f"  {at_least_verdict(rate / measured, POOL_RATE_GOAL)}")
    print()


def report_info_loop(runs):
    run = median_run(runs, "info_loop/per_movie")
    if run is None:
        print("info_loop/per_movie (not measured)\n")
        return
    needing = run["needing"]
    share = run["overhead_share_of_fetch"]
    print(f"Information loop: {needing:.0f} of {run['movies']:.0f} movies fetched;"
          f" per movie: loop {in_ms(run) / needing:.1f} ms,"
          f" fetch alone {run['fetch_alone_ms'] / needing:.1f} ms"
          f" (in the loop {run['fetch_in_loop_ms'] / needing:.1f} ms)")
    print(f"  loop's own time a movie: {run['overhead_per_movie_ms']:.1f} ms"
          f" (cpu {run['overhead_cpu_per_movie_ms']:.1f} ms)"
          f" = {share:.3f} of a one-second fetch"
          f" (goal below {LOOP_SHARE_GOAL})"
          f"  {'met' if share < LOOP_SHARE_GOAL else 'MISSED'}")
    print(f"  wall rewrite alone: {run['rewrite_ms']:.1f} ms")
    print()


def report_poster_phase_memory(runs):
    matching = [r for r in runs if base_name(r["run_name"]) == "memory/poster_phase"]
    if not matching:
        print("memory/poster_phase (not measured)")
        return
    run = matching[0]
    ratio = run["peak_to_local_peak"]
    print(f"Poster phase memory: after the local phase {run['local_resident_bytes'] / 1e6:.1f}MB"
          f" resident, {run['local_peak_bytes'] / 1e6:.1f}MB peak;"
          f" network phase peak {run['network_peak_bytes'] / 1e6:.1f}MB")
    print(f"  peak ratio {ratio:.3f} (to the resident: "
          f"{run['peak_to_local_resident']:.3f}; goal at most"
          f" {POSTER_PHASE_MEMORY_GOAL})  {verdict(ratio, POSTER_PHASE_MEMORY_GOAL)}")


def report_web(folder):
    print_time_legend()
    print()
    page = load(folder, "page")
    report_page_throughput(page)
    report_page_ratios(page)
    report_pool(load(folder, "pool"))
    report_info_loop(load(folder, "info_loop"))
    report_poster_phase_memory(load(folder, "memory_poster_phase"))


def report_scale(folder):
    runs = load(folder, "scale")
    width = 26
    print("reelboard --once on 20,000 movies, each run paired with its reference;"
          " the median of the pairs.")
    print_pair_header(width)
    print_pair(runs, "scale/nothing_to_fetch", NOTHING_TO_FETCH_GOAL, width)
    print("  (reference: find -type f -size +30000000c, then cat of every info file)")
    print_pair(runs, "scale/offline_half", OFFLINE_HALF_GOAL, width)
    print("  (reference: the nothing-to-fetch run)")
    memory = [r for r in runs if base_name(r["run_name"]) == "scale/peak_memory"]
    if memory:
        run = memory[0]
        ratio = run["ratio_to_budget"]
        print(f"Peak memory of the nothing-to-fetch run: {run['peak_bytes'] / 1e6:.1f}MB;"
              f" info files {run['info_bytes'] / 1e6:.1f}MB, budget 2 x info + 50MB ="
              f" {run['budget_bytes'] / 1e6:.1f}MB: ratio {ratio:.2f}"
              f" (goal at most 1.0)  {verdict(ratio, 1.0)}")
    else:
        print("scale/peak_memory (not measured)")
    print()
    report_info_loop(load(folder, "info_loop"))


def main():
    folder = pathlib.Path(sys.argv[1])
    group = sys.argv[2] if len(sys.argv) > 2 else "foundation"
    if group == "web":
        report_web(folder)
    elif group == "scale":
        report_scale(folder)
    elif group == "pages":
        report_pages(folder)
    else:
        report_foundation(folder)


if __name__ == "__main__":
    main()
