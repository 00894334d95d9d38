#!/usr/bin/env python3
"""The web server on a free port of 127.0.0.1, one scenario a run:

  serve_test.py QUILLBROOK endpoints|limits|load|slow|stop|page [SHOTS_DIR]

endpoints: each endpoint byte for byte against its batch command, ETag and 304, HEAD, the
           content types and caching; limits: malformed and oversized requests and the log
           lines; load: 50 clients x 20 requests at once; slow: a trickling client dropped while
           others are answered, a silent one too, one address's idle connections leave room
           for others, an idle connection closed; stop: SIGTERM under load; page: the page in
           headless Chromium with JavaScript off, screenshots at phone and desktop sizes (kept in
           SHOTS_DIR when given) and its DOM checked against the commands (77: no Chromium).
Every wait is bounded; a failure exits 1 with the reason."""
import datetime
import http.client
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

QB = os.path.abspath(sys.argv[1])
SCENARIO = sys.argv[2]
WORK = tempfile.mkdtemp()
ENV = dict(os.environ, TZ="EST5EDT", HOME=WORK, XDG_CONFIG_HOME=WORK + "/.config",
           XDG_DATA_HOME=WORK + "/.local/share")
ENV.pop("SOURCE_DATE_EPOCH", None)
os.environ["TZ"] = "EST5EDT"
time.tzset()
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


