#!/usr/bin/env python3
"""Fits the campaign's strength trims and crusade shifts (strength_fit.json) with the balance report.

Each pass writes the tables (contentgen.py), rebuilds the package of a build tree, runs
`battlesim --report` and moves every chapter's trim towards its aimed win rate (campaign_data's
chapter_aim) and every crusade ladder's ends towards 90 % at its first step and 25 % at its last.
Chapter 1 is the tutorial's battle and keeps its trim.

    python3 tools/contentgen/fit_strength.py build/release [--passes N] [--workers N] [--gain G] [--crusade]
"""

import argparse
import csv
import json
import os
import subprocess
import sys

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


def report(build, workers, out):
    subprocess.run([sys.executable, os.path.join(HERE, "contentgen.py")], check=True,
                   stderr=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j", str(workers)], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([os.path.join(build, "bin", "battlesim"), "--report", out, "--workers", str(workers)],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(out, "rows.csv"), encoding="utf-8") as f:
        return list(csv.DictReader(f))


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
    ladders = {}
    for r in rows:
        if r["kind"] == "crusade":
            ladders.setdefault(r["tier"], {})[int(r["step"])] = float(r["win_rate"])
    for tier, steps in ladders.items():
        lo, hi = fit["crusade_shift"][tier]
        first = sum(steps.get(i, 0) for i in (1, 2)) / 2
        last = sum(steps.get(i, 0) for i in (19, 20)) / 2
        # A level on the ladder's ends for every ten points off.
        lo += int(round((first - LADDER_FIRST) * 10))
        hi += int(round((last - LADDER_LAST) * 10))
        fit["crusade_shift"][tier] = [lo, hi]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a build tree (a release build is fastest)")
    parser.add_argument("--passes", type=int, default=3)
    parser.add_argument("--workers", type=int, default=6)
    parser.add_argument("--out", default="/tmp/strength-fit")
    parser.add_argument("--crusade", action="store_true", help="also fit the crusade ladders")
    parser.add_argument("--gain", type=float, default=GAIN,
                        help="how far a pass moves a trim per point off its aim (smaller for the last passes)")
    args = parser.parse_args()
    import campaign_data  # noqa: E402
    for n in range(args.passes):
        rows = report(args.build, args.workers, args.out)
        with open(FIT, encoding="utf-8") as f:
            fit = json.load(f)
        fit_chapters(fit, rows, campaign_data.chapter_aim, args.gain)
        if args.crusade:
            fit_crusade(fit, rows)
        with open(FIT + ".tmp", "w", encoding="utf-8") as f:
            f.write(json.dumps(fit, indent=1) + "\n")
        os.replace(FIT + ".tmp", FIT)
        print("fit_strength: pass %d done" % (n + 1), file=sys.stderr)
    report(args.build, args.workers, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
