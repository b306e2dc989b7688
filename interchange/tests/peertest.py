#!/usr/bin/python3
"""The organizer's iCalendar and vCard files against programs that are not ours.

    peertest.py counts    VEZDATA   the exports of the 10-year, 2000-contact sample read by python3-vobject
    peertest.py radicale  VEZDATA   a CalDAV/CardDAV server (radicale) takes them and gives back equal objects
    peertest.py roundtrip VEZDATA   export, then import into an empty data file, gives the same records

Run by CTest with Debian's /usr/bin/python3 (python3-vobject and radicale are Debian packages; scripts/setup.sh
installs them). A missing tool fails the test with a message saying which.
"""

import base64
import collections
import http.client
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


try:
    import vobject
except ImportError:
    fail("python3-vobject is missing (apt-get install python3-vobject, see scripts/setup.sh)")


class Vezdata:
    def __init__(self, program, folder):
        if not os.access(program, os.X_OK):
            fail("vezdata not found at " + program)
        self.program = program
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def run(self, *arguments, stdout=True):
        done = subprocess.run([self.program, *arguments], capture_output=True)
        if done.returncode != 0:
            fail("vezdata %s: exit %d: %s" % (" ".join(arguments), done.returncode, done.stderr.decode("utf-8", "replace")))
        return done.stdout

    def sample(self, name, years, contacts):
        self.run("sample", "--years", str(years), "--contacts", str(contacts), self.path(name))
        return self.path(name)

    def stats(self, data):
        counts = {}
        for line in self.run("stats", data).decode().splitlines():
            key, value = line.rsplit(":", 1)
            counts[key.strip()] = int(value)
        return counts

    def exports(self, data):
        ics, vcf = self.path("out.ics"), self.path("out.vcf")
        self.run("export-ics", data, ics)
        self.run("export-vcf", data, vcf)
        return ics, vcf


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8")


def components(calendar_text):
    calendars = list(vobject.readComponents(calendar_text))
    if len(calendars) != 1:
        fail("expected one VCALENDAR, read %d" % len(calendars))
    return [c for c in calendars[0].getChildren() if isinstance(c, vobject.base.Component)]


def cards(vcard_text):
    return list(vobject.readComponents(vcard_text))


def value_of(component, name):
    child = getattr(component, name.lower(), None)
    return child.value if child is not None else None


# -- counts ---------------------------------------------------------------------------------------------------------

def test_counts(vezdata):
    data = vezdata.sample("sample.dat", 10, 2000)
    stats = vezdata.stats(data)
    ics, vcf = vezdata.exports(data)
    kinds = collections.Counter(c.name for c in components(read_text(ics)))
    expected = {
        "VEVENT+VTODO": stats["to-do items"] + stats["important days"],
        "VJOURNAL": stats["journal entries"],
    }
    found = {"VEVENT+VTODO": kinds["VEVENT"] + kinds["VTODO"], "VJOURNAL": kinds["VJOURNAL"]}
    if found != expected:
        fail("calendar components %s, vezdata stats gives %s (all kinds read: %s)" % (found, expected, dict(kinds)))
    read_cards = cards(read_text(vcf))
    if len(read_cards) != stats["contacts"] + stats["organizations"]:
        fail("%d vCards, vezdata stats gives %d contacts and %d organizations"
             % (len(read_cards), stats["contacts"], stats["organizations"]))
    for card in read_cards:
        if value_of(card, "VERSION") != "3.0" or not value_of(card, "FN"):
            fail("a card without VERSION:3.0 or FN: " + card.serialize()[:200])
    print("vobject read %s and %d cards, as vezdata stats counts" % (dict(kinds), len(read_cards)))


# -- radicale -------------------------------------------------------------------------------------------------------

class Radicale:
    """A radicale of our own: 127.0.0.1, a free port, a temporary storage folder, no authentication."""

    def __init__(self, folder):
        program = "/usr/bin/radicale"
        if not os.access(program, os.X_OK):
            fail("radicale is missing (apt-get install radicale, see scripts/setup.sh)")
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        config = os.path.join(folder, "radicale.conf")
        with open(config, "w") as f:
            f.write("[server]\nhosts = 127.0.0.1:%d\n"
                    "[auth]\ntype = none\n"
                    "[rights]\ntype = owner_only\n"
                    "[storage]\nfilesystem_folder = %s\n"
                    "[web]\ntype = none\n"
                    "[logging]\nlevel = warning\n" % (self.port, os.path.join(folder, "collections")))
        self.log = open(os.path.join(folder, "radicale.log"), "wb")
        self.process = subprocess.Popen([program, "--config", config], stdout=self.log, stderr=subprocess.STDOUT,
                                        env={**os.environ, "HOME": folder})
        # Waits for the server to listen; a server that ends instead is a failure with its log.
        while True:
            if self.process.poll() is not None:
                fail("radicale ended at start:\n" + self.log_text())
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.1)

    def log_text(self):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def request(self, method, path, body=None, content_type=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=600)
        headers = {"Authorization": "Basic " + base64.b64encode(b"vez:vez").decode()}
        if content_type:
            headers["Content-Type"] = content_type
        connection.request(method, path, body=body, headers=headers)
        response = connection.getresponse()
        data = response.read()
        connection.close()
        return response.status, data

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()


