#!/usr/bin/env python3
"""Plays the online half end to end: real game processes against a real server on loopback.

Usage: online_play_test.py SERVER_PROGRAM PLAYTEST_PROGRAM

The server's clock is set for each step, so that one run walks through a boat-show week:
entries on Monday, votes on Thursday, and the weekly reset with its prizes after Sunday.
"""
import json
import shutil
import os
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../support"))
from test_ports import free_port  # noqa: E402

SERVER, PLAYTEST = sys.argv[1], sys.argv[2]
WORK = tempfile.mkdtemp(prefix="kelvara-online-")
DATA = os.path.join(WORK, "server")
PASSPHRASE = "lake-summer-spray"
NO_INFO = {name: False for name in ("GetUserInventory", "GetUserAccountInfo", "GetPlayerProfile",
                                    "GetPlayerStatistics", "GetTitleData")}

checks = {"passed": 0, "failed": 0}


def check(condition, what, detail=""):
    if condition:
        checks["passed"] += 1
    else:
        checks["failed"] += 1
        print(f"FAILED: {what}\n{detail}", flush=True)
    return condition


class server:
    """One run of kelvara-server on the shared data folder."""

    def __init__(self, clock_start, rate=None, port=None):
        self.port = port or free_port()
        self.address = f"127.0.0.1:{self.port}"
        command = [SERVER, "--data", DATA, "--listen", self.address, "--clock-start", clock_start]
        if rate:
            command += ["--clock-rate", str(rate)]
        self.log = open(os.path.join(WORK, "server.log"), "a")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=self.log)
        for _ in range(100):
            try:
                self.call("GetTime", {})
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the server did not start")

    def call(self, name, body, ticket=None, raw=None):
        """One API call; answers (HTTP status, parsed body)."""
        data = raw if raw is not None else json.dumps(body).encode()
        request = urllib.request.Request(f"http://{self.address}/api/{name}", data=data,
                                         method="POST")
        request.add_header("Content-Type", "application/json")
        if ticket:
            request.add_header("X-Authorization", ticket)
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, json.loads(answer.read() or b"{}")
        except urllib.error.HTTPError as answer:
            return answer.code, json.loads(answer.read() or b"{}")

    def now_ms(self):
        return self.call("GetTime", {}, device_ticket(self, "clock-reader")["SessionTicket"])[1][
            "Time"]

    def stop(self, hard=False):
        self.process.send_signal(signal.SIGKILL if hard else signal.SIGTERM)
        self.process.wait(timeout=20)


def play(save, lines, srv=None, name="play"):
    """Runs one play-tester script; answers (its last JSON line, its whole output)."""
    command = [PLAYTEST, "--save-dir", os.path.join(WORK, save)]
    if srv:
        command += ["--server", srv.address]
    command += ["script", "-"]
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


def sign_in_lines(name, create):
    lines = ["wait 1", "tap settings", "tap cloud_backup", "tap YES", "tap account_name",
             f"type {name}", "tap passphrase", f"type {PASSPHRASE}"]
    if create:
        lines.append("tap new_account")
    return lines + ["tap sign_in_confirm"]


def social_ticket(srv, name):
    """A session ticket for a social account, the way the game signs in."""
    _, token = srv.call("SocialSignIn", {"Name": name, "Passphrase": PASSPHRASE, "Create": False})
    _, login = srv.call("LoginWithFacebook", {"AccessToken": token["AccessToken"],
                                              "CreateAccount": False,
                                              "InfoRequestParameters": NO_INFO})
    return login


def device_ticket(srv, device):
    _, login = srv.call("LoginWithAndroidDeviceID", {
        "AndroidDevice": "test", "AndroidDeviceId": device, "DeviceSecret": "s" * 32 + device,
        "CreateAccount": True, "InfoRequestParameters": NO_INFO})
    return login


def raced(srv, login, value):
    """What the room host keeps when the account of this login has run a race with this time."""
    db = sqlite3.connect(os.path.join(DATA, "kelvara.db"), timeout=10)
    with db:
        db.execute("INSERT INTO room_sides(result_id, room, finished, player_id, fastest_value) "
                   "VALUES(?, ?, ?, ?, ?)",
                   (os.urandom(16).hex(), "room", srv.now_ms(), login["PlayerId"], value))
    db.close()


