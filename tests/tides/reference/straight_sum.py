#!/usr/bin/env python3
"""High and low waters by a straight harmonic sum of NOAA's constants, apart from the engine.

Usage: straight_sum.py STATION_ID YEAR [YEAR...] > FILE
  prints one line per high or low water: UTC time (YYYY-MM-DDTHH:MM), H or L, feet above MLLW
  (four decimals). A subordinate station's come from its reference station's, moved by the
  time offsets and scaled by the height ratios (or shifted by the differences, in metres).

The curve is summed at every minute; a high or low water is a minute whose height is above
(below) both neighbours', and its instant is then found to a hundredth of a second by
golden-section search over the two minutes around it, the height being taken there. The
constituents' node factors and equilibrium arguments are those of the UTC calendar year of the
instant, by Schureman's formulae: equilibrium arguments at 1 January 00:00 UTC, node factors and
their phase corrections at the middle of the year. Reads the committed copy of the station
files; plain Python, no packages.
"""
import datetime
import json
import math
import pathlib
import sys

STATIONS = pathlib.Path(__file__).resolve().parents[3] / "data" / "noaa-tides" / "stations"
D = math.pi / 180
FEET = 0.3048

# Constituent: (coefficients of T, s, h, p, p1), constant in degrees, node correction.
# A node correction names the elementary terms multiplied (f) and added (u): "M2" for M2's,
# "M2 M2" for twice it, "-K1" for K1's subtracted, and so on.
ARGUMENTS = {
    "M2": ((2, -2, 2, 0, 0), 0, "M2"), "S2": ((2, 0, 0, 0, 0), 0, ""),
    "N2": ((2, -3, 2, 1, 0), 0, "M2"), "K1": ((1, 0, 1, 0, 0), -90, "K1"),
    "M4": ((4, -4, 4, 0, 0), 0, "M2 M2"), "O1": ((1, -2, 1, 0, 0), 90, "O1"),
    "M6": ((6, -6, 6, 0, 0), 0, "M2 M2 M2"), "MK3": ((3, -2, 3, 0, 0), -90, "M2 K1"),
    "S4": ((4, 0, 0, 0, 0), 0, ""), "MN4": ((4, -5, 4, 1, 0), 0, "M2 M2"),
    "NU2": ((2, -3, 4, -1, 0), 0, "M2"), "S6": ((6, 0, 0, 0, 0), 0, ""),
    "MU2": ((2, -4, 4, 0, 0), 0, "M2"), "2N2": ((2, -4, 2, 2, 0), 0, "M2"),
    "OO1": ((1, 2, 1, 0, 0), -90, "OO1"), "LAM2": ((2, -1, 0, 1, 0), 180, "M2"),
    "S1": ((1, 0, 0, 0, 0), 0, ""), "M1": ((1, -1, 1, 1, 0), -90, "M1"),
    "J1": ((1, 1, 1, -1, 0), -90, "J1"), "MM": ((0, 1, 0, -1, 0), 0, "MM"),
    "SSA": ((0, 0, 2, 0, 0), 0, ""), "SA": ((0, 0, 1, 0, 0), 0, ""),
    "RHO": ((1, -3, 3, -1, 0), 90, "O1"), "Q1": ((1, -3, 1, 1, 0), 90, "O1"),
    "T2": ((2, 0, -1, 0, 1), 0, ""), "R2": ((2, 0, 1, 0, -1), 180, ""),
    "2Q1": ((1, -4, 1, 2, 0), 90, "O1"), "P1": ((1, 0, -1, 0, 0), 90, ""),
    "2SM2": ((2, 2, -2, 0, 0), 0, "-M2"), "M3": ((3, -3, 3, 0, 0), 0, "M3"),
    "L2": ((2, -1, 2, -1, 0), 180, "L2"), "2MK3": ((3, -4, 3, 0, 0), 90, "M2 M2 -K1"),
    "K2": ((2, 0, 2, 0, 0), 0, "K2"), "M8": ((8, -8, 8, 0, 0), 0, "M2 M2 M2 M2"),
    "MS4": ((4, -2, 2, 0, 0), 0, "M2"),
}


