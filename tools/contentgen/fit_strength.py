#!/usr/bin/env python3
"""Fits the campaign's strength trims and crusade shifts (strength_fit.json) with the balance report.

Each pass writes the tables (contentgen.py), rebuilds the package of a build tree, runs
`battlesim --report` and moves every chapter's trim towards its aimed win rate (campaign_data's
chapter_aim) and every crusade ladder's ends towards 90 % at its first step and 25 % at its last.
Chapter 1 is the tutorial's battle and keeps its trim.

With --search R it instead tries every shift of the crusade ladders' lowest and highest levels
within R levels of the current ones (a tier's ladder depends on its own row only, so one report
per shift serves every tier) and keeps, per tier, the ladder that best meets the report's
crusade measures.

    python3 tools/contentgen/fit_strength.py build/release [--passes N] [--workers N] [--gain G] [--crusade]
    python3 tools/contentgen/fit_strength.py build/release --search R [--workers N]
"""

import argparse
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FIT = os.path.join(HERE, "strength_fit.json")
sys.path.insert(0, HERE)

LADDER_FIRST = 0.90
LADDER_LAST = 0.25
# How far one pass moves a trim per point of win rate off its aim, and at most.
GAIN = 0.5
MOST = 0.10
# The chapters the guide walks a newcomer through.
GUIDE_CHAPTERS = 5


