#!/usr/bin/python3
"""A year of events computed by PyEphem, for timing beside `quillbrook events`: for each local
date at a place, the sunrise, sunset, moonrise and moonset from local midnight on, in local
hours, and the Moon-Sun angle at 14:24 UT as a percentage of 180 degrees, one line a date.

Usage: pyephem_events.py YEAR LAT LON ZONE    (degrees, west negative; ZONE as in TZ, e.g. EST5EDT)
"""
import datetime
import math
import os
import sys
import time

import ephem


def local_hours(moment, midnight):
    return (ephem.Date(moment) - midnight) * 24.0


def main():
    year, lat, lon, zone = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    os.environ["TZ"] = zone
    time.tzset()
    observer = ephem.Observer()
    observer.lat, observer.lon = lat, lon
    observer.pressure = 0
    observer.horizon = "-0:34"
    sun, moon = ephem.Sun(), ephem.Moon()
    day = datetime.date(year, 1, 1)
    lines = []
    while day.year == year:
        utc = datetime.datetime.fromtimestamp(
            time.mktime(day.timetuple()), datetime.timezone.utc
        )
        midnight = ephem.Date(utc.replace(tzinfo=None))
        observer.date = midnight
        times = [
            local_hours(observer.next_rising(sun), midnight),
            local_hours(observer.next_setting(sun), midnight),
            local_hours(observer.next_rising(moon), midnight),
            local_hours(observer.next_setting(moon), midnight),
        ]
        moon.compute(ephem.Date(day.strftime("%Y/%m/%d")) + 0.6)
        phase = abs(float(moon.elong)) / math.pi * 100.0
        lines.append("%s\t%s\t%.2f" % (day.isoformat(), "\t".join("%.4f" % t for t in times), phase))
        day += datetime.timedelta(days=1)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
