#!/usr/bin/env python3
"""The cloud copy follows the save: one machine signs in, races five times (with a level-up and a
purchase among them) and quits after each; a second machine signs in to the same account, is
offered the cloud save, takes it, and holds the first machine's last figures.

Usage: cloud_follows_save_test.py SERVER_PROGRAM PLAYTEST_PROGRAM

Each race, level-up and purchase is one start of the game, played to its end and closed, as a
player would between sittings.
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import online_play_test as online  # noqa: E402  (takes the same two arguments)

ACCOUNT = "dana"
# Races, a level-up and a purchase, in the order played; five races in all.
ACTIONS = ("race", "race", "level", "race", "buy", "race", "race")


def figures(save):
    """What the restore must bring back: the wallet, the level and the boats, file by file."""
    core = json.load(open(os.path.join(online.WORK, save, "preferences.json")))
    boats = {name: data for name, data in online.save_files(save).items()
             if re.fullmatch(r"boat_\d+\.pb", name)}
    return {"cash": core["cash"], "gems": core["gold"], "level": core["level"]}, boats


def first_machine(srv):
    """Signs in with cloud backup on, then plays each action in a start of its own."""
    first = subprocess.run([online.PLAYTEST, "--save-dir", os.path.join(online.WORK, "first"),
                            "first-race"], capture_output=True, text=True, timeout=400)
    online.check(first.returncode == 0, "the first machine plays its first race offline",
                 first.stdout[-2000:])
    last, out = online.play("first", online.sign_in_lines(ACCOUNT, True) +
                            ["until Your cloud save has been updated"], srv, "first_sign_in")
    online.check(last.get("ok"), "the first machine signs in and backs up", out[-3000:])
    signed_in, _ = figures("first")

    ran = []
    for step, action in enumerate(ACTIONS):
        done = subprocess.run([online.PLAYTEST, "--save-dir", os.path.join(online.WORK, "first"),
                               "--server", srv.address, "errand", action],
                              capture_output=True, text=True, timeout=400)
        with open(os.path.join(online.WORK, f"first_{step}_{action}.out"), "w") as out:
            out.write(done.stdout + done.stderr)
        errand = re.search(r'\{"errand":"(\w+)"', done.stdout)
        ran.append(errand.group(1) if errand else "?")
        online.check(done.returncode == 0, f"the first machine plays {action} ({step + 1})",
                     (done.stdout + done.stderr)[-2000:])
    online.check(ran.count("race") >= 5 and {"level", "buy"} <= set(ran),
                 "five races, a level-up and a purchase were played", str(ran))
    # Then the boat bought is sold, and the game closes at once, while that backup is on its way.
    last, out = online.play("first", ["wait 3", "tap garage_poster", "tap next_bay", "tap sell", "tap YES"], srv,
                            "first_sells")
    online.check(last.get("ok") and "Your boat has been sold" not in out, "the first machine sells "
                 "its second boat and closes", out[-3000:])
    last_figures, boats = figures("first")
    online.check(last_figures != signed_in, "the play changed the figures since the sign-in",
                 f"{signed_in} -> {last_figures}")
    return last_figures, boats


def second_machine(srv, wanted, wanted_boats):
    """A new save folder signs in to the same account and takes the cloud save down."""
    last, out = online.play("second", online.sign_in_lines(ACCOUNT, False) + [
        "until A stored cloud save has been detected", "screen", "tap YES",
        "until Your cloud save has been synced", "tap ok", "tap home"], srv, "second_restore")
    online.check(last.get("ok"), "the second machine is offered the cloud save and takes it",
                 out[-3000:])
    boats = len(wanted_boats)
    offered = (f"${wanted['cash']}, {wanted['gems']} gems, level {wanted['level']}, "
               f"{boats} {'boat' if boats == 1 else 'boats'}")
    online.check(re.search(r"CLOUD \([^)]*\): " + re.escape(offered), out) is not None,
                 "the question shows the last save's figures", f"{offered} in {out[-3000:]}")
    got, got_boats = figures("second")
    online.check(got == wanted, "the restored cash, gems and level are the last save's",
                 f"{got} against {wanted}")
    online.check(got_boats == wanted_boats, "the restored boats are the last save's, byte for byte",
                 f"{sorted(got_boats)} against {sorted(wanted_boats)}")


def close_with_a_silent_server(srv):
    """A backup that the server never answers holds the close up for a few seconds at most, and
    the save is left as the game saved it."""
    shutil.copytree(os.path.join(online.WORK, "first"), os.path.join(online.WORK, "silent"))
    bought = subprocess.run([online.PLAYTEST, "--save-dir", os.path.join(online.WORK, "silent"),
                             "--server", srv.address, "errand", "buy"],
                            capture_output=True, text=True, timeout=400)
    online.check(bought.returncode == 0, "a second boat is bought to sell", bought.stdout[-2000:])
    game = online.live_play("silent", srv, "silent")
    game.run(["wait 3", "tap garage_poster", "tap next_bay"])
    srv.process.send_signal(signal.SIGSTOP)
    try:
        game.run(["tap sell", "tap YES", "wait 1"])
        closed = time.monotonic()
        last, out = game.finish()
        took = time.monotonic() - closed
    finally:
        srv.process.send_signal(signal.SIGCONT)
    online.check(last.get("ok"), "the game sells while its server is silent", out[-3000:])
    online.check(took < 8, "the close waits a few seconds at most", f"{took:.1f} s")
    boats = [name for name in online.save_files("silent") if re.fullmatch(r"boat_\d+\.pb", name)]
    online.check(len(boats) == 1, "the sale is saved on the machine", str(boats))


def main():
    srv = online.server("2024-05-06 12:00:00")
    try:
        wanted, boats = first_machine(srv)
        second_machine(srv, wanted, boats)
        close_with_a_silent_server(srv)
    finally:
        srv.stop()
    print(f"{online.checks['passed']} passed, {online.checks['failed']} failed")
    if online.checks["failed"]:
        print(f"Logs are in {online.WORK}")
    else:
        shutil.rmtree(online.WORK, ignore_errors=True)
    return 1 if online.checks["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