def rebuild(build, workers):
    """Writes the tables from the data modules and rebuilds the build tree's package."""
    subprocess.run([sys.executable, os.path.join(HERE, "contentgen.py")], check=True,
                   stderr=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j", str(workers)], check=True, stdout=subprocess.DEVNULL)


def report_rows(battlesim, out, workers, *extra, env=None):
    subprocess.run([battlesim, "--report", out, "--workers", str(workers), *extra], check=True,
                   stdout=subprocess.DEVNULL, env=env)
    with open(os.path.join(out, "rows.csv"), encoding="utf-8") as f:
        return list(csv.DictReader(f))


def report(build, workers, out):
    rebuild(build, workers)
    return report_rows(os.path.join(build, "bin", "battlesim"), out, workers)


def load_fit():
    with open(FIT, encoding="utf-8") as f:
        return json.load(f)


def save_fit(fit):
    with open(FIT + ".tmp", "w", encoding="utf-8") as f:
        f.write(json.dumps(fit, indent=1) + "\n")
    os.replace(FIT + ".tmp", FIT)


def ladders_of(rows):
    """Win rate by step of each tier's crusade ladder."""
    ladders = {}
    for r in rows:
        if r["kind"] == "crusade":
            ladders.setdefault(int(r["tier"]), {})[int(r["step"])] = float(r["win_rate"])
    return ladders


def fit_chapters(fit, rows, aim, gain=GAIN):
    rates = {int(r["chapter"]): float(r["win_rate"]) for r in rows if r["kind"] == "chapter"}
    trims = fit["chapter_trim"]
    for chapter, rate in rates.items():
        if chapter == 1:
            continue
        # Too easy: a stronger enemy; too hard: a weaker one. Each chapter on its own: a tier's
        # last chapter brings more heroes than its neighbours and needs a trim of its own.
        change = max(-MOST * gain / GAIN, min(MOST * gain / GAIN, gain * (rate - aim(chapter))))
        # The guide's first chapters are only ever made easier: its newcomer must win them.
        if chapter <= GUIDE_CHAPTERS:
            change = min(0.0, change)
        trims[chapter - 1] = max(40, int(round(trims[chapter - 1] * (1 + change))))


def fit_crusade(fit, rows):
    ladders = {str(tier): steps for tier, steps in ladders_of(rows).items()}
    for tier, steps in ladders.items():
        lo, hi = fit["crusade_shift"][tier]
        first = sum(steps.get(i, 0) for i in (1, 2)) / 2
        last = sum(steps.get(i, 0) for i in (19, 20)) / 2
        # A level on the ladder's ends for every ten points off.
        lo += int(round((first - LADDER_FIRST) * 10))
        hi += int(round((last - LADDER_LAST) * 10))
        fit["crusade_shift"][tier] = [lo, hi]


# The report's crusade measures: a ladder from 80 % or more to 10-40 %, rising at most 10 points a step.
STEP_RISE = 0.10


def ladder_cost(steps):
    """How far a ladder (win rate by step) is from the measures: 0 when it meets them all."""
    rates = [steps[i] for i in sorted(steps)]
    cost = max(0.0, 0.80 - rates[0]) + max(0.0, 0.10 - rates[-1], rates[-1] - 0.40)
    cost += sum(max(0.0, b - a - STEP_RISE) for a, b in zip(rates, rates[1:]))
    return cost


def search_crusade(build, workers, radius, out):
    import campaign_data  # noqa: E402
    from contentgen import write_json  # noqa: E402
    rebuild(build, workers)
    bin_dir = os.path.join(build, "bin")
    base = {r["tier"]: r for r in campaign_data.crusade_records()}
    best = {}
    with tempfile.TemporaryDirectory(prefix="crusade-search-") as work:
        # A copy of the tool beside a package of its own: the package is found next to the program.
        tool = os.path.join(work, "bin")
        os.makedirs(tool)
        for name in ("battlesim", "libpebblemarch.so"):
            if os.path.exists(os.path.join(bin_dir, name)):
                shutil.copy2(os.path.join(bin_dir, name), tool)
        shutil.copytree(os.path.join(bin_dir, "package"), os.path.join(tool, "package"))
        # The library copy, not the build's (which its run path names), so that it finds this package.
        env = dict(os.environ, LD_LIBRARY_PATH=tool)
        tables = os.path.join(work, "tables")
        shutil.copytree(os.path.join(ROOT, "assets", "tables"), tables)
        shifts = [(lo, hi) for lo in range(-radius, radius + 1) for hi in range(-radius, radius + 1)]
        for n, (dlo, dhi) in enumerate(shifts):
            rows = []
            for tier, row in base.items():
                row = dict(row)
                row["min_level"] = max(1, row["min_level"] + dlo)
                row["max_level"] = max(row["min_level"] + 1, row["max_level"] + dhi)
                rows.append(row)
            write_json(os.path.join(tables, "crusade_event.json"), sorted(rows, key=lambda r: r["tier"]))
            compiled = os.path.join(work, "compiled")
            subprocess.run([os.path.join(bin_dir, "tablec"), "--tables", tables, "--out", compiled], check=True,
                           stdout=subprocess.DEVNULL)
            shutil.copy2(os.path.join(compiled, "crusade_event.cfg"), os.path.join(tool, "package", "config"))
            rows = report_rows(os.path.join(tool, "battlesim"), out, workers, "--tiers", "2-9", env=env)
            for tier, steps in ladders_of(rows).items():
                cost = (ladder_cost(steps), abs(dlo) + abs(dhi))
                if tier not in best or cost < best[tier][0]:
                    best[tier] = (cost, dlo, dhi)
            print("fit_strength: shift %d of %d (%+d, %+d) done" % (n + 1, len(shifts), dlo, dhi), file=sys.stderr)
    fit = load_fit()
    for tier, (cost, dlo, dhi) in sorted(best.items()):
        lo, hi = fit["crusade_shift"][str(tier)]
        fit["crusade_shift"][str(tier)] = [lo + dlo, hi + dhi]
        print("fit_strength: tier %d shifted by (%+d, %+d), %.2f off the measures" % (tier, dlo, dhi, cost[0]),
              file=sys.stderr)
    save_fit(fit)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a build tree (a release build is fastest)")
    parser.add_argument("--passes", type=int, default=3)
    parser.add_argument("--workers", type=int, default=6)
    parser.add_argument("--out", default="/tmp/strength-fit")
    parser.add_argument("--crusade", action="store_true", help="also fit the crusade ladders")
    parser.add_argument("--gain", type=float, default=GAIN,
                        help="how far a pass moves a trim per point off its aim (smaller for the last passes)")
    parser.add_argument("--search", type=int, metavar="R",
                        help="search the crusade ladders' ends within R levels instead of the passes")
    args = parser.parse_args()
    if args.search is not None:
        search_crusade(args.build, args.workers, args.search, args.out)
        report(args.build, args.workers, args.out)
        return 0
    import campaign_data  # noqa: E402
    for n in range(args.passes):
        rows = report(args.build, args.workers, args.out)
        fit = load_fit()
        fit_chapters(fit, rows, campaign_data.chapter_aim, args.gain)
        if args.crusade:
            fit_crusade(fit, rows)
        save_fit(fit)
        print("fit_strength: pass %d done" % (n + 1), file=sys.stderr)
    report(args.build, args.workers, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
