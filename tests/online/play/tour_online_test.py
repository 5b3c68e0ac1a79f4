#!/usr/bin/env python3
"""Runs the play-tester's tour against a server of its own on loopback, so that the tour also
visits the online screens: the sign-in dialog, the leaderboard with rows, the boat-show button and
showroom, and the cloud backup switched on.

Usage: tour_online_test.py SERVER_PROGRAM PLAYTEST_PROGRAM SHOTS_FOLDER [PLAYTEST OPTIONS...]

The server's clock starts on a Monday, so that the tour enters its boat in the show and then sees
it in the showroom, where votes are not open yet.
"""
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../support"))
from test_ports import free_port  # noqa: E402

SERVER, PLAYTEST, SHOTS = sys.argv[1], sys.argv[2], sys.argv[3]
OPTIONS = sys.argv[4:]
MONDAY_NOON = "2024-05-06 12:00:00"
RIVAL_TIMES_S = (14.905, 15.210, 15.774, 16.032)
NO_INFO = {name: False for name in ("GetUserInventory", "GetUserAccountInfo", "GetPlayerProfile",
                                    "GetPlayerStatistics", "GetTitleData")}


def call(address, name, body, ticket=None):
    request = urllib.request.Request(f"http://{address}/api/{name}",
                                     data=json.dumps(body).encode(), method="POST")
    request.add_header("Content-Type", "application/json")
    if ticket:
        request.add_header("X-Authorization", ticket)
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.loads(answer.read() or b"{}")


def seed_rivals(address, data):
    """A few racers on the fastest-times board, so that its page has rows. Each first runs a race
    on the server, as the room host keeps it."""
    for i, seconds in enumerate(RIVAL_TIMES_S):
        login = call(address, "LoginWithAndroidDeviceID", {
            "AndroidDevice": "tour", "AndroidDeviceId": f"tour-rival-{i}",
            "DeviceSecret": os.urandom(16).hex(), "CreateAccount": True,
            "InfoRequestParameters": NO_INFO})
        ticket = login["SessionTicket"]
        call(address, "UpdateUserTitleDisplayName", {"DisplayName": f"RIVAL {i + 1}"}, ticket)
        value = 1000000 - round(seconds * 1000)
        now = call(address, "GetTime", {}, ticket)["Time"]
        db = sqlite3.connect(os.path.join(data, "kelvara.db"), timeout=10)
        with db:
            db.execute("INSERT INTO room_sides(result_id, room, finished, player_id, "
                       "fastest_value) VALUES(?, ?, ?, ?, ?)",
                       (os.urandom(16).hex(), f"room-{i}", now, login["PlayerId"], value))
        db.close()
        call(address, "UpdatePlayerStatistics", {"Statistics": [
            {"StatisticName": "test_00", "Value": value}]}, ticket)


def main():
    work = tempfile.mkdtemp(prefix="kelvara-tour-")
    # Shots of an older walk would stand among the new ones under other numbers.
    shutil.rmtree(SHOTS, ignore_errors=True)
    address = f"127.0.0.1:{free_port()}"
    with open(os.path.join(work, "server.log"), "w") as log:
        server = subprocess.Popen([SERVER, "--data", os.path.join(work, "data"), "--listen",
                                   address, "--clock-start", MONDAY_NOON],
                                  stdout=log, stderr=log)
    try:
        for _ in range(100):
            try:
                call(address, "GetTime", {})
                break
            except OSError:
                time.sleep(0.05)
        seed_rivals(address, os.path.join(work, "data"))
        done = subprocess.run([PLAYTEST, *OPTIONS, "--save-dir", os.path.join(work, "save"),
                               "--server", address, "tour", SHOTS])
        return done.returncode
    finally:
        server.send_signal(signal.SIGTERM)
        server.wait(timeout=20)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
