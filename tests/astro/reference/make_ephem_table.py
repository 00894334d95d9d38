#!/usr/bin/python3
"""Writes the raw outside reference: rising and setting of the Sun and the Moon at a few
Vermont places for every date of 1994, from PyEphem (Debian package python3-ephem), as UT
instants. Run offline; the build never runs it.

    /usr/bin/python3 make_ephem_table.py > ephem_raw_1994.tsv

Conventions, chosen to match the usual definition of rising and setting: no atmosphere
model (pressure 0) and a horizon 34' down (the refraction at the horizon), with the upper
limb of the body on it; topocentric places. A local date runs from 00:00 to 24:00 local
standard time (zone hours west); an event that does not happen within it is written '-'.
"""
import datetime
import ephem

PLACES = [  # name, latitude DegMin north, longitude DegMin west, zone hours west
    ("centre", 4416, 7235, 5),
    ("north", 4500, 7310, 5),
    ("south", 4245, 7300, 5),
]
YEAR = 1994


def degrees_text(deg_min):
    return "%d:%02d" % (deg_min // 100, deg_min % 100)


def main():
    for name, lat, lon, zone in PLACES:
        print("# place %s %d %d %d" % (name, lat, lon, zone))
    print("place\tdate\tevent\tut")
    for name, lat, lon, zone in PLACES:
        observer = ephem.Observer()
        observer.lat = degrees_text(lat)
        observer.lon = "-" + degrees_text(lon)
        observer.elevation = 0
        observer.pressure = 0
        observer.horizon = "-0:34"
        date = datetime.date(YEAR, 1, 1)
        while date.year == YEAR:
            start = ephem.Date(datetime.datetime(date.year, date.month, date.day) +
                               datetime.timedelta(hours=zone))
            end = ephem.Date(start + 1.0)
            for body_name, body in (("sun", ephem.Sun()), ("moon", ephem.Moon())):
                for kind, find in (("rise", observer.next_rising), ("set", observer.next_setting)):
                    observer.date = start
                    try:
                        when = find(body)
                        text = when.datetime().strftime("%Y-%m-%dT%H:%M:%S") if when < end else "-"
                    except (ephem.AlwaysUpError, ephem.NeverUpError):
                        text = "-"
                    print("%s\t%s\t%s%s\t%s" % (name, date.isoformat(), body_name, kind, text))
            date += datetime.timedelta(days=1)


if __name__ == "__main__":
    main()