def calendar_objects(text):
    """UID -> (kind, SUMMARY, DTSTART) of each component of a calendar."""
    objects = {}
    for component in components(text):
        if component.name in ("VEVENT", "VTODO", "VJOURNAL"):
            start = value_of(component, "DTSTART")
            objects[value_of(component, "UID")] = (component.name, value_of(component, "SUMMARY"),
                                                   str(start) if start is not None else None)
    return objects


def card_objects(text):
    """(FN, ORG, the TEL values) of each card, counted: radicale gives cards without a UID one of its own."""
    found = collections.Counter()
    for card in cards(text):
        tels = tuple(sorted(t.value for t in card.contents.get("tel", [])))
        org = value_of(card, "ORG")
        found[(value_of(card, "FN"), tuple(org) if isinstance(org, list) else org, tels)] += 1
    return found


def test_radicale(vezdata):
    # One year: the server writes (and syncs) a file per object.
    data = vezdata.sample("sample.dat", 1, 50)
    ics, vcf = vezdata.exports(data)
    server = Radicale(vezdata.folder)
    try:
        for path, file, content_type in (("/vez/calendar.ics/", ics, "text/calendar"),
                                         ("/vez/contacts.vcf/", vcf, "text/vcard")):
            status, answer = server.request("PUT", path, read_text(file).encode("utf-8"), content_type)
            if status not in (200, 201):
                fail("radicale refused the PUT of %s: %d %s\n%s" % (path, status, answer[:500], server.log_text()))
        status, answer = server.request("GET", "/vez/calendar.ics/")
        if status != 200:
            fail("GET of the calendar: %d" % status)
        sent = calendar_objects(read_text(ics))
        given_back = calendar_objects(answer.decode("utf-8"))
        if sent != given_back:
            missing = set(sent) - set(given_back)
            changed = [uid for uid in sent if uid in given_back and sent[uid] != given_back[uid]]
            fail("radicale gave back another calendar: %d objects sent, %d back, %d missing, %d changed (%s)"
                 % (len(sent), len(given_back), len(missing), len(changed),
                    [(sent[u], given_back[u]) for u in changed[:3]]))
        status, answer = server.request("GET", "/vez/contacts.vcf/")
        if status != 200:
            fail("GET of the address book: %d" % status)
        sent_cards = card_objects(read_text(vcf))
        back_cards = card_objects(answer.decode("utf-8"))
        if sent_cards != back_cards:
            fail("radicale gave back other cards: %d sent, %d back; first differences %s"
                 % (sum(sent_cards.values()), sum(back_cards.values()),
                    list((sent_cards - back_cards).items())[:3]))
        print("radicale took and gave back %d calendar objects and %d cards"
              % (len(sent), sum(sent_cards.values())))
    finally:
        server.stop()


# -- round trip -----------------------------------------------------------------------------------------------------

TAG = re.compile(r"<(/?)(\w+)([^<>]*?)(/?)>|([^<>]+)", re.S)
ATTRIBUTE = re.compile(r'(\w+)\s*=\s*"([^"]*)"')


def planner_time(text):
    """The time a to-do item keeps across the exchange: the date, the hour and the planner's half hour."""
    match = re.match(r"(-?\d+)/(-?\d+)/(-?\d+) (-?\d+):(-?\d+):(-?\d+)", text)
    year, month, day, hour, minute, _ = (int(x) for x in match.groups())
    if hour < 0:
        return (year, month, day)
    return (year, month, day, hour, 30 if minute >= 30 else 0)