def save_files(save):
    folder = os.path.join(WORK, save)
    return {n: open(os.path.join(folder, n), "rb").read()
            for n in sorted(os.listdir(folder)) if n.endswith(".pb")}


def core_data(save):
    """The saved game's core record, without what differs between two devices by design: the
    times, the cloud switch, and the file's own checksum and sequence number ("#" keys)."""
    record = json.load(open(os.path.join(WORK, save, "preferences.json")))
    return {k: v for k, v in record.items()
            if not k.startswith(("timestamp", "#")) and k != "cloud_sync_enabled"}


def monday_backup_restore_and_entry():
    """Back up on one save folder, survive a hard kill, restore byte for byte on another."""
    srv = server("2024-05-06 12:00:00")
    # Both saves begin offline, where the game needs no server.
    for save in ("alice", "bob"):
        last, out = play(save, [], name=f"{save}_new")
        first = subprocess.run([PLAYTEST, "--save-dir", os.path.join(WORK, save), "first-race"],
                               capture_output=True, text=True, timeout=400)
        check(first.returncode == 0, f"{save} plays a first race offline", first.stdout[-2000:])

    last, out = play("alice", sign_in_lines("alice", True) +
                     ["until Your cloud save has been updated"], srv, "alice_sign_in")
    check(last.get("ok"), "alice signs in and her save is backed up", out[-3000:])
    uploaded_files, uploaded_core = save_files("alice"), core_data("alice")
    check("boat_0.pb" in uploaded_files, "alice's save has a boat", str(uploaded_files.keys()))

    # The upload was acknowledged: a hard kill must not lose it.
    srv.stop(hard=True)
    srv = server("2024-05-06 12:05:00", port=srv.port)

    last, out = play("carol_device", sign_in_lines("alice", False) + [
        "until A stored cloud save has been detected", "tap YES",
        "until Your cloud save has been synced", "tap ok", "tap home"], srv, "restore")
    check(last.get("ok"), "another device signs in as alice and restores", out[-3000:])
    check(save_files("carol_device") == uploaded_files, "the restored save files are byte for byte",
          f"{sorted(save_files('carol_device'))} against {sorted(uploaded_files)}")
    restored = core_data("carol_device")
    differ = {k for k in set(restored) | set(uploaded_core) if restored.get(k) != uploaded_core.get(k)}
    check(not differ, "the restored core data matches", str(differ))

    # Monday noon: entries are open. Alice's device signs her in by itself.
    last, out = play("alice", ["wait 2", "tap play", "until SUBMIT", "tap ok", "shot garage_submit.png",
                               "tap boat_show_button", "until to THIS WEEK'S boat show", "tap YES",
                               "until CONGRATULATIONS", "tap ok", "wait 1", "screen"],
                     srv, "alice_enters")
    check(last.get("ok"), "alice enters her boat in the show", out[-3000:])
    check("PREVIEW" in out.split("CONGRATULATIONS")[-1], "the button turns to the preview", out[-2000:])
    return srv