class Server:
    """quillbrook serve on a free port; its log lines collected as they come."""

    def __init__(self, *args, activated=False):
        words = [QB, "serve", "--listen", "127.0.0.1:0", *args]
        if activated:  # the socket made and passed by a service manager's stand-in
            with socket.socket() as probe:
                probe.bind(("127.0.0.1", 0))
                port = probe.getsockname()[1]
            words = ["systemd-socket-activate", "-l", f"127.0.0.1:{port}", QB, "serve", *args]
        self.proc = subprocess.Popen(words, cwd=WORK,
                                     env=ENV, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE)
        self.lines = []
        self.ready = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()
        if activated:  # the stand-in listens, and starts the server at the first connection
            if not self.ready.wait(10) or not self.lines[0].startswith("Listening on"):
                raise SystemExit("FAIL: systemd-socket-activate: " + str(self.lines[:1]))
            self.port = port
            return
        if not self.ready.wait(10):
            raise SystemExit("FAIL: the server did not say its URL")
        first = self.lines[0]
        match = re.fullmatch(r"quillbrook serve: http://127\.0\.0\.1:(\d+)/", first)
        if not match:
            raise SystemExit("FAIL: first line: " + first)
        self.port = int(match.group(1))

    def _read(self):
        for raw in self.proc.stderr:
            self.lines.append(raw.decode("utf-8", "replace").rstrip("\n"))
            self.ready.set()
        self.ready.set()

    def logged(self, part):
        """The first line on standard error that holds part, once it is written; else ''."""
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            found = [line for line in self.lines if part in line]
            if found:
                return found[0]
            time.sleep(0.01)
        return ""

    def connect(self, timeout=10):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)

    def get(self, target, method="GET", headers=None):
        conn = self.connect()
        conn.request(method, target, headers=headers or {})
        response = conn.getresponse()
        body = response.read()
        conn.close()
        return response, body

    def raw(self, data, timeout=5):
        """Sends bytes as they are; the status line of the answer, or '' when it closed."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=timeout) as s:
            try:
                s.sendall(data)
            except (BrokenPipeError, ConnectionResetError):
                pass  # answered and closed before the rest arrived
            answer = b""
            try:
                while b"\r\n" not in answer:
                    chunk = s.recv(4096)
                    if not chunk:
                        break
                    answer += chunk
            except (ConnectionResetError, socket.timeout):
                pass
        return answer.split(b"\r\n")[0].decode()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            self.proc.wait(5)


def command(*args, epoch=None):
    env = dict(ENV, SOURCE_DATE_EPOCH=str(epoch)) if epoch is not None else ENV
    done = subprocess.run([QB, *args], cwd=WORK, env=env, capture_output=True, timeout=30)
    return done.returncode, done.stdout, done.stderr


def midnight_utc(iso):
    return int(datetime.datetime.fromisoformat(iso).replace(tzinfo=datetime.timezone.utc)
               .timestamp())


def today():
    return datetime.date.fromtimestamp(time.time())


def endpoints():
    server = Server()
    feed_from = today().isoformat()
    feed_to = (today() + datetime.timedelta(days=30)).isoformat()
    cases = [  # target, the batch command's words, content type, the calendar's first date
        ("/events.json?place=Montpelier&from=05-18&to=05-24",
         ["events", "--place", "Montpelier", "--from", "05-18", "--to", "05-24", "--json"],
         "application/json", None),
        ("/best.json?place=Montpelier&date=2027-05-21",
         ["best", "--place", "Montpelier", "--date", "2027-05-21", "--json"],
         "application/json", None),
        ("/best.json?at=44.2601%2C-72.5754&from=1994-10-29&to=1994-10-31",
         ["best", "--at", "44.2601,-72.5754", "--from", "1994-10-29", "--to", "1994-10-31",
          "--json"], "application/json", None),
        ("/best.json?edition=nh&place=Concord&date=2027-05-21",
         ["best", "--edition", "nh", "--place", "Concord", "--date", "2027-05-21", "--json"],
         "application/json", None),
        ("/best.ics?place=Montpelier&from=2027-05-18&to=2027-05-24",
         ["best", "--place", "Montpelier", "--from", "2027-05-18", "--to", "2027-05-24", "--ics"],
         "text/calendar; charset=utf-8", "2027-05-18"),
        ("/best.ics?place=Montpelier",  # the subscription: today and the next 30 days
         ["best", "--place", "Montpelier", "--from", feed_from, "--to", feed_to, "--ics"],
         "text/calendar; charset=utf-8", feed_from),
        ("/events.json?place=Montpelier",
         ["events", "--place", "Montpelier", "--from", feed_from, "--to", feed_to, "--json"],
         "application/json", None),
        ("/best.json?place=Montpelier&from=2027-05-01&to=2027-05-31&top=5&min-stars=3",
         ["best", "--place", "Montpelier", "--from", "2027-05-01", "--to", "2027-05-31",
          "--top", "5", "--min-stars", "3", "--json"], "application/json", None),
        ("/best.ics?place=Montpelier&from=05-01&to=05-31&year=2027&alarm=30&top=3",
         ["best", "--place", "Montpelier", "--from", "05-01", "--to", "05-31", "--year", "2027",
          "--alarm", "30", "--top", "3", "--ics"], "text/calendar; charset=utf-8", "2027-05-01"),
        ("/best.txt?place=Montpelier&from=2027-05-01&to=2027-05-31&days=1&min-stars=4",
         ["best", "--place", "Montpelier", "--from", "2027-05-01", "--to", "2027-05-31",
          "--days", "--min-stars", "4"], "text/tab-separated-values; charset=utf-8", None),
        ("/month.json?place=Montpelier&month=2027-05",
         ["month", "--place", "Montpelier", "--month", "2027-05", "--json"], "application/json",
         None),
        ("/month.png?place=Burlington&month=2027-06",
         ["month", "--place", "Burlington", "--month", "2027-06", "--png", "-"], "image/png",
         None),
        ("/tides.json?place=Newport&edition=ri&from=2027-05-21&to=2027-05-22&units=m",
         ["tides", "--edition", "ri", "--place", "Newport", "--from", "2027-05-21", "--to",
          "2027-05-22", "--units", "m", "--json"], "application/json", None),
        ("/chart.png?place=Montpelier&date=05-21",
         ["chart", "--place", "Montpelier", "--date", "05-21", "--png", "-"], "image/png", None),
        ("/chart.png?place=Burlington",
         ["chart", "--place", "Burlington", "--date", feed_from, "--png", "-"], "image/png",
         None),
    ]
    for target, words, content_type, first in cases:
        epoch = midnight_utc(first) if first else None
        status, expected, _ = command(*words, epoch=epoch)
        check(status == 0 and expected, f"{words}: the command failed")
        response, body = server.get(target)
        check(response.status == 200, f"{target}: status {response.status}")
        check(body == expected, f"{target}: not the bytes of {' '.join(words)}")
        check(response.getheader("Content-Type") == content_type,
              f"{target}: Content-Type {response.getheader('Content-Type')}")
        tag = response.getheader("ETag")
        check(tag and re.fullmatch(r'"[0-9a-f]{16}"', tag), f"{target}: ETag {tag}")
        cache = response.getheader("Cache-Control", "")
        age = int(re.search(r"max-age=(\d+)", cache).group(1)) if "max-age" in cache else -1
        rolling = not re.search(r"[?&]((from|date|month)=\d{4}-|year=)", target)
        check(0 < age <= 86400 and (rolling or age == 86400), f"{target}: {cache}")
        # A re-fetch gives the same bytes (a calendar keeps its UIDs); its tag answers 304.
        again, body2 = server.get(target)
        check(body2 == body and again.getheader("ETag") == tag, f"{target}: a re-fetch differs")
        unchanged, empty = server.get(target, headers={"If-None-Match": f'W/"x", {tag}'})
        check(unchanged.status == 304 and empty == b"", f"{target}: If-None-Match gave "
              f"{unchanged.status}")
        head, nothing = server.get(target, "HEAD")
        check(head.status == 200 and nothing == b"" and
              head.getheader("Content-Length") == str(len(body)) and
              head.getheader("ETag") == tag, f"{target}: HEAD")

    # A bad query: 400 with the command's one-line error (not its hint at --help).
    status, _, error = command("best", "--place", "Nowhere", "--date", "05-21", "--json")
    response, body = server.get("/best.json?place=Nowhere&date=05-21")
    check(status == 2 and response.status == 400 and body == error.split(b"\n")[0] + b"\n",
          f"unknown place: {response.status} {body[:80]}")
    # days=1 is --days, which best gives as lines only (/best.txt): its refusal is the answer.
    _, _, error = command("best", "--place", "Montpelier", "--date", "05-21", "--days", "--json")
    response, body = server.get("/best.json?place=Montpelier&date=05-21&days=1")
    check(response.status == 400 and body == error.split(b"\n")[0] + b"\n", f"days=1: {body}")
    for target in ("/nothing", "/../../etc/passwd", "/best.json/../x", "/best.JSON"):
        response, _ = server.get(target)
        check(response.status == 404, f"{target}: {response.status}")
    server.stop()

    # The special places of the profile the server is given.
    profile = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           "../e2e/cases/places_picker_special.profile")
    server = Server("--profile", profile)
    words = ["best", "--place", "Lake Spot", "--date", "2027-05-21", "--json", "--profile",
             profile]
    response, body = server.get("/best.json?place=Lake+Spot&date=2027-05-21")
    check(response.status == 200 and body == command(*words)[1], "a special place")
    response, body = server.get("/?place=Lake+Spot&date=2027-05-21")
    check(response.status == 200 and b'id="day-2027-05-21"' in body, "a special place's page")

    # A calendar program imports the fetched feed (khal, in a home of its own).
    response, feed = server.get("/best.ics?place=Montpelier&from=2027-05-18&to=2027-05-24")
    server.stop()
    if shutil.which("khal"):
        with open(os.path.join(WORK, "feed.ics"), "wb") as f:
            f.write(feed)
        os.makedirs(os.path.join(WORK, "cal"))
        with open(os.path.join(WORK, "khal.conf"), "w") as f:
            f.write(f"[calendars]\n[[feed]]\npath = {WORK}/cal\n[locale]\ntimeformat = %H:%M\n"
                    "dateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                    "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                    "local_timezone = America/New_York\ndefault_timezone = America/New_York\n")
        khal = ["khal", "-c", os.path.join(WORK, "khal.conf")]
        subprocess.run([*khal, "import", "--batch", "-a", "feed", "feed.ics"], cwd=WORK,
                       env=ENV, check=True, timeout=60, capture_output=True)
        listed = subprocess.run([*khal, "list", "--once", "--format", "{start-time} {end-time}",
                                 "2027-05-18", "7d"], cwd=WORK, env=ENV, timeout=60,
                                capture_output=True, text=True).stdout.split("\n")
        times = [l for l in listed if re.fullmatch(r"\d\d:\d\d \d\d:\d\d", l)]
        _, week, _ = command("best", "--place", "Montpelier", "--from", "2027-05-18", "--to",
                             "2027-05-24", "--json")
        periods = [f"{p['start'][11:16]} {p['end'][11:16]}" for d in json.loads(week)
                   for p in d["periods"]]
        print(f"khal: {len(times)} events")
        check(times == periods, f"khal lists {len(times)} events, best {len(periods)} periods")

    # Socket activation: the listening socket handed over as a service manager does.
    if shutil.which("systemd-socket-activate"):
        server = Server(activated=True)
        response, body = server.get(cases[1][0])
        check(response.status == 200 and body == command(*cases[1][1])[1], "socket activation")
        check(server.logged(f"quillbrook serve: http://127.0.0.1:{server.port}/"),
              f"socket activation: {server.lines}")
        server.stop()


def limits():
    server = Server()
    line = lambda n: (b"GET /?p=" + b"a" * (n - len("GET /?p= HTTP/1.1")) + b" HTTP/1.1\r\n"
                      b"Host: x\r\n\r\n")
    headers = lambda n: (b"GET / HTTP/1.1\r\nHost: x\r\nX-Pad: " + b"a" * (n - 9 - 9) +
                         b"\r\n\r\n")  # the header lines with their CRLFs: n bytes
    many = lambda k: (b"GET / HTTP/1.1\r\n" + b"".join(b"X-%d: 1\r\n" % i for i in range(k - 1))
                      + b"Host: x\r\n\r\n")
    params = lambda k: (b"GET /?" + b"&".join(b"p%d=1" % i for i in range(k)) +
                        b" HTTP/1.1\r\nHost: x\r\n\r\n")
    get = lambda target: b"GET " + target + b" HTTP/1.1\r\nHost: x\r\n\r\n"
    cases = [  # request, the status it gets
        (line(8192), "200"), (line(8193), "414"), (line(40000), "414"), (line(300000), "414"),
        (headers(16384), "200"), (headers(16385), "431"), (headers(100000), "431"),
        (many(100), "200"), (many(101), "431"),
        (params(50), "200"), (params(51), "400"),
        (get(b"/best.json?place"), "400"), (get(b"/best.json?=Montpelier"), "400"),
        (get(b"/best.json?place=%zz"), "400"), (get(b"/best.json?place=%0a"), "400"),
        (get(b"/best.json?place=%"), "400"), (get(b"/best.json?place=a&&date=05-21"), "400"),
        (get(b"/best.json?place=Montpelier&place=Barre"), "400"),
        (get(b"/best.json?place=--png&date=05-21"), "400"),
        (get(b"/best.json?place=Montpelier&date=05-21&days=2"), "400"),
        (get(b"/best.json?place=Montpelier&output=x"), "400"),
        (get(b"/best.json?place=Montpelier&from=2027-01-01&to=2028-02-04"), "200"),
        (get(b"/best.json?place=Montpelier&from=2027-01-01&to=2028-02-05"), "400"),
        (b"GET / HTTP/1.1\r\nHost: x\r\nNo colon here\r\n\r\n", "400"),
        (b"GET / HTTP/1.1\r\n\r\n", "400"),  # HTTP/1.1 without Host
        (b"GET / HTTP/7.0\r\nHost: x\r\n\r\n", "505"),
        (b"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc", "405"),
        (b"GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc", "400"),
        (b"DELETE /best.json HTTP/1.1\r\nHost: x\r\n\r\n", "405"),
        # Lengths that disagree: a proxy in front could read the rest as a request of its own.
        (b"GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 5\r\n\r\nabcde",
         "400"),
        (b"GET / HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", "400"),
    ]
    for request, status in cases:
        answer = server.raw(request)
        check(answer.split(" ")[1:2] == [status],
              f"{request[:60]!r}...({len(request)} bytes): {answer!r}, not {status}")
    response, body = server.get("/?" + "&".join(f"p{i}=1" for i in range(51)))
    check(body == b"more than 50 query parameters\n", f"51 parameters: {body!r}")
    response, body = server.get("/best.json?place=Montpelier&from=2027-01-01&to=2028-02-05")
    check(body == b"a range of at most 400 dates\n", f"401 dates: {body!r}")

    # One line per request in the common log format; bytes that could fool a reader escaped.
    server.get("/best.json?place=Montpelier&date=05-22")
    server.raw(get(b"/best.json?place=\x1b[31m"))
    ok, odd = server.logged("date=05-22"), server.logged("place=\\x1B[31m")
    clf = r'127\.0\.0\.1 - - \[\d\d/\w{3}/\d{4}:\d\d:\d\d:\d\d \+0000\] "(.*)" (\d{3}) (\d+|-)'
    match = re.fullmatch(clf, ok)
    check(match and match.group(1) == "GET /best.json?place=Montpelier&date=05-22 HTTP/1.1" and
          match.group(2) == "200", f"log line: {ok}")
    check(odd and "\x1b" not in odd, f"log line: {odd!r}")
    server.stop()


def load():
    server = Server()
    # Pictures among them: each is drawn on its own thread's machine while others draw theirs.
    targets = ["/best.json?place=Montpelier&from=2027-05-18&to=2027-05-24",
               "/events.json?place=Barre&date=2027-06-01",
               "/chart.png?place=Montpelier&date=2027-05-21",
               "/best.json?place=Nowhere&date=05-21",
               "/month.png?place=Burlington&month=2027-06",
               "/?place=Newport&edition=ri&date=2027-05-21",
               "/chart.png?place=Burlington&date=2027-01-02"]
    expected = {}
    for target in targets:
        expected[target] = server.get(target)
    wrong = []

    def client(n):
        conn = server.connect()
        for i in range(20):
            target = targets[(n + i) % len(targets)]
            try:
                conn.request("GET", target)
                response = conn.getresponse()
                body = response.read()
            except Exception as e:  # noqa: BLE001: every failure is counted
                wrong.append(f"client {n}, request {i}: {e!r}")
                conn.close()
                conn = server.connect()
                continue
            want, want_body = expected[target]
            if response.status != want.status or body != want_body:
                wrong.append(f"client {n}, request {i}: {target} {response.status}")
        conn.close()

    threads = [threading.Thread(target=client, args=(n,)) for n in range(50)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(60)
    check(not any(t.is_alive() for t in threads), "clients still waiting after 60 s")
    check(not wrong, f"{len(wrong)} of 1000 answers wrong: {wrong[:3]}")

    # Long request lines from many clients at once: each log line whole, none mixed with another.
    def long_lines(n):
        for _ in range(10):
            server.raw(b"GET /?p=" + bytes([65 + n % 26]) * 8100 + b" HTTP/1.1\r\nHost: x\r\n"
                       b"Connection: close\r\n\r\n")

    threads = [threading.Thread(target=long_lines, args=(n,)) for n in range(32)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(60)
    deadline = time.monotonic() + 5  # for the last lines to come in
    while sum("/?p=" in l for l in server.lines) < 320 and time.monotonic() < deadline:
        time.sleep(0.01)
    long = [l for l in server.lines if "/?p=" in l]
    whole = [l for l in long if re.fullmatch(r'127\.0\.0\.1 - - \[[^]]+\] "GET /\?p=(.)\1{8099} '
                                             r'HTTP/1\.1" 200 \d+', l)]
    check(len(long) == 320 and whole == long,
          f"long log lines: {len(long)} of 320, {len(long) - len(whole)} mixed")
    server.stop()


def slow():
    # The head's limit given short (the default is 10 s), so that the suite need not wait it out.
    server = Server("--idle-seconds", "2", "--head-seconds", "1")
    # A client trickling its request a byte every tenth of a second is dropped about a second
    # after it connected, and one that sends nothing as well; the others are answered meanwhile.
    dropped_after = []

    def trickle():
        s = socket.create_connection(("127.0.0.1", server.port), timeout=30)
        start = time.monotonic()
        try:
            for byte in b"GET /best.json?place=Montpelier HTTP/1.1\r\nX-Slow: " + b"a" * 60:
                s.send(bytes([byte]))
                s.settimeout(0.1)
                try:
                    if s.recv(1) == b"":
                        break
                except socket.timeout:
                    pass
        except (BrokenPipeError, ConnectionResetError):
            pass
        dropped_after.append(time.monotonic() - start)
        s.close()

    slow_client = threading.Thread(target=trickle)
    slow_client.start()
    silent = socket.create_connection(("127.0.0.1", server.port), timeout=10)
    silent_start = time.monotonic()
    answered = 0
    while slow_client.is_alive() and answered < 500:
        started = time.monotonic()
        response, _ = server.get("/best.json?place=Montpelier&date=2027-05-21")
        check(response.status == 200 and time.monotonic() - started < 2,
              "a request beside the slow client was slow or failed")
        answered += 1
        time.sleep(0.02)
    slow_client.join(30)
    check(dropped_after and 0.9 <= dropped_after[0] <= 2.5,
          f"the trickling client was dropped after {dropped_after} s")
    check(answered >= 10, f"only {answered} answers meanwhile")
    try:
        closed = silent.recv(1) == b""
    except ConnectionResetError:
        closed = True
    took = time.monotonic() - silent_start
    silent.close()
    check(closed and took <= 1.7, f"a silent client: closed {closed} after {took:.1f} s")

    # One address's idle connections, as many as the server holds, leave room for the others.
    hoard = []
    try:
        for _ in range(520):
            s = socket.socket()
            s.bind(("127.0.0.2", 0))
            s.connect(("127.0.0.1", server.port))
            hoard.append(s)
        time.sleep(0.1)  # let the server take in what it takes
        started = time.monotonic()
        response, _ = server.get("/best.json?place=Montpelier&date=2027-05-21")
        took = time.monotonic() - started
        check(response.status == 200 and took < 0.8,
              f"beside 520 idle connections of another address: {response.status} after "
              f"{took:.1f} s")
    finally:
        for s in hoard:
            s.close()

    # A kept-alive connection with nothing to do closes after --idle-seconds.
    with socket.create_connection(("127.0.0.1", server.port), timeout=10) as s:
        s.sendall(b"GET / HTTP/1.1\r\nHost: x\r\n\r\n")
        answer = b""
        while b"</html>" not in answer:
            answer += s.recv(65536)
        start = time.monotonic()
        closed = s.recv(1) == b""
        idle = time.monotonic() - start
    check(closed and 1.5 <= idle <= 4, f"idle connection: closed {closed} after {idle:.1f} s")
    server.stop()


def stop():
    server = Server()
    running = threading.Event()
    running.set()
    answered = [0]

    def client():
        while running.is_set():
            try:
                server.get("/best.json?place=Montpelier&from=2027-05-18&to=2027-05-24")
                answered[0] += 1
            except OSError:
                return  # the server has gone: what a client of a stopped server sees
            except http.client.HTTPException:
                return

    threads = [threading.Thread(target=client) for _ in range(20)]
    for t in threads:
        t.start()
    deadline = time.monotonic() + 10
    while answered[0] < 100 and time.monotonic() < deadline:
        time.sleep(0.01)
    check(answered[0] >= 100, "no load before SIGTERM")
    start = time.monotonic()
    server.proc.send_signal(signal.SIGTERM)
    try:
        status = server.proc.wait(5)
    except subprocess.TimeoutExpired:
        status = None
        server.proc.kill()
    took = time.monotonic() - start
    check(status == 0 and took < 1, f"SIGTERM under load: status {status} after {took:.2f} s")
    running.clear()
    for t in threads:
        t.join(10)
    check(not any(t.is_alive() for t in threads), "clients hang after the server stopped")
    # SIGINT as well, idle.
    server = Server()
    start = time.monotonic()
    server.proc.send_signal(signal.SIGINT)
    status = server.proc.wait(5)
    check(status == 0 and time.monotonic() - start < 1, f"SIGINT: status {status}")


def chromium(*args):
    profile = tempfile.mkdtemp(dir=WORK)  # a new, empty profile each run
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--hide-scrollbars", "--user-data-dir=" + profile]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # its sandbox refuses to run as root
    done = subprocess.run(["chromium", *flags, *args], cwd=WORK, env=ENV, capture_output=True,
                          timeout=90)
    return done.stdout.decode()


def page():
    if not shutil.which("chromium"):
        print("page: SKIP (no chromium)")
        sys.exit(77)
    shots = sys.argv[3] if len(sys.argv) > 3 else WORK
    server = Server()
    url = f"http://127.0.0.1:{server.port}/?place=Montpelier&date=2027-05-21"
    for width, height in ((360, 740), (390, 844), (1280, 800)):
        shot = os.path.join(shots, f"page-{width}x{height}.png")
        chromium(f"--window-size={width},{height}", "--screenshot=" + shot, url)
        with open(shot, "rb") as f:
            head = f.read(24)
        check(head[:8] == b"\x89PNG\r\n\x1a\n" and
              (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")) ==
              (width, height), f"screenshot {width}x{height}")
    # No script, and a policy that lets the browser run none: what it shows is the server's.
    dom = chromium("--dump-dom", url)
    check("<script" not in dom, "the page has a script")
    response, _ = server.get(url[url.index("/?"):])
    policy = response.getheader("Content-Security-Policy", "")
    check("default-src 'none'" in policy and "script-src" not in policy,
          f"the page allows scripts: {policy}")
    for field in ("place", "at", "date", "edition"):
        check(re.search(f'<label for="{field}">[^<]+</label>', dom) and f'id="{field}"' in dom,
              f"field {field} has no label")
    _, best, _ = command("best", "--place", "Montpelier", "--from", "2027-05-21", "--to",
                         "2027-05-22", "--json")
    _, sky, _ = command("events", "--place", "Montpelier", "--from", "2027-05-21", "--to",
                        "2027-05-22", "--times", "hm")
    for day, line in zip(json.loads(best), sky.decode().splitlines()):
        section = re.search(f'<section class="day" id="day-{day["date"]}">(.*?)</section>', dom,
                            re.S)
        check(section, f"no section for {day['date']}")
        text = section.group(1) if section else ""
        check(f"{day['stars']} of 4 stars" in text, f"{day['date']}: stars")
        for p in day["periods"]:
            span = f"{p['start'][11:16]}</time>–<time datetime=\"{p['end']}\">{p['end'][11:16]}"
            check(span in text and ", ".join(p["reasons"]) in text,
                  f"{day['date']}: period {p['start']} missing")
        _, sunrise, sunset, moonrise, moonset, _, _ = line.split("\t")
        for name, time_ in (("sunrise", sunrise), ("sunset", sunset), ("moonrise", moonrise),
                            ("moonset", moonset)):
            check(f'<dd class="{name}">{time_}</dd>' in text, f"{day['date']}: {name} {time_}")
        check(re.search(r'<dd class="illuminated">\d+ %</dd>', text), "illuminated fraction")
    host = f"127.0.0.1:{server.port}"
    for link in (f'href="webcal://{host}/best.ics?place=Montpelier"',
                 'href="/best.ics?place=Montpelier"', 'href="/best.json?place=Montpelier"',
                 'href="/events.json?place=Montpelier"',
                 'src="/chart.png?place=Montpelier&amp;date=2027-05-21"'):
        check(link in dom, f"no {link}")
    # Every link and picture of the page is there to fetch.
    for target in re.findall(r'(?:href|src)="(/[^"]*)"', dom):
        response, _ = server.get(target.replace("&amp;", "&"))
        check(response.status == 200, f"{target}: {response.status}")
    # The month at a glance: each day's stars as `month` rates them, its best days in order.
    status, month, _ = command("month", "--place", "Montpelier", "--month", "2027-05", "--json")
    if status == 0:
        month = json.loads(month)
        grid = re.search(r'<table class="month">(.*?)</table>', dom, re.S)
        stars = re.findall(r'aria-label="(\d) of 4 stars"', grid.group(1) if grid else "")
        check(stars == [str(d["stars"]) for d in month["days"]], "the month's stars")
        ranked = re.search(r'<ol class="ranked">(.*?)</ol>', dom, re.S)
        check(ranked and re.findall(r"\d{4}-\d\d-\d\d", ranked.group(1)) == month["ranked"],
              "the month's best days")

    # A coastal place: its tides, as `tides` gives them.
    dom = chromium("--dump-dom", f"http://{host}/?place=Newport&edition=ri&date=2027-05-21")
    _, tides, _ = command("tides", "--edition", "ri", "--place", "Newport", "--from",
                          "2027-05-21", "--to", "2027-05-22", "--json")
    for e in json.loads(tides)["events"]:
        check(f'<time datetime="{e["time"]}">{e["time"][:10]} {e["time"][11:16]}</time> '
              f'{e["kind"]} water' in dom, f"tide {e['time']} missing")
    check('class="tides"' not in chromium("--dump-dom", url), "tides shown for Montpelier")

    # A place that does not exist: the form again, with the command's reason.
    dom = chromium("--dump-dom", f"http://{host}/?place=Nowhere")
    check('role="alert"' in dom and "unknown place" in dom and 'value="Nowhere"' in dom,
          "no error shown for an unknown place")
    server.stop()


scenarios = {"page": page, "endpoints": endpoints, "limits": limits, "load": load, "slow": slow, "stop": stop}
scenarios[SCENARIO]()
print(f"{SCENARIO}: {'FAIL' if failures else 'PASS'}")
sys.exit(1 if failures else 0)
