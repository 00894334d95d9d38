#!/usr/bin/env python3
"""Turns the GNIS populated places in data/gnis/ into the place tables of the other editions.

Usage: scripts/generate_editions.py [--check]
  rewrites src/places/editions/*_places.cpp and gnis_names.cpp; with --check, only says whether
  they are current.

The rules (keep them stable: saved profiles hold indices into these tables); data/gnis/README.md
states the same list:
- Records: a record is kept when it has a county and a position (latitude and longitude not 0),
  its name is not marked "(historical)", and its name holds none of the words of NOT_SETTLEMENTS
  (parks of mobile homes, trailers or recreational vehicles, housing projects, a name ending in
  "School"): the populated places a user looks for, the newer records included (New Hampshire's
  capital, Concord, has only a 2002 record). Two Connecticut records are left out by name
  (NOT_PLACES): "Childrens Village of the Hartford Orphan Asylum", an institution's grounds, and
  "City of Milford (balance)", the census's remainder of the city beside the place Milford.
- Duplicates: one place per name within a county. Of several records of one name the one created
  first (DATE_CREATED) is kept; of records created the same day, the one of the lowest feature ID.
- Positions: GNIS's decimal degrees (PRIM_LAT_DEC, PRIM_LONG_DEC) rounded to the nearest whole
  minute (a half minute up), stored as degrees * 100 + minutes, longitude west positive.
- Names: a name longer than 19 characters (what a menu line holds, as Vermont's longest names
  show) is shortened by the abbreviations of ABBREVIATIONS, whole words only, each applied in
  turn until the name fits; what still does not fit is cut at 19 characters (and trailing blanks
  dropped). So "Four Corners" becomes "Four Cors" where that fits and "4 Cors" only where it does
  not, and "North" or "South" becomes "N" or "S" wherever it stands before any cut. Two
  shortened names that collide within a county stop the generator.
- Areas: a county's places in alphabetical order (ignoring case, then by exact spelling), split
  into ceil(n/23) parts whose sizes differ by at most one (the first parts take the extra place),
  each named "County X-Y" by the first letters of its first and last places; a county of at most
  23 places keeps its bare name. Every area's time zone is 5 hours west of Greenwich.
- Regions: consecutive counties in alphabetical order, in as few regions of at most 20 areas as
  hold them, split so that the largest region is as small as possible (earlier regions take more
  on a tie); each named "First - Last" by county, or the county alone.
- Bounds: whole degrees around the places (the floor of the smallest and one more than the floor
  of the largest latitude and longitude, from the decimal degrees).
- Full names (gnis_names.cpp): for every edition, the GNIS name of each place whose stored name
  differs from it (a shortened name here; for Vermont's built-in list, the matched GNIS name of
  data/gnis/vermont-places.tsv where it differs and the match is not a fallback), so that a user
  typing the full name finds the place.
"""
import csv
import math
import pathlib
import re
import sys

TOP = pathlib.Path(__file__).resolve().parent.parent
EDITIONS = [("nh", "New Hampshire"), ("ct", "Connecticut"), ("ri", "Rhode Island")]
MAX_NAME = 19
MAX_PLACES = 23
MAX_AREAS = 20
NOT_SETTLEMENTS = re.compile(
    r"Mobile Home|Mobile Park|Mobile Estates|Trailer|Recreational Vehicle|Housing|\bSchool$",
    re.IGNORECASE)
NOT_PLACES = {"Childrens Village of the Hartford Orphan Asylum", "City of Milford (balance)"}
# Street-suffix style abbreviations (as postal addresses use them), in the order they are tried;
# the numeral of "Four Cors" only once the word does not fit.
ABBREVIATIONS = [
    ("Saint", "St"), ("Junction", "Jct"), ("Center", "Ctr"), ("Corners", "Cors"),
    ("Village", "Vlg"), ("Heights", "Hts"), ("Station", "Sta"), ("Estates", "Ests"),
    ("Gardens", "Gdns"), ("Terrace", "Ter"), ("Shores", "Shrs"), ("Falls", "Fls"), ("Club", "Clb"),
    ("Lake", "Lk"), ("Mountain", "Mtn"), ("Highlands", "Hlnds"), ("Beach", "Bch"), ("Point", "Pt"),
    ("North", "N"), ("South", "S"), ("East", "E"), ("West", "W"), ("Lower", "Lwr"),
    ("Upper", "Upr"), ("Four Cors", "4 Cors"),
]