def leaderboard_and_bad_requests(srv):
    """Times posted over the API are ranked on the game's page; bad requests get clear errors."""
    alice = social_ticket(srv, "alice")
    ticket = alice["SessionTicket"]
    # A time that no race on the server saw is refused.
    status, _ = srv.call("UpdatePlayerStatistics", {"Statistics": [
        {"StatisticName": "test_00", "Value": 1000000 - 14670}]}, ticket)
    check(status == 403, "a time never raced is refused", str(status))
    # 14.67 s on the inverted scale: the faster, the higher.
    raced(srv, alice, 1000000 - 14670)
    status, _ = srv.call("UpdatePlayerStatistics", {"Statistics": [
        {"StatisticName": "test_00", "Value": 1000000 - 14670}]}, ticket)
    check(status == 200, "alice's time is posted")
    for i in range(3):
        rival = device_ticket(srv, f"rival-{i}")
        raced(srv, rival, 1000000 - 15000 - 100 * i)
        srv.call("UpdatePlayerStatistics", {"Statistics": [
            {"StatisticName": "test_00", "Value": 1000000 - 15000 - 100 * i}]},
            rival["SessionTicket"])

    last, out = play("alice", ["wait 2", "tap leaderboard", "until 14.670 s", "wait 1",
                               "shot leaderboard.png", "screen", "tap top_ranks", "wait 1",
                               "tap back"], srv, "leaderboard")
    check(last.get("ok"), "the leaderboard page shows alice's time", out[-3000:])
    check("15.200 s" in out, "the rivals are ranked below her", out[-3000:])

    # Refused requests, each with a clear error and no harm done.
    refusals = [
        ("a body that is no JSON", "UpdatePlayerStatistics", None, b"{not json", 400),
        ("an oversize body", "UpdatePlayerStatistics", None, b" " * (65 * 1024), 413),
        ("no session ticket", "GetUserInventory", None, b"{}", 401),
        ("a made-up session ticket", "GetUserInventory", "0" * 64, b"{}", 401),
        ("a time out of range", "UpdatePlayerStatistics", ticket,
         json.dumps({"Statistics": [{"StatisticName": "test_00", "Value": 2000000}]}).encode(),
         400),
        ("a vote count posted by hand", "UpdatePlayerStatistics", ticket,
         json.dumps({"Statistics": [{"StatisticName": "best_boat", "Value": 500}]}).encode(), 400),
    ]
    for what, call, who, body, status in refusals:
        got, answer = srv.call(call, None, who, raw=body)
        check(got >= 400 and answer.get("code") and answer.get("message"),
              f"{what} is refused with a clear error", f"{got} {answer}")

    # Bob may see alice's show entry but not her private backup, and cannot change her files.
    bob = device_ticket(srv, "bob-probe")
    entity = alice["EntityKey"]
    _, files = srv.call("GetFiles", {"Entity": entity}, bob["SessionTicket"])
    names = [f.get("FileName") for f in files.get("Metadata", {}).values()] if "Metadata" in files \
        else []
    check("KVR_backup.zip" not in json.dumps(files), "another player cannot see a private backup",
          json.dumps(files)[:500])
    for call in ("InitiateFileUploads", "DeleteFiles"):
        got, answer = srv.call(call, {"Entity": entity, "FileNames": ["KVR_backup.zip"]},
                               bob["SessionTicket"])
        check(got >= 400, f"another player's {call} is refused", f"{got} {answer} {names}")
    _, own = srv.call("GetFiles", {"Entity": entity}, ticket)
    check("KVR_backup.zip" in json.dumps(own), "alice still has her backup", json.dumps(own)[:500])


def thursday_vote(srv):
    """Bob, who has raced online, sees alice's boat in the showroom and votes for it, once."""
    srv.stop()
    srv = server("2024-05-09 12:00:00", port=srv.port)
    last, out = play("bob", sign_in_lines("bob", True) + [
        "until Your cloud save has been updated", "tap home"], srv, "bob_signs_in")
    check(last.get("ok"), "bob signs in", out[-3000:])
    # Only a player who has raced a two-player race on the server votes.
    bob = social_ticket(srv, "bob")
    raced(srv, bob, 1000000 - 16500)
    status, _ = srv.call("UpdatePlayerStatistics", {"Statistics": [
        {"StatisticName": "test_00", "Value": 1000000 - 16500}]}, bob["SessionTicket"])
    check(status == 200, "bob's raced time is posted", str(status))
    last, out = play("bob", [
        "wait 2", "tap play", "until VOTE",
        "tap ok", "tap boat_show_button", "until VOTING ENDS IN", "until 0 votes", "wait 1",
        "shot showroom.png", "screen", "tap vote", "until 1 vote", "until VOTED", "screen",
        "tap back"], srv, "bob_votes")
    check(last.get("ok"), "bob votes for alice's boat in the showroom", out[-3000:])
    check("by KELVARA" in out, "the entry names its owner", out[-2000:])
    alice = social_ticket(srv, "alice")
    _, board = srv.call("GetLeaderboard", {"StatisticName": "best_boat", "StartPosition": 0,
                                           "MaxResultsCount": 10}, alice["SessionTicket"])
    votes = [row["StatValue"] for row in board.get("Leaderboard", [])]
    check(votes == [1], "the server counted one vote", json.dumps(board)[:500])
    return srv


