#!/usr/bin/python3
"""Writes the same-horizon reference: sunrise, sunset, moonrise and moonset at three Vermont
places for every date of ten years, from PyEphem (Debian package python3-ephem), in local
clock hours as the program reports them. Run offline; the build and the tests only read the
table it wrote.

    /usr/bin/python3 make_clock_table.py > clock_times.tsv
    /usr/bin/python3 make_clock_table.py --real > clock_change_days.tsv

The horizon is the program's own, so that the differences show the program's arithmetic
rather than a choice of horizon: no atmosphere model (pressure 0); the Sun's centre 50' below
the horizon; the Moon's upper limb 50' below it (the program lowers the Moon's centre by 50'
plus its semidiameter, less its parallax); topocentric places.

A local date runs from 00:00 to 24:00 on the clock: Eastern time (zone 5) with daylight-saving
time by the US rule of the year (before 1987 the last Sunday in April to the last Sunday in
October; 1987 to 2006 the first Sunday in April to the last Sunday in October; from 2007 the
second Sunday in March to the first Sunday in November; changing at 02:00 local time). An
event is written as the clock time in force at its instant: on the spring change date the
day has 23 hours, on the autumn one 25, with the hour from 01:00 to 02:00 on the clock twice.
0.0 stands for no rising on the date, 24.0 for no setting. With --real only the change dates
are written, each event as the real hours since the date's 00:00 instead (what tells the two
passes of the repeated hour apart).
"""
import datetime
import sys

import ephem

PLACES = [  # name, latitude DegMin north, longitude DegMin west, zone hours west
    ("Alburg", 4459, 7318, 5),      # north
    ("Bennington", 4253, 7312, 5),  # south
    ("Canaan", 4500, 7132, 5),      # east
]
YEARS = [1990, 1994, 1999, 2006, 2007, 2012, 2020, 2026, 2050, 2100]
HORIZON = "-0:50"


def nth_sunday(year, month, n):
    first = datetime.date(year, month, 1)
    return first + datetime.timedelta(days=(6 - first.weekday()) % 7 + 7 * (n - 1))


def last_sunday(year, month):
    last = datetime.date(year + (month == 12), month % 12 + 1, 1) - datetime.timedelta(days=1)
    return last - datetime.timedelta(days=(last.weekday() + 1) % 7)


def daylight_period(year):
    """The dates of the spring and autumn changes."""
    if year < 1987:
        return last_sunday(year, 4), last_sunday(year, 10)
    if year < 2007:
        return nth_sunday(year, 4, 1), last_sunday(year, 10)
    return nth_sunday(year, 3, 2), nth_sunday(year, 11, 1)


def is_daylight(ut, zone):
    """Daylight time at a UT instant (datetime): from 02:00 standard time on the spring date
    to 02:00 daylight time (01:00 standard) on the autumn date."""
    standard = ut - datetime.timedelta(hours=zone)
    start, end = daylight_period(standard.year)
    return (datetime.datetime.combine(start, datetime.time(2)) <= standard <
            datetime.datetime.combine(end, datetime.time(1)))


def clock_midnight_ut(date, zone):
    """The UT instant at which the clock reads 00:00 on the date."""
    standard = datetime.datetime.combine(date, datetime.time(0)) + datetime.timedelta(hours=zone)
    daylight = standard - datetime.timedelta(hours=1)
    return daylight if is_daylight(daylight, zone) else standard


def clock_hours(ut, date, zone):
    """The clock reading of a UT instant on the date, in hours after 00:00."""
    offset = datetime.timedelta(hours=zone - (1 if is_daylight(ut, zone) else 0))
    local = ut - offset
    return (local - datetime.datetime.combine(date, datetime.time(0))).total_seconds() / 3600.0


def degrees_text(deg_min):
    return "%d:%02d" % (deg_min // 100, deg_min % 100)


def event_in(observer, body, find, start, end):
    observer.date = start
    try:
        when = find(body)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return when.datetime() if when < end else None


def main():
    real = sys.argv[1:] == ["--real"]
    print("# latitude longitude zone date sunRise sunSet moonRise moonSet (%s)" %
          ("real hours since the date's 00:00" if real else "local clock hours"))
    for name, lat, lon, zone in PLACES:
        observer = ephem.Observer()
        observer.lat = degrees_text(lat)
        observer.lon = "-" + degrees_text(lon)
        observer.elevation = 0
        observer.pressure = 0
        observer.horizon = HORIZON
        for year in YEARS:
            date = datetime.date(year, 1, 1)
            while date.year == year:
                if real and date not in daylight_period(year):
                    date += datetime.timedelta(days=1)
                    continue
                midnight = clock_midnight_ut(date, zone)
                start = ephem.Date(midnight)
                end = ephem.Date(clock_midnight_ut(date + datetime.timedelta(days=1), zone))
                values = []
                for body, center in ((ephem.Sun(), True), (ephem.Moon(), False)):
                    for find, none in ((observer.next_rising, 0.0), (observer.next_setting, 24.0)):
                        when = event_in(observer, body, lambda b: find(b, use_center=center),
                                        start, end)
                        if when is None:
                            values.append(none)
                        elif real:
                            values.append((when - midnight).total_seconds() / 3600.0)
                        else:
                            values.append(clock_hours(when, date, zone))
                print("%d\t%d\t%d\t%s\t%s" % (lat, lon, zone, date.isoformat(),
                                              "\t".join("%.5f" % v for v in values)))
                date += datetime.timedelta(days=1)


if __name__ == "__main__":
    main()