def records(document_text):
    """The records an exchange keeps, from a document's markup: the items of each non-empty list by plan and
    date, the important days (the owner's and each contact's), the contacts and the organizations."""
    plans = collections.defaultdict(list)
    days = []
    contacts = {}
    organizations = []
    stack = []  # (tag, attributes)
    text_of = {}
    current_item = None
    contact_text = None
    for match in TAG.finditer(document_text):
        closing, tag, attributes, empty, text = match.groups()
        if text is not None:
            if contact_text is not None:
                contact_text.append(text.strip())
            if current_item is not None and stack and stack[-1][0] in ("Title", "Detail"):
                text_of[stack[-1][0]] = text_of.get(stack[-1][0], "") + text.strip("\r\n")
            continue
        values = dict(ATTRIBUTE.findall(attributes or ""))
        if closing:
            if tag == "ToDo":
                plan = tuple((t, planner_time(a.get("year") or a.get("month") or a.get("day") or a.get("monthday")
                                              or "-1/-1/-1 -1:-1:-1")[:3]) for t, a in stack
                             if t in ("LongTermGoal", "YearPlan", "MonthPlan", "WeekPlan", "DayPlan", "Log"))
                plans[plan].append((text_of.get("Title", ""), text_of.get("Detail", ""),
                                    planner_time(current_item["time"]), current_item.get("finish"),
                                    current_item.get("needalert")))
                current_item = None
            if tag == "TouchOne":
                contacts[contact_name] = "|".join(t for t in contact_text if t)
                contact_text = None
            while stack and stack[-1][0] != tag:
                stack.pop()
            if stack:
                stack.pop()
            continue
        if tag == "ImportantDay":
            owner = contact_name if contact_text is not None else ""
            days.append((owner, values.get("description"), values.get("time"), values.get("frequence"),
                         values.get("type"), values.get("alert")))
        elif tag == "TouchOne":
            contact_name = values.get("name")
            contact_text = [attributes]
        elif tag == "TouchOrg":
            organizations.append(values.get("name"))
        elif tag == "ToDo":
            current_item = values
            text_of = {}
        elif contact_text is not None:
            contact_text.append(tag + (attributes or ""))
        if not empty:
            stack.append((tag, values))
    return ({plan: sorted(items) for plan, items in plans.items()}, sorted(days), contacts, sorted(organizations))


def test_roundtrip(vezdata):
    data = vezdata.sample("sample.dat", 10, 2000)
    ics, vcf = vezdata.exports(data)
    # An empty data file: the sample's owner and nothing else.
    plain = vezdata.run("decrypt", data)
    with open(vezdata.path("empty.txt"), "wb") as f:
        f.write(plain[:plain.index(b">") + 1] + b"\r\n</PersonalInfo>\r\n")
    empty = vezdata.path("empty.dat")
    vezdata.run("encrypt", vezdata.path("empty.txt"), empty)
    for file in (vcf, ics):
        print(vezdata.run("import", empty, file).decode().strip())
    again = vezdata.run("import", empty, ics).decode().strip()
    if not again.startswith("文件中没有可导入的数据"):
        fail("importing the same calendar again added something: " + again)

    source = records(vezdata.run("decrypt", "--utf8", data).decode("utf-8"))
    merged = records(vezdata.run("decrypt", "--utf8", empty).decode("utf-8"))
    names = ("plans", "important days", "contacts", "organizations")
    failures = []
    for name, want, got in zip(names, source, merged):
        if want == got:
            continue
        if isinstance(want, dict):
            keys = sorted(set(want) | set(got), key=str)
            differing = [k for k in keys if want.get(k) != got.get(k)]
            failures.append("%s: %d of %d differ, e.g. %s: %s -> %s" % (
                name, len(differing), len(keys), differing[0], str(want.get(differing[0]))[:300],
                str(got.get(differing[0]))[:300]))
        else:
            lost = [x for x in want if x not in got]
            extra = [x for x in got if x not in want]
            failures.append("%s: %d lost (%s), %d extra (%s)" % (name, len(lost), lost[:2], len(extra), extra[:2]))
    if failures:
        fail("the round trip changed the records:\n  " + "\n  ".join(failures))
    print("round trip kept %d lists, %d important days, %d contacts and %d organizations"
          % (len(source[0]), len(source[1]), len(source[2]), len(source[3])))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("counts", "radicale", "roundtrip"):
        fail("usage: peertest.py counts|radicale|roundtrip VEZDATA")
    folder = tempfile.mkdtemp(prefix="vez-peer-")
    try:
        vezdata = Vezdata(sys.argv[2], folder)
        {"counts": test_counts, "radicale": test_radicale, "roundtrip": test_roundtrip}[sys.argv[1]](vezdata)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
