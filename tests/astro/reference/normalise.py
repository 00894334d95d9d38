#!/usr/bin/python3
"""Turns the raw reference (UT instants, one event a line) into the normalised table the
test reads: one line per place and date with the four events in local standard clock hours,
0.0 for no rising and 24.0 for no setting, as DayRecord holds them.

    /usr/bin/python3 normalise.py < ephem_raw_1994.tsv > rise_set_1994.tsv
"""
import datetime
import sys

EVENTS = ["sunrise", "sunset", "moonrise", "moonset"]


def main():
    places = {}
    rows = {}
    order = []
    for line in sys.stdin.read().splitlines():
        if line.startswith("# place "):
            name, lat, lon, zone = line.split()[2:]
            places[name] = (lat, lon, zone)
            continue
        if line.startswith("place\t"):
            continue
        place, date, event, ut = line.split("\t")
        lat, lon, zone = places[place]
        key = (lat, lon, zone, date)
        if key not in rows:
            rows[key] = {}
            order.append(key)
        if ut == "-":
            hours = 0.0 if event.endswith("rise") else 24.0
        else:
            instant = datetime.datetime.fromisoformat(ut) - datetime.timedelta(hours=int(zone))
            midnight = datetime.datetime.fromisoformat(date)
            hours = (instant - midnight).total_seconds() / 3600.0
        rows[key][event] = hours
    print("# latitude longitude zone date sunRise sunSet moonRise moonSet (local standard hours)")
    for key in order:
        lat, lon, zone, date = key
        values = "\t".join("%.4f" % rows[key][e] for e in EVENTS)
        print("%s\t%s\t%s\t%s\t%s" % (lat, lon, zone, date, values))


if __name__ == "__main__":
    main()
