#!/usr/bin/env python3
"""Two backend servers and a room host on one PostgreSQL database serve one game.

Usage: several_servers_test.py SERVER_PROGRAM PLAYTEST_PROGRAM POSTGRES_ADDRESS_FILE

Two play-testers, each signed in to a different backend, race a private duel through the room
host and see the same leaderboard; the weekly reset that both backends find due runs once; a save
backed up through one backend is restored through the other, and a boat-show entry made on one is
seen on the other; then one backend is killed with SIGKILL under a load of sign-ins and statistic
posts, the other goes on, and every answered request is found afterwards.
"""
import http.client
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from test_ports import free_port  # noqa: E402

SERVER, PLAYTEST, ADDRESS_FILE = sys.argv[1:4]
WORK = tempfile.mkdtemp(prefix="kelvara-servers-")
PASSPHRASE = "lake-summer-spray"
NO_INFO = {name: False for name in ("GetUserInventory", "GetUserAccountInfo", "GetPlayerProfile",
                                    "GetPlayerStatistics", "GetTitleData")}
# Monday 13 May 2024 00:00 UTC, as the server counts it.
MONDAY_MS = 1715558400000

checks = {"passed": 0, "failed": 0}


def check(condition, what, detail=""):
    if condition:
        checks["passed"] += 1
        print(f"ok: {what}", flush=True)
    else:
        checks["failed"] += 1
        print(f"FAILED: {what}\n{detail}", flush=True)
    return condition


def psql(address, sql):
    done = subprocess.run(["psql", "--no-psqlrc", "--quiet", "--tuples-only", "--no-align",
                           "--set=ON_ERROR_STOP=1", address, "--command", sql],
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise RuntimeError(f"psql failed: {done.stderr}")
    return done.stdout.strip()


class server:
    """One kelvara-server process on the shared database."""

    def __init__(self, name, database, clock_start, extra, port=None):
        self.name = name
        self.port = port or free_port()
        self.address = f"127.0.0.1:{self.port}"
        command = [SERVER, "--database", database, "--listen", self.address, "--clock-start",
                   clock_start] + extra
        self.log = open(os.path.join(WORK, f"{name}.log"), "a")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=self.log)
        self.rooms_only = "--rooms-only" in extra

    def wait_ready(self):
        for _ in range(200):
            if self.rooms_only:
                if "serving" in open(self.log.name).read():
                    return
            else:
                try:
                    self.call("GetTime", {})
                    return
                except OSError:
                    pass
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise RuntimeError(f"{self.name} did not start: {open(self.log.name).read()[-2000:]}")

    def call(self, name, body, ticket=None):
        """One API call; answers (HTTP status, parsed body)."""
        request = urllib.request.Request(f"http://{self.address}/api/{name}",
                                         data=json.dumps(body).encode(), method="POST")
        request.add_header("Content-Type", "application/json")
        if ticket:
            request.add_header("X-Authorization", ticket)
        try:
            with urllib.request.urlopen(request, timeout=20) as answer:
                return answer.status, json.loads(answer.read() or b"{}")
        except urllib.error.HTTPError as answer:
            return answer.code, json.loads(answer.read() or b"{}")

    def get(self, url):
        with urllib.request.urlopen(url, timeout=20) as answer:
            return answer.read()

    def stop(self, hard=False):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL if hard else signal.SIGTERM)
        self.process.wait(timeout=30)


def start_game(database, clock_start, rooms_port):
    """The room host and two backends that send their players to it, started together."""
    rooms = server("rooms", database, clock_start, ["--rooms-only"], port=rooms_port)
    backends = [server(name, database, clock_start,
                       ["--no-rooms", "--room-host", f"127.0.0.1:{rooms_port}"])
                for name in ("backend_a", "backend_b")]
    for each in [rooms] + backends:
        each.wait_ready()
    return rooms, backends


def stop_all(servers):
    for each in servers:
        each.stop()


def device_login(srv, device, create=True, info=None):
    return srv.call("LoginWithAndroidDeviceID", {
        "AndroidDevice": "test", "AndroidDeviceId": device, "DeviceSecret": "s" * 32 + device,
        "CreateAccount": create, "InfoRequestParameters": info or NO_INFO})