def monday_prizes(srv):
    """The weekly reset grants alice's prize; the game pays it out once."""
    srv.stop()
    # Ten times as fast: Monday 00:00 comes three real seconds after the start.
    srv = server("2024-05-12 23:59:30", rate=10, port=srv.port)
    while srv.now_ms() < 1715558400000:
        time.sleep(0.2)
    before = json.load(open(os.path.join(WORK, "alice", "preferences.json")))
    last, out = play("alice", ["wait 2", "until You placed in the top 10", "shot prize.png",
                               "tap ok", "until GEMS!", "tap ok", "until You recieved $",
                               "tap ok", "until check the home page", "tap ok", "wait 1"],
                     srv, "alice_prize")
    check(last.get("ok"), "alice is told of her prize", out[-3000:])
    after = json.load(open(os.path.join(WORK, "alice", "preferences.json")))
    check((after["gold"] - before["gold"], after["cash"] - before["cash"]) == (10, 1000),
          "the prize pays 10 gems and 1000 cash", f"{before['gold']}->{after['gold']}, "
          f"{before['cash']}->{after['cash']}")

    last, out = play("alice", ["wait 2", "tap play", "wait 3", "screen"], srv, "alice_again")
    again = json.load(open(os.path.join(WORK, "alice", "preferences.json")))
    check(last.get("ok") and "You placed" not in out, "the prize is not paid again", out[-2000:])
    check(again["gold"] == after["gold"], "the gems stay as they were", f"{again['gold']}")
    return srv


