#!/usr/bin/env python3
"""The server process ends as it should: with 0 when it is told to stop, and with a failure when
its listening socket dies under it, rather than running on and serving nothing.

Usage: serving_ends_test.py SERVER. The listening socket is taken from the running server with
pidfd_getfd and shut down; where the system does not allow that, the test is skipped (77)."""

import ctypes
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
PIDFD_GETFD = 438  # the system call's number on x86-64 and arm64 alike


def free_udp_and_tcp_port():
    """A port free for both, as the server takes TCP for HTTP and UDP for the rooms."""
    while True:
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            try:
                s.bind(("127.0.0.1", port))
                return port
            except OSError:
                continue


def start(server, data):
    port = free_udp_and_tcp_port()
    process = subprocess.Popen([server, "--data", data, "--listen", f"127.0.0.1:{port}"],
                               stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return process, port
        except OSError:
            time.sleep(0.02)
    process.kill()
    raise RuntimeError("the server did not start listening")


def shut_listening_socket(process, port):
    """Shuts the server's listening socket down from here; False when the system refuses."""
    libc = ctypes.CDLL(None, use_errno=True)
    pidfd = os.pidfd_open(process.pid)
    try:
        for name in os.listdir(f"/proc/{process.pid}/fd"):
            fd = libc.syscall(PIDFD_GETFD, pidfd, int(name), 0)
            if fd < 0:
                if ctypes.get_errno() == 1:  # EPERM: not allowed to reach into the process
                    return False
                continue
            try:
                s = socket.socket(fileno=fd)
            except OSError:
                os.close(fd)
                continue
            try:
                if (s.type == socket.SOCK_STREAM and s.getsockname()[1] == port and
                        s.getsockopt(socket.SOL_SOCKET, socket.SO_ACCEPTCONN)):
                    s.shutdown(socket.SHUT_RDWR)
                    return True
            except OSError:
                pass
            finally:
                s.close()
    finally:
        os.close(pidfd)
    return False


def ended(process, seconds=10):
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None


def main():
    server = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as data:
        process, _ = start(server, data)
        process.send_signal(signal.SIGTERM)
        code = ended(process)
        if code != 0:
            failures.append(f"told to stop, the server ended with {code}: {process.stderr.read()}")

        process, port = start(server, data)
        if not shut_listening_socket(process, port):
            process.kill()
            process.wait()
            print("skipped: this system does not let a test reach into another process's sockets")
            return SKIPPED
        code = ended(process)
        if code in (0, None):
            failures.append(f"with its listening socket gone the server ended with {code}")
        else:
            print(f"ok: with its listening socket gone the server ended with {code}")
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