def social_login(srv, name):
    _, token = srv.call("SocialSignIn", {"Name": name, "Passphrase": PASSPHRASE, "Create": False})
    _, login = srv.call("LoginWithFacebook", {"AccessToken": token.get("AccessToken", ""),
                                              "CreateAccount": False,
                                              "InfoRequestParameters": NO_INFO})
    return login


def play(save, lines, srv, name):
    """Runs one play-tester script; answers (its last JSON line, its whole output)."""
    command = [PLAYTEST, "--save-dir", os.path.join(WORK, save), "--server", srv.address, "script",
               "-"]
    done = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True,
                          timeout=400)
    with open(os.path.join(WORK, f"{name}.out"), "w") as out:
        out.write(done.stdout + done.stderr)
    last = {}
    for line in reversed(done.stdout.strip().splitlines()):
        if line.startswith("{") and '"ok"' in line:
            last = json.loads(line)
            break
    return last, done.stdout + done.stderr


def last_json(path):
    lines = open(path).read().strip().splitlines()
    return json.loads(lines[-1]) if lines else {}


def board(srv, ticket, statistic):
    _, page = srv.call("GetLeaderboard", {"StatisticName": statistic, "StartPosition": 0,
                                          "MaxResultsCount": 100}, ticket)
    return [(row.get("PlayerId"), row.get("StatValue"), row.get("Position"))
            for row in page.get("Leaderboard", [])]


def duel_through_two_backends(backends):
    """A private duel: the host signs in to one backend, the joiner to the other."""
    host_out = os.path.join(WORK, "duel_host.out")
    host = subprocess.Popen([PLAYTEST, "--server", backends[0].address, "--seed", "2", "duel",
                             "host", "-"], stdout=open(host_out, "w"),
                            stderr=open(os.path.join(WORK, "duel_host.err"), "w"))
    code = None
    for _ in range(1800):
        found = [line for line in open(host_out).read().splitlines() if '"code"' in line]
        if found:
            code = json.loads(found[0])["code"]
            break
        if host.poll() is not None:
            break
        time.sleep(0.1)
    if not check(code is not None, "the host reaches its private room through the room host",
                 open(host_out).read()[-2000:] + open(os.path.join(WORK, "duel_host.err")).read()[-2000:]):
        host.kill()
        return []
    join_out = os.path.join(WORK, "duel_join.out")
    joined = subprocess.run([PLAYTEST, "--server", backends[1].address, "--seed", "12", "duel",
                             "join", code], stdout=open(join_out, "w"),
                            stderr=open(os.path.join(WORK, "duel_join.err"), "w"), timeout=400)
    host.wait(timeout=400)
    first, second = last_json(host_out), last_json(join_out)
    check(host.returncode == 0 and joined.returncode == 0 and first.get("finished")
          and second.get("finished"), "both sides finish the duel", json.dumps([first, second]))
    check(abs(first.get("own_s", 0) - second.get("rival_s", 1)) < 1e-3
          and first.get("won") != second.get("won"), "both sides agree on the race",
          json.dumps([first, second]))
    return [side for side in (first, second) if side.get("finished")]


def sunday_duel_and_the_leaderboard(database, rooms_port):
    rooms, backends = start_game(database, "2024-05-12 20:00:00", rooms_port)
    try:
        sides = duel_through_two_backends(backends)
        times = sorted(1000000 - round(side["own_s"] * 1000) for side in sides)
        seen = []
        for srv in backends:
            _, login = device_login(srv, f"onlooker-{srv.name}")
            seen.append(board(srv, login["SessionTicket"], "test_00"))
        check(seen[0] == seen[1], "both backends show the same leaderboard rows", str(seen))
        values = sorted(value for _, value, _ in seen[0])
        check(len(times) == 2 and times == values, "the leaderboard holds both duel times",
              f"{values} against {times}")
        return [player for player, _, _ in seen[0]]
    finally:
        stop_all(backends + [rooms])