def server_that_drops_every_request():
    """Reads each request and hangs up without an answer: a server stopping in mid-request."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)

    def serve():
        while True:
            try:
                connection, _ = listener.accept()
            except OSError:
                return
            with connection:
                connection.settimeout(2)
                try:
                    connection.recv(64 * 1024)
                except OSError:
                    pass

    threading.Thread(target=serve, daemon=True).start()
    return listener


def without_a_server():
    """With no server, or one that drops every request, each screen says so and can be left."""
    dropper = server_that_drops_every_request()
    dead_port = free_port()  # nothing listens there
    try:
        for name, port in (("dropped", dropper.getsockname()[1]), ("none", dead_port)):
            save = f"offline_{name}"
            shutil.copytree(os.path.join(WORK, "alice"), os.path.join(WORK, save))
            before = save_files(save)
            fake = type("address", (), {"address": f"127.0.0.1:{port}"})
            last, out = play(save, [
                "wait 2", "tap leaderboard", "until You are offline", "tap back",
                "tap settings", "tap cloud_backup", "tap YES", "tap account_name", "type alice",
                "tap passphrase", "type " + PASSPHRASE, "tap sign_in_confirm",
                "until Something went wrong", "tap ok", "tap home", "tap play", "wait 2",
                "screen", "tap race", "wait 1", "key escape", "wait 1", "screen"],
                fake, f"offline_{name}")
            check(last.get("ok"), f"every screen tells of the missing server ({name})", out[-3000:])
            check("SUBMIT" not in out and "VOTE" not in out,
                  f"the boat show stays hidden without a server ({name})", out[-2000:])
            check(save_files(save) == before, f"the offline save is unharmed ({name})")
    finally:
        dropper.close()


class live_play:
    """A play-tester fed its script a few lines at a time, so that the test can act between them."""

    def __init__(self, save, srv, name):
        self.log = open(os.path.join(WORK, f"{name}.err"), "w")
        self.out = []
        self.process = subprocess.Popen(
            [PLAYTEST, "--save-dir", os.path.join(WORK, save), "--server", srv.address, "script",
             "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)

    def run(self, lines):
        """Sends the lines and waits until the play-tester has followed them all."""
        self.process.stdin.write("\n".join(lines + ["screen"]) + "\n")
        self.process.stdin.flush()
        for line in self.process.stdout:
            self.out.append(line)
            if line.startswith('{"controls"') or '"states"' in line:
                return line
        return ""

    def finish(self):
        self.process.stdin.close()
        self.out += self.process.stdout.readlines()
        self.process.wait(timeout=60)
        self.log.close()
        last = {}
        for line in reversed(self.out):
            if line.startswith("{") and '"ok"' in line:
                last = json.loads(line)
                break
        return last, "".join(self.out) + open(self.log.name).read()


def backup_lost_with_its_server(srv):
    """The server dies in the middle of a backup: the settings page says that it failed, and why."""
    save = "bob_backup"
    shutil.copytree(os.path.join(WORK, "bob"), os.path.join(WORK, save))
    game = live_play(save, srv, save)
    seen = json.loads(game.run(["wait 2", "tap play", "until VOTE"]) or "{}")
    if any(control.startswith("ok") for control in seen.get("controls", [])):
        game.run(["tap ok"])
    # The sale's backup waits on a server that no longer answers, and then it dies under it.
    srv.process.send_signal(signal.SIGSTOP)
    game.run(["tap sell", "tap YES", "wait 1"])
    srv.stop(hard=True)
    game.run(["wait 2", "tap home", "tap settings", "until LAST BACKUP FAILED",
              "shot backup_failed.png"])
    last, out = game.finish()
    check(last.get("ok"), "a backup cut off by a lost server is told on the settings page",
          out[-3000:])
    check("THE SERVER COULD NOT BE REACHED" in out, "the page says why the backup failed",
          out[-2000:])
    return server("2024-05-09 12:05:00", port=srv.port)


def server_lost_in_mid_game(srv):
    """The server dies with calls on their way: every screen says so, can be left, and the save is
    whole."""
    save = "bob_cut"
    shutil.copytree(os.path.join(WORK, "bob"), os.path.join(WORK, save))
    game = live_play(save, srv, save)
    seen = json.loads(game.run(["wait 2", "tap play", "until VOTE"]) or "{}")
    if any(control.startswith("ok") for control in seen.get("controls", [])):
        game.run(["tap ok"])
    seen = game.run(["tap home"])
    check("leaderboard" in seen, "bob is signed in and back on the home menu", seen[-2000:])
    before = save_files(save)

    # The server stops answering, so the next calls wait on it; then it dies under them.
    srv.process.send_signal(signal.SIGSTOP)
    game.run(["tap leaderboard", "wait 1"])
    srv.stop(hard=True)
    game.run(["until The leaderboard could not be loaded", "tap back", "tap play", "wait 2",
              "tap boat_show_button", "until The server did not answer", "tap back",
              "tap settings", "tap rename", "type speedy", "tap CONFIRM",
              "until The server could not be reached", "tap ok", "tap home", "tap play",
              "wait 2"])
    last, out = game.finish()
    check(last.get("ok"), "every screen tells of the lost server and can be left", out[-3000:])
    check(save_files(save) == before, "the save files are as they were", str(sorted(before)))
    check(core_data(save).get("username") == core_data("bob").get("username"),
          "the name is unchanged")
    last, out = play(save, ["wait 1", "tap play", "wait 1", "screen"], name="bob_cut_offline")
    check(last.get("ok") and "boat_show_button" not in out.split("controls")[-1],
          "the save plays on offline", out[-2000:])
    return server("2024-05-09 12:10:00", port=srv.port)


def main():
    srv = None
    try:
        srv = monday_backup_restore_and_entry()
        leaderboard_and_bad_requests(srv)
        srv = thursday_vote(srv)
        srv = backup_lost_with_its_server(srv)
        srv = server_lost_in_mid_game(srv)
        srv = monday_prizes(srv)
        without_a_server()
    finally:
        if srv:
            srv.stop()
    print(f"{checks['passed']} passed, {checks['failed']} failed")
    if checks["failed"]:
        print(f"Logs are in {WORK}")
    else:
        shutil.rmtree(WORK, ignore_errors=True)
    return 1 if checks["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