def degmin(value):
    minutes = math.floor(abs(value) * 60 + 0.5)
    return (minutes // 60) * 100 + minutes % 60


def short_name(name):
    for long, short in ABBREVIATIONS:
        if len(name) <= MAX_NAME:
            break
        name = re.sub(rf"\b{re.escape(long)}\b", short, name)
    return name[:MAX_NAME].rstrip()


def places_by_county(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        reader = csv.reader(f, delimiter="|")
        # One source's header begins with stray bytes before FEATURE_ID: key columns by name.
        header = [h[h.find("FEATURE_ID"):] if "FEATURE_ID" in h else h for h in next(reader)]
        rows = [dict(zip(header, row)) for row in reader]
    chosen = {}
    for r in rows:
        lat, lon = float(r["PRIM_LAT_DEC"] or 0), float(r["PRIM_LONG_DEC"] or 0)
        created = r["DATE_CREATED"]
        year = int(created[-4:])
        if not r["COUNTY_NAME"] or lat == 0 or lon == 0 or "(historical)" in r["FEATURE_NAME"]:
            continue
        if NOT_SETTLEMENTS.search(r["FEATURE_NAME"]) or r["FEATURE_NAME"] in NOT_PLACES:
            continue
        key = (r["COUNTY_NAME"], r["FEATURE_NAME"])
        order = (year, created[:2], created[3:5], int(r["FEATURE_ID"]))
        if key not in chosen or order < chosen[key][0]:
            chosen[key] = (order, lat, lon)
    counties = {}
    for (county, name), (_, lat, lon) in chosen.items():
        counties.setdefault(county, []).append((short_name(name), lat, lon, name))
    for county, places in counties.items():
        places.sort(key=lambda p: (p[0].casefold(), p[0]))
        names = [p[0] for p in places]
        if len(set(names)) != len(names):
            sys.exit(f"{path.name}: shortened names collide in {county}")
    return dict(sorted(counties.items()))


def split_county(county, places):
    parts = math.ceil(len(places) / MAX_PLACES)
    base, extra = divmod(len(places), parts)
    areas, start = [], 0
    for i in range(parts):
        size = base + (1 if i < extra else 0)
        chunk = places[start:start + size]
        start += size
        name = county if parts == 1 else f"{county} {chunk[0][0][0]}-{chunk[-1][0][0]}"
        areas.append((name, chunk))
    return areas


def split_regions(counties):
    """Consecutive groups of at most MAX_AREAS areas, fewest groups, smallest largest group."""
    sizes = [len(a) for _, a in counties]
    groups = math.ceil(sum(sizes) / MAX_AREAS)
    while True:
        for limit in range(max(sizes), MAX_AREAS + 1):
            cuts, total, count = [], 0, 1
            for i, s in enumerate(sizes):
                if total + s > limit:
                    cuts.append(i)
                    total, count = 0, count + 1
                total += s
            if count <= groups:
                bounds = [0] + cuts + [len(sizes)]
                return [counties[bounds[i]:bounds[i + 1]] for i in range(len(bounds) - 1)]
        groups += 1


def ident(text):
    return "".join(w[:1].upper() + w[1:] for w in "".join(
        c if c.isalnum() else " " for c in text).split())


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def generate(code, state, check):
    counties = places_by_county(TOP / "data" / "gnis" / f"{code}-populated-places.txt")
    split = [(county, split_county(county, places)) for county, places in counties.items()]
    regions = split_regions(split)
    lats = [p[1] for ps in counties.values() for p in ps]
    lons = [-p[2] for ps in counties.values() for p in ps]
    bounds = (math.floor(min(lats)) * 100, (math.floor(max(lats)) + 1) * 100,
              math.floor(min(lons)) * 100, (math.floor(max(lons)) + 1) * 100)
    out = [f"// Generated by scripts/generate_editions.py from data/gnis/{code}-populated-places.txt"
           " (USGS GNIS, public domain): do not edit.",
           f"// {state}: {len(regions)} regions, {sum(len(a) for _, a in split)} areas,"
           f" {len(lats)} places, in stored order.",
           '#include "places/editions/editions.h"', "", "namespace qb {", "", "namespace {", ""]
    region_rows = []
    full_names = []
    for r, group in enumerate(regions):
        areas = [area for _, county_areas in group for area in county_areas]
        full_names += [(r, a, p, full) for a, (_, places) in enumerate(areas)
                       for p, (short, _, _, full) in enumerate(places) if short != full]
        for name, places in areas:
            out.append(f"constexpr StoredPlace {code}{ident(name)}[] = {{")
            out += [f"    {{{cpp_string(n)}, {degmin(lat)}, {degmin(lon)}}}," for n, lat, lon, _ in places]
            out += ["};", ""]
        first, last = group[0][0], group[-1][0]
        title = first if first == last else f"{first} - {last}"
        array = f"{code}{ident(title)}Areas"
        out.append(f"constexpr Area {array}[] = {{")
        out += [f"    {{{cpp_string(n)}, {code}{ident(n)}, 5}}," for n, p in areas]
        out += ["};", ""]
        region_rows.append(f"    {{{cpp_string(title)}, {array}}},")
    out.append(f"constexpr Region {code}Regions[] = {{")
    out += region_rows
    out += ["};", "", "}  // namespace", ""]
    out.append(f"const PlaceDatabase {code}PlaceDatabase = {{{cpp_string(state)}, {code}Regions, "
               f"{{{bounds[0]}, {bounds[1]}, {bounds[2]}, {bounds[3]}}}}};")
    out += ["", "}  // namespace qb", ""]
    write(f"{code}_places.cpp", "\n".join(out), check,
          f"{len(regions)} regions, {sum(len(a) for _, a in split)} areas, {len(lats)} places, "
          f"bounds {bounds}")
    return full_names


def write(name, text, check, summary):
    path = TOP / "src" / "places" / "editions" / name
    if check:
        if not path.exists() or path.read_text() != text:
            sys.exit(f"{path.relative_to(TOP)} is not what the generator makes: run it again")
        return
    path.write_text(text)
    print(f"{path.relative_to(TOP)}: {summary}")


def vermont_full_names():
    with open(TOP / "data" / "gnis" / "vermont-places.tsv", encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    return [(int(r["region_index"]), int(r["area_index"]), int(r["place_index"]), r["matched_name"])
            for r in rows
            if r["confidence"] != "low" and r["matched_name"].casefold() != r["name"].casefold()]


def generate_full_names(names, check):
    out = ["// Generated by scripts/generate_editions.py from data/gnis/ (USGS GNIS, public domain):"
           " do not edit.",
           "// The full GNIS name of each place whose stored name differs from it.",
           '#include "places/private/gnis_names.h"', "", '#include "places/editions/editions.h"',
           "", "namespace qb {", "", "namespace {", ""]
    for code, rows in names:
        out.append(f"constexpr GnisName {code}GnisNames[] = {{")
        out += [f"    {{{r}, {a}, {p}, {cpp_string(n)}}}," for r, a, p, n in rows]
        out += ["};", ""]
    out += ["}  // namespace", "", "std::span<const GnisName> gnisNames(const PlaceDatabase& places) {"]
    for code, _ in names:
        database = "placeDatabase" if code == "vt" else f"{code}PlaceDatabase"
        out.append(f"  if (&places == &{database}) return {code}GnisNames;")
    out += ["  return {};", "}", "", "}  // namespace qb", ""]
    write("gnis_names.cpp", "\n".join(out), check,
          ", ".join(f"{code} {len(rows)}" for code, rows in names) + " full names")


if __name__ == "__main__":
    check = sys.argv[1:] == ["--check"]
    names = [("vt", vermont_full_names())]
    for code, state in EDITIONS:
        names.append((code, generate(code, state, check)))
    generate_full_names(names, check)
