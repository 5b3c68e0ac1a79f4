"""A port on loopback that is free for both TCP and UDP, as the server takes the one number for
HTTP and for its match rooms. With KELVARA_TEST_PORTS ("LOW-HIGH") the port comes from that range,
so that tests on a shared machine keep to their own. Run as a program, it prints one."""
import os
import random
import socket


def _free(port):
    """The port, if both kinds of socket can take it (0: any that both can)."""
    try:
        for kind in (socket.SOCK_STREAM, socket.SOCK_DGRAM):
            with socket.socket(socket.AF_INET, kind) as probe:
                probe.bind(("127.0.0.1", port))
                port = probe.getsockname()[1]
        return port
    except OSError:
        return None


def free_port():
    chosen = os.environ.get("KELVARA_TEST_PORTS", "")
    if chosen:
        low, high = map(int, chosen.split("-"))
        ports = list(range(low, high + 1))
        random.shuffle(ports)
    else:
        ports = [0] * 50
    for port in ports:
        found = _free(port)
        if found:
            return found
    raise RuntimeError("no port is free for both TCP and UDP")


if __name__ == "__main__":
    print(free_port())