def monday_reset_backup_and_entry(database, rooms_port, racers):
    # Both backends and the room host start on Monday noon at once: each finds the week's reset
    # due, and the database lets one of them run it.
    rooms, backends = start_game(database, "2024-05-13 12:00:00", rooms_port)
    a, b = backends
    try:
        weeks = psql(database, f"SELECT COUNT(*) FROM resets WHERE week_start = {MONDAY_MS}")
        check(weeks == "1", "the new week is reset once", weeks)
        prizes = psql(database, "SELECT player_id || ':' || COUNT(*) FROM items "
                                "WHERE item_id LIKE 'prize_tier_global_%' GROUP BY player_id "
                                "ORDER BY 1").split()
        check(sorted(prizes) == sorted(f"{player}:1" for player in racers),
              "each racer of the week wins one prize", f"{prizes} for {racers}")
        _, login = device_login(b, "onlooker-monday")
        check(board(a, login["SessionTicket"], "test_00") == [],
              "the fastest times start the week empty")

        # A save backed up through one backend comes back whole through the other.
        first = subprocess.run([PLAYTEST, "--save-dir", os.path.join(WORK, "alice"),
                                "first-race"], capture_output=True, text=True, timeout=400)
        check(first.returncode == 0, "alice plays a first race offline", first.stdout[-2000:])
        last, out = play("alice", ["wait 1", "tap settings", "tap cloud_backup", "tap YES",
                                   "tap account_name", "type alice", "tap passphrase",
                                   f"type {PASSPHRASE}", "tap new_account", "tap sign_in_confirm",
                                   "until Your cloud save has been updated"], a, "alice_backup")
        check(last.get("ok"), "alice backs her save up through the first backend", out[-3000:])
        last, out = play("alice_elsewhere", [
            "wait 1", "tap settings", "tap cloud_backup", "tap YES", "tap account_name",
            "type alice", "tap passphrase", f"type {PASSPHRASE}", "tap sign_in_confirm",
            "until A stored cloud save has been detected", "tap YES",
            "until Your cloud save has been synced", "tap ok", "tap home"], b, "alice_restore")
        check(last.get("ok"), "another device restores it through the second backend", out[-3000:])
        saved = {n: open(os.path.join(WORK, "alice", n), "rb").read()
                 for n in os.listdir(os.path.join(WORK, "alice")) if n.endswith(".pb")}
        restored = {n: open(os.path.join(WORK, "alice_elsewhere", n), "rb").read()
                    for n in os.listdir(os.path.join(WORK, "alice_elsewhere")) if n.endswith(".pb")}
        check(saved and saved == restored, "the restored save is byte for byte the backed-up one",
              f"{sorted(saved)} against {sorted(restored)}")

        # A boat-show entry made through one backend is the same entry through the other.
        last, out = play("alice", ["wait 2", "tap play", "until SUBMIT", "tap ok",
                                   "tap boat_show_button", "until to THIS WEEK'S boat show",
                                   "tap YES", "until CONGRATULATIONS", "tap ok", "wait 1"],
                         a, "alice_enters")
        check(last.get("ok"), "alice enters her boat through the first backend", out[-3000:])
        alice = social_login(b, "alice")
        entries = [board(srv, alice.get("SessionTicket"), "best_boat") for srv in backends]
        check(entries[0] == entries[1] and len(entries[0]) == 1
              and entries[0][0][0] == alice.get("PlayerId"),
              "both backends list her entry in the boat show", str(entries))
        bytes_seen = []
        for srv in backends:
            _, files = srv.call("GetFiles", {"Entity": alice.get("EntityKey")},
                                alice.get("SessionTicket"))
            entry = [f for name, f in files.get("Metadata", {}).items()
                     if name.endswith("_BOAT_CONTEST_ENTRY.zip")]
            bytes_seen.append(srv.get(entry[0]["DownloadUrl"]) if entry else None)
        check(bytes_seen[0] is not None and bytes_seen[0] == bytes_seen[1],
              "the entry's file comes down the same from both", str([len(x or b"") for x in
                                                                     bytes_seen]))
    finally:
        stop_all(backends + [rooms])


def call_from(srv, source, name, body, ticket=None):
    """One API call from a loopback address of the caller's own, as from a machine of its own."""
    connection = http.client.HTTPConnection("127.0.0.1", srv.port, timeout=20,
                                            source_address=(source, 0))
    try:
        headers = {"Content-Type": "application/json"}
        if ticket:
            headers["X-Authorization"] = ticket
        connection.request("POST", f"/api/{name}", json.dumps(body), headers)
        answer = connection.getresponse()
        return answer.status, json.loads(answer.read() or b"{}")
    finally:
        connection.close()


