#!/usr/bin/env python3
"""Every station of the three states, whole years: the program against the straight sum.

Usage: compare_all.py QUILLBROOK YEAR [YEAR...]
  runs straight_sum.py and `QUILLBROOK tides --station ID --json` for each station and year,
  side by side on all processors, and prints the events compared, those lost or of another kind,
  and the largest differences of time (minutes) and height (feet; the program prints hundredths).
"""
import concurrent.futures
import datetime
import json
import os
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
STATIONS = HERE.parents[2] / "data" / "noaa-tides" / "stations"
EDITIONS = {"NH": "nh", "CT": "ct", "RI": "ri"}


def compare(program, station, state, year):
    reference = subprocess.run([sys.executable, str(HERE / "straight_sum.py"), station, str(year)],
                               capture_output=True, text=True, check=True).stdout.splitlines()
    # The times are on the place's clock (UTC-5 under a rule without daylight time), each with
    # its offset in the JSON; its year begins at 05:00 UTC, so both sides are compared from then
    # to the end of the UTC year.
    ours = json.loads(subprocess.run(
        [program, "tides", "--edition", EDITIONS[state], "--at", "41.5,-71.3", "--station", station,
         "--from", f"{year}-01-01", "--to", f"{year}-12-31", "--json"], capture_output=True,
        text=True, check=True, env=dict(os.environ, TZ="UTC0")).stdout)["events"]
    utc = datetime.timezone.utc
    ours = [(datetime.datetime.fromisoformat(e["time"]).astimezone(utc).replace(tzinfo=None), e)
            for e in ours]
    ours = [(when, e) for when, e in ours if when.year == year]
    reference = [line for line in reference if line >= f"{year}-01-01T05:00"]
    if len(ours) != len(reference):
        return len(reference), 1, 0.0, 0.0
    wrong, minutes, feet = 0, 0.0, 0.0
    for (moment, event), b in zip(ours, reference):
        kind, height = event["kind"], event["height"]
        when, mark, value = b.split("\t")
        wrong += ("H" if kind == "high" else "L") != mark
        dt = moment - datetime.datetime.fromisoformat(when)
        minutes = max(minutes, abs(dt.total_seconds()) / 60)
        feet = max(feet, abs(float(height) - float(value)))
    return len(reference), wrong, minutes, feet


def main():
    program, years = sys.argv[1], [int(y) for y in sys.argv[2:]]
    jobs = []
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for path in sorted(STATIONS.glob("*.json")):
            state = json.loads(path.read_text())["region"]
            if state in EDITIONS:
                jobs += [pool.submit(compare, program, path.stem, state, y) for y in years]
        results = [j.result() for j in jobs]
    print(f"{len(jobs)} station-years, {sum(r[0] for r in results)} events, "
          f"{sum(r[1] for r in results)} lost or of another kind, largest differences "
          f"{max(r[2] for r in results):.0f} min and {max(r[3] for r in results):.3f} ft")


if __name__ == "__main__":
    main()
