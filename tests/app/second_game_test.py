#!/usr/bin/env python3
"""A second game on a save folder that a game is using is refused in a window, not only on the
terminal that a player who started it from the desktop never sees.

Usage: second_game_test.py GAME_PROGRAM (with an X display in DISPLAY)
"""
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GAME = sys.argv[1]
TITLE = "Kelvara cannot go on"


def windows():
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True)
    return tree.stdout


def main():
    saves = tempfile.mkdtemp(prefix="kelvara-second-")
    # The first game holds the folder's lock for as long as it runs.
    first = os.open(saves, os.O_RDONLY | os.O_DIRECTORY)
    fcntl.flock(first, fcntl.LOCK_EX | fcntl.LOCK_NB)
    # In a group of its own: the window may be drawn by a child process of the game.
    second = subprocess.Popen([GAME, "--save-dir", saves], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, start_new_session=True)
    shown = False
    for _ in range(600):
        if second.poll() is not None:
            break
        if TITLE in windows():
            shown = True
            break
        time.sleep(0.1)
    waiting = second.poll() is None
    if waiting:
        os.killpg(second.pid, signal.SIGKILL)
    _, errors = second.communicate(timeout=30)
    os.close(first)
    shutil.rmtree(saves, ignore_errors=True)

    failed = 0
    for ok, what in ((shown, "the refusal is shown in a window"),
                     (waiting, "the game waits for the player to close it"),
                     ("Another game is using the save folder" in errors,
                      "the terminal says why too")):
        if not ok:
            failed += 1
            print(f"FAILED: {what}\n{errors[-2000:]}", flush=True)
    print(f"{3 - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