def centuries(when):
    """Julian centuries from 1899-12-31 12:00 UTC."""
    epoch = datetime.datetime(1899, 12, 31, 12, tzinfo=datetime.timezone.utc)
    return (when - epoch).total_seconds() / 86400 / 36525


def longitudes(when):
    """s, h, p, N, p1 in degrees (Schureman's table 1)."""
    c = centuries(when)
    return (270.434164 + 481267.8831417 * c - 0.0011333 * c * c + 0.0000019 * c ** 3,
            279.696678 + 36000.768925 * c + 0.0003025 * c * c,
            334.329556 + 4069.0340329 * c - 0.0103249 * c * c - 0.0000125 * c ** 3,
            259.183275 - 1934.1420083 * c + 0.0020778 * c * c + 0.0000022 * c ** 3,
            281.220844 + 1.719175 * c + 0.0004528 * c * c + 0.0000033 * c ** 3)


def elementary(when):
    """(f, u in degrees) of each elementary term at an instant, by Schureman's formulae."""
    _, _, p, n, _ = longitudes(when)
    w, i = 23.452 * D, 5.145 * D
    n *= D
    big_i = math.acos(math.cos(w) * math.cos(i) - math.sin(w) * math.sin(i) * math.cos(n))
    # nu and xi from the half-angle formulae; written with the arcsine here, as a check.
    nu = math.asin(math.sin(i) * math.sin(n) / math.sin(big_i))
    half = math.atan2(math.sin((w - i) / 2) * math.sin(n / 2), math.sin((w + i) / 2) * math.cos(n / 2))
    xi = n - 2 * half - nu
    nu1 = math.atan(math.sin(2 * big_i) * math.sin(nu) / (math.sin(2 * big_i) * math.cos(nu) + 0.3347))
    nu2 = math.atan(math.sin(big_i) ** 2 * math.sin(2 * nu) /
                    (math.sin(big_i) ** 2 * math.cos(2 * nu) + 0.0727))
    big_p = p * D - xi
    t2 = math.tan(big_i / 2) ** 2
    r = math.atan(math.sin(2 * big_p) / (1 / (6 * t2) - math.cos(2 * big_p)))
    cos_i, ch2 = math.cos(big_i), math.cos(big_i / 2) ** 2
    q = math.atan2((5 * cos_i - 1) * math.sin(big_p), (7 * cos_i + 1) * math.cos(big_p))
    f_m2 = math.cos(big_i / 2) ** 4 / 0.9154
    f_o1 = math.sin(big_i) * ch2 / 0.3800
    return {
        "M2": (f_m2, 2 * (xi - nu) / D),
        "K1": (math.sqrt(0.8965 * math.sin(2 * big_i) ** 2 + 0.6001 * math.sin(2 * big_i) * math.cos(nu)
                         + 0.1006), -nu1 / D),
        "O1": (f_o1, (2 * xi - nu) / D),
        "J1": (math.sin(2 * big_i) / 0.7214, -nu / D),
        "OO1": (math.sin(big_i) * math.sin(big_i / 2) ** 2 / 0.0164, (-2 * xi - nu) / D),
        "K2": (math.sqrt(19.0444 * math.sin(big_i) ** 4 + 2.7702 * math.sin(big_i) ** 2 * math.cos(2 * nu)
                         + 0.0981), -nu2 / D),
        "L2": (f_m2 * math.sqrt(1 - 12 * t2 * math.cos(2 * big_p) + 36 * t2 * t2),
               (2 * (xi - nu) - r) / D),
        "M1": (f_o1 * math.sqrt(0.25 + 1.5 * cos_i / ch2 * math.cos(2 * big_p) + 2.25 * cos_i ** 2 / ch2 ** 2),
               (xi - nu + q) / D),
        "M3": (math.cos(big_i / 2) ** 6 / 0.8758, 3 * (xi - nu) / D),
        "MM": ((2 / 3 - math.sin(big_i) ** 2) / 0.5021, 0.0),
    }