def load_with_a_hard_kill(database, rooms_port):
    """Sign-ins and statistic posts on both backends; one is killed in the middle of it. Each
    player plays from an address of its own, as players do."""
    rooms, backends = start_game(database, "2024-05-13 13:00:00", rooms_port)
    a, b = backends
    players = [(f"127.0.0.{20 + p}", f"load-{p}") for p in range(16)]
    for source, device in players:
        call_from(a, source, "LoginWithAndroidDeviceID", {
            "AndroidDevice": "test", "AndroidDeviceId": device, "DeviceSecret": "s" * 32 + device,
            "CreateAccount": True, "InfoRequestParameters": NO_INFO})
    acknowledged = []  # (device, player id, session ticket, posted a statistic)
    lock = threading.Lock()
    stop = threading.Event()

    def load(source, device):
        n = 0
        while not stop.is_set():
            srv = backends[n % 2]
            n += 1
            try:
                status, login = call_from(srv, source, "LoginWithAndroidDeviceID", {
                    "AndroidDevice": "test", "AndroidDeviceId": device,
                    "DeviceSecret": "s" * 32 + device, "CreateAccount": False,
                    "InfoRequestParameters": NO_INFO})
                if status != 200:
                    continue
                ticket = login["SessionTicket"]
                status, _ = call_from(srv, source, "UpdatePlayerStatistics", {"Statistics": [
                    {"StatisticName": "test_00", "Value": 0}]}, ticket)
                with lock:
                    acknowledged.append((device, login["PlayerId"], ticket, status == 200))
            except (OSError, ValueError, KeyError, http.client.HTTPException):
                pass  # the killed backend: not answered, so not promised

    workers = [threading.Thread(target=load, args=player) for player in players]
    for worker in workers:
        worker.start()
    time.sleep(3)
    with lock:
        before_kill = len(acknowledged)
    a.stop(hard=True)
    time.sleep(3)
    stop.set()
    for worker in workers:
        worker.join()
    try:
        with lock:
            after_kill = len(acknowledged) - before_kill
        check(before_kill > 50 and after_kill > 50,
              "both backends answered before the kill and the second went on after it",
              f"{before_kill} before, {after_kill} after")
        missing = []
        info = dict(NO_INFO, GetPlayerStatistics=True)
        sources = dict((device, source) for source, device in players)
        for device, player, ticket, posted in acknowledged:
            # Every session handed out still opens the account; every statistic posted is there.
            status, _ = call_from(b, sources[device], "GetTime", {}, ticket)
            if status != 200:
                missing.append((device, "session", status))
        stats = {}
        for source, device in players:
            _, login = call_from(b, source, "LoginWithAndroidDeviceID", {
                "AndroidDevice": "test", "AndroidDeviceId": device, "DeviceSecret": "s" * 32 + device,
                "CreateAccount": False, "InfoRequestParameters": info})
            stats[device] = [s.get("StatisticName") for s in
                             login.get("InfoResultPayload", {}).get("PlayerStatistics", [])]
        for device, player, ticket, posted in acknowledged:
            if posted and "test_00" not in stats[device]:
                missing.append((device, "statistic", stats[device]))
        check(not missing, f"all {len(acknowledged)} answered sign-ins and posts are kept",
              str(missing[:10]))
    finally:
        stop_all([b, rooms])


def main():
    address = open(ADDRESS_FILE).read().strip()
    if address == "missing":
        print("PostgreSQL is not installed: skipped")
        return 77
    schema = f"several_{os.getpid()}_{int(time.time())}"
    psql(address, f"CREATE SCHEMA {schema}")
    joiner = "&" if "?" in address else "?"
    database = f"{address}{joiner}options=-csearch_path%3D{schema}"
    rooms_port = free_port()
    try:
        racers = sunday_duel_and_the_leaderboard(database, rooms_port)
        monday_reset_backup_and_entry(database, rooms_port, racers)
        load_with_a_hard_kill(database, rooms_port)
    finally:
        psql(address, f"DROP SCHEMA {schema} CASCADE")
    print(f"{checks['passed']} passed, {checks['failed']} failed")
    if checks["failed"]:
        print(f"Logs are in {WORK}")
    else:
        shutil.rmtree(WORK, ignore_errors=True)
    return 1 if checks["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
