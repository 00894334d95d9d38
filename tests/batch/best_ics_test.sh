#!/bin/bash
# The calendar of best periods is read by a real iCalendar parser (python3-icalendar) and
# imported by a command-line calendar program (khal, in a home of its own), and both find the
# periods that `best` prints as JSON and as lines, with their alarms; the best days chosen with
# --top and --min-stars keep their events' UIDs, so that importing them again updates events.
#
#   best_ics_test.sh QUILLBROOK
set -euo pipefail
qb=$(readlink -f "$1")
work=$(mktemp -d)
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
trap 'rm -rf "$work"' EXIT
export TZ=EST5EDT SOURCE_DATE_EPOCH=1700000000
cd "$work"
# A week in May and the autumn clock change.
for range in "1994-05-18 1994-05-24" "1994-10-29 1994-10-31"; do
  set -- $range
  "$qb" best --place Montpelier --from "$1" --to "$2" --ics >"$1.ics"
  "$qb" best --place Montpelier --from "$1" --to "$2" --json >"$1.json"
  "$qb" best --place Montpelier --from "$1" --to "$2" >"$1.tsv"
done
# The three best days of three stars or more of the week in May, with alarms half an hour ahead.
chosen=(--place Montpelier --from 1994-05-18 --to 1994-05-24 --top 3 --min-stars 3)
"$qb" best "${chosen[@]}" --ics --alarm 30 >alarms.ics.top
"$qb" best "${chosen[@]}" --json >alarms.json.top

# Debian's own Python, where python3-icalendar lives.
/usr/bin/python3 - "$work" <<'PY'
import datetime, glob, json, sys
import icalendar

utc = datetime.timezone.utc
for ics in sorted(glob.glob(sys.argv[1] + "/*.ics")):
    raw = open(ics, "rb").read()
    cal = icalendar.Calendar.from_ical(raw)
    assert cal["VERSION"] == "2.0" and cal["PRODID"], ics
    events = cal.walk("VEVENT")
    periods = [p for day in json.load(open(ics[:-4] + ".json")) for p in day["periods"]]
    assert len(events) == len(periods) > 0, (ics, len(events), len(periods))
    assert len({str(e["UID"]) for e in events}) == len(events), "UIDs repeat"
    for e, p in zip(events, periods):
        start, end = e.decoded("DTSTART"), e.decoded("DTEND")
        assert start.tzinfo is not None and start.utcoffset() == datetime.timedelta(0), start
        assert start == datetime.datetime.fromisoformat(p["start"]).astimezone(utc), (start, p)
        assert end == datetime.datetime.fromisoformat(p["end"]).astimezone(utc), (end, p)
        assert e.decoded("DTSTAMP") == datetime.datetime.fromtimestamp(1700000000, utc)
        summary, description = str(e["SUMMARY"]), str(e["DESCRIPTION"])
        stars = next(d["stars"] for d in json.load(open(ics[:-4] + ".json")) if p in d["periods"])
        span = p["start"][11:16] + "-" + p["end"][11:16]
        assert summary.startswith("*" * stars + " " + span + " "), (summary, p)
        assert "%.1f" % p["rating"] not in summary, summary
        assert "Rating %.1f " % p["rating"] in description, description
        for reason in p["reasons"]:
            assert reason in summary and reason in description, (reason, summary)
        assert not e.walk("VALARM"), "an alarm nobody asked for"

# The chosen days: their periods only, each event with one display alarm 30 minutes ahead and
# the UID it has in the whole week's file.
week_uids = {str(e["UID"]) for e in icalendar.Calendar.from_ical(
    open(sys.argv[1] + "/1994-05-18.ics", "rb").read()).walk("VEVENT")}
days = json.load(open(sys.argv[1] + "/alarms.json.top"))
assert len(days) == 3 and all(d["stars"] >= 3 for d in days), days
best = [max(p["rating"] for p in d["periods"]) for d in days]
assert best == sorted(best, reverse=True), best
events = icalendar.Calendar.from_ical(open(sys.argv[1] + "/alarms.ics.top", "rb").read()).walk("VEVENT")
assert len(events) == sum(len(d["periods"]) for d in days), len(events)
for e in events:
    assert str(e["UID"]) in week_uids, e["UID"]
    alarms = e.walk("VALARM")
    assert len(alarms) == 1, alarms
    assert str(alarms[0]["ACTION"]) == "DISPLAY" and str(alarms[0]["DESCRIPTION"])
    assert alarms[0].decoded("TRIGGER") == -datetime.timedelta(minutes=30), alarms[0]["TRIGGER"]
print("python3-icalendar: ok")
PY

# khal imports each file into a calendar of its own home and lists the same periods.
mkdir -p home/cal
cat >config <<CONF
[calendars]
[[best]]
path = $work/home/cal
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = America/New_York
default_timezone = America/New_York
CONF
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
khal -c config import --batch -a best 1994-05-18.ics
khal -c config list --once --format "{start-time} {end-time}" 1994-05-18 7d |
  grep -E '^[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}$' >khal.txt
cut -f2,4 1994-05-18.tsv | tr '\t' ' ' >expected.txt
if ! diff expected.txt khal.txt; then
  echo "FAIL: khal lists other periods than best"
  exit 1
fi
# The chosen days imported over the week: the same events, now with their alarms.
khal -c config import --batch -a best alarms.ics.top
khal -c config list --once --format "{start-time} {end-time}{alarm-symbol}" 1994-05-18 7d |
  grep -E '^[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}' >khal-alarms.txt
if [ "$(wc -l <khal-alarms.txt)" != "$(wc -l <khal.txt)" ]; then
  echo "FAIL: importing the chosen days again doubled events"
  exit 1
fi
alarmed=$(grep -c -v -E '^[0-9:]{5} [0-9:]{5}$' khal-alarms.txt || true)
want=$(grep -c BEGIN:VALARM alarms.ics.top)
if [ "$alarmed" != "$want" ] || [ "$want" = 0 ]; then
  echo "FAIL: khal shows $alarmed alarms, the file has $want"
  exit 1
fi
echo "khal: ok ($(wc -l <khal.txt) events, $alarmed with alarms)"