def year_constituents(station, year):
    """[(amplitude m, speed deg/h, phase deg at the year's start)] of a year."""
    start = datetime.datetime(year, 1, 1, tzinfo=datetime.timezone.utc)
    end = datetime.datetime(year + 1, 1, 1, tzinfo=datetime.timezone.utc)
    s, h, p, _, p1 = longitudes(start)
    terms = elementary(start + (end - start) / 2)
    rates = [15, 481267.8831417 / 876600, 36000.768925 / 876600, 4069.0340329 / 876600,
             1.719175 / 876600]
    out = []
    for c in station["harmonic_constituents"]:
        if c["amplitude"] == 0:
            continue
        coefficients, constant, node = ARGUMENTS[c["name"]]
        v0 = constant + sum(k * a for k, a in zip(coefficients, (180.0, s, h, p, p1)))
        if c["name"] == "M1":
            v0 -= p  # its u's Q carries the perigee: NOAA's argument of M1 has no p of its own
        f, u = 1.0, 0.0
        for word in node.split():
            sign = -1 if word.startswith("-") else 1
            tf, tu = terms[word.lstrip("-")]
            f *= tf
            u += sign * tu
        speed = sum(k * r for k, r in zip(coefficients, rates))
        out.append((f * c["amplitude"], speed, v0 + u - c["phase"]))
    return out


def height(terms, z0, hours):
    return z0 + sum(a * math.cos((speed * hours + phase) * D) for a, speed, phase in terms)


def extremes(station, year):
    """[(UTC datetime to the second's hundredth, high?, metres)] of a year."""
    terms = year_constituents(station, year)
    z0 = station["datums"]["MSL"] - station["datums"]["MLLW"]
    start = datetime.datetime(year, 1, 1, tzinfo=datetime.timezone.utc)
    minutes = int((datetime.datetime(year + 1, 1, 1, tzinfo=datetime.timezone.utc) - start).total_seconds() // 60)
    # One minute either side of the year, with the year's own constituents.
    values = [height(terms, z0, m / 60) for m in range(-1, minutes + 2)]
    out = []
    for m in range(0, minutes + 1):
        before, here, after = values[m], values[m + 1], values[m + 2]
        high = here > before and here >= after
        low = here < before and here <= after
        if not (high or low):
            continue
        sign = 1 if high else -1
        a, b = (m - 1) / 60, (m + 1) / 60
        g = (math.sqrt(5) - 1) / 2
        while b - a > 0.01 / 3600:
            x1, x2 = b - g * (b - a), a + g * (b - a)
            if sign * height(terms, z0, x1) > sign * height(terms, z0, x2):
                b = x2
            else:
                a = x1
        t = (a + b) / 2
        if 0 <= t < minutes / 60:
            out.append((start + datetime.timedelta(hours=t), high, height(terms, z0, t)))
    return out


def load(station_id):
    return json.loads((STATIONS / f"{station_id}.json").read_text())


def main():
    station = load(sys.argv[1])
    years = [int(y) for y in sys.argv[2:]]
    offsets = station.get("offsets")
    source = load(offsets["reference"].removeprefix("noaa/")) if offsets else station
    for year in years:
        # The reference's neighbouring years too: offsets move events across the year's ends.
        events = [e for y in (year - 1, year, year + 1) for e in extremes(source, y)] if offsets else extremes(source, year)
        rows = []
        for when, high, metres in events:
            when = (when + datetime.timedelta(seconds=30)).replace(second=0, microsecond=0)
            if offsets:
                kind = "high" if high else "low"
                when += datetime.timedelta(minutes=offsets["time"][kind])
                value = offsets["height"][kind]
                metres = metres * value if offsets["height"]["type"] == "ratio" else metres + value
            if when.year == year:
                rows.append((when, high, metres))
        for when, high, metres in sorted(rows, key=lambda r: r[0]):
            print(f"{when:%Y-%m-%dT%H:%M}\t{'H' if high else 'L'}\t{metres / FEET:.4f}")


if __name__ == "__main__":
    main()
