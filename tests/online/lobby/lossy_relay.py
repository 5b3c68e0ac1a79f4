#!/usr/bin/env python3
"""A bad line between one game and the server, on loopback.

Listens on LISTEN_PORT and forwards to SERVER_PORT on 127.0.0.1: datagrams (the match rooms)
each held back by DELAY_MS plus or minus JITTER_MS and dropped with probability LOSS, each way;
stream connections (the backend's HTTP on the same port number) passed through untouched. With
NOISE above zero, each datagram is followed with that probability by one of random bytes, to
the same side. The draws come from SEED, so a run can be repeated. Prints "ready" once it
listens.

With FORGE set to "both" or "second", it is a cheat's line for every game behind it: the run
that each game publishes (or only the second one published) goes on to the room host as a
4.000 s quarter mile at 300 mph, each game is handed the true runs instead of the forged ones,
and each fastest time that a forged player posts to the backend becomes the forged one. So the
games take each other's runs, and only the server can tell.

Usage: lossy_relay.py LISTEN_PORT SERVER_PORT DELAY_MS JITTER_MS LOSS SEED [NOISE [FORGE]]
"""

import asyncio
import json
import random
import struct
import sys

LOOPBACK = "127.0.0.1"


class Line:
    def __init__(self, delay_ms, jitter_ms, loss, seed, noise=0.0):
        self.noise = noise
        self.noise_sent = 0
        self.delay = delay_ms / 1000
        self.jitter = jitter_ms / 1000
        self.loss = loss
        self.draws = random.Random(seed)
        self.sent = 0
        self.dropped = 0

    def carry(self, send, data):
        """Sends `data` later through `send`, unless the line loses it."""
        self.sent += 1
        if self.draws.random() < self.loss:
            self.dropped += 1
            return
        held = max(0.0, self.delay + self.draws.uniform(-self.jitter, self.jitter))
        asyncio.get_running_loop().call_later(held, send, data)
        if self.draws.random() < self.noise:
            self.noise_sent += 1
            junk = self.draws.randbytes(self.draws.randrange(1, 200))
            asyncio.get_running_loop().call_later(held, send, junk)


RUN_KEY = b"DATA_timeblock_drag"
# A record value: its type byte and its length, then the run (as the game packs it).
RUN_BYTES = 4 + 10 * 4 + 2 * 4 + 3 + 4
RUN_HEADER = RUN_KEY + b"\x03" + struct.pack("<I", RUN_BYTES)
FORGED_S = 4.0
FORGED_MPH = 300.0


def fastest_value(seconds):
    """The fastest times' value of a quarter mile, as the game packs it."""
    return 1000000 - round(struct.unpack("<f", struct.pack("<f", seconds * 1000))[0])


class Forger:
    """Rewrites published runs on their way to the room host, and back on their way to a game."""

    def __init__(self, which):
        self.which = which  # "both" or "second"
        self.publishers = []  # game addresses, in the order their first run came by
        self.forged_of = {}  # true run -> forged run
        self.true_of = {}  # forged run -> true run
        self.values = {}  # true fastest value -> forged fastest value
        self.forged = 0

    def forgery(self, true_run, index):
        """The same run, but a 4.000 s quarter at 300 mph; its last field tells the players apart."""
        fields = list(struct.unpack("<i12f3Bf", true_run))
        fields[2:6] = [0.72, 2.3, 0.0, FORGED_S]  # 60, 660, 1000 and 1320 ft
        fields[7:11] = [110.0, 250.0, 0.0, FORGED_MPH]
        fields[16] = float(index + 1)
        return struct.pack("<i12f3Bf", *fields)

    def runs_in(self, data):
        at = data.find(RUN_HEADER)
        while at >= 0:
            start = at + len(RUN_HEADER)
            if start + RUN_BYTES <= len(data):
                yield start
            at = data.find(RUN_HEADER, start)

    def to_server(self, game, data):
        for start in list(self.runs_in(data)):
            run = bytes(data[start:start + RUN_BYTES])
            if run in self.forged_of:
                data = data[:start] + self.forged_of[run] + data[start + RUN_BYTES:]
                continue
            if game not in self.publishers:
                self.publishers.append(game)
            index = self.publishers.index(game)
            if self.which == "second" and index == 0:
                continue
            forged = self.forgery(run, index)
            self.forged_of[run] = forged
            self.true_of[forged] = run
            seconds = struct.unpack("<f", run[20:24])[0]
            for value in {fastest_value(seconds), fastest_value(seconds) - 1,
                          fastest_value(seconds) + 1}:
                self.values[value] = fastest_value(FORGED_S)
            self.forged += 1
            data = data[:start] + forged + data[start + RUN_BYTES:]
        return data

    def to_game(self, data):
        for start in list(self.runs_in(data)):
            true_run = self.true_of.get(bytes(data[start:start + RUN_BYTES]))
            if true_run:
                data = data[:start] + true_run + data[start + RUN_BYTES:]
        return data

    def posted(self, body):
        """A backend call's body, with a forged player's fastest time made the forged one."""
        try:
            call = json.loads(body)
        except ValueError:
            return body
        changed = False
        for statistic in call.get("Statistics", []) if isinstance(call, dict) else []:
            value = statistic.get("Value")
            if value in self.values:
                statistic["Value"] = self.values[value]
                changed = True
        return json.dumps(call).encode() if changed else body


class Upstream(asyncio.DatagramProtocol):
    """One game's own socket towards the server, so the server tells the games apart."""

    def __init__(self, relay, game_address):
        self.relay = relay
        self.game_address = game_address
        self.transport = None

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, _address):
        if self.relay.forger:
            data = self.relay.forger.to_game(data)
        self.relay.line.carry(lambda d: self.relay.transport.sendto(d, self.game_address), data)


class Relay(asyncio.DatagramProtocol):
    def __init__(self, line, server_port, forger=None):
        self.line = line
        self.forger = forger
        self.server = (LOOPBACK, server_port)
        self.transport = None
        self.upstreams = {}

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, address):
        if self.forger:
            data = self.forger.to_server(address, data)
        upstream = self.upstreams.get(address)
        if upstream is None:
            upstream = Upstream(self, address)
            self.upstreams[address] = upstream
            loop = asyncio.get_running_loop()
            loop.create_task(self.open(upstream, data))
            return
        self.forward(upstream, data)

    async def open(self, upstream, first):
        loop = asyncio.get_running_loop()
        await loop.create_datagram_endpoint(lambda: upstream, remote_addr=self.server)
        self.forward(upstream, first)

    def forward(self, upstream, data):
        self.line.carry(lambda d: upstream.transport and upstream.transport.sendto(d), data)


async def pipe(reader, writer):
    try:
        while chunk := await reader.read(65536):
            writer.write(chunk)
            await writer.drain()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        writer.close()


async def forge_calls(reader, writer, forger):
    """Passes HTTP requests on one by one, each with its body rewritten by the forger."""
    try:
        while True:
            head = await reader.readuntil(b"\r\n\r\n")
            lines = head.split(b"\r\n")
            length = 0
            for line in lines[1:]:
                name, _, value = line.partition(b":")
                if name.strip().lower() == b"content-length":
                    length = int(value.strip())
            if any(line.lower().startswith(b"expect:") for line in lines):
                # A large upload waits for the server's go-ahead: it is passed on as it is.
                writer.write(head)
                while length > 0:
                    chunk = await reader.read(min(length, 65536))
                    if not chunk:
                        return
                    writer.write(chunk)
                    length -= len(chunk)
                await writer.drain()
                continue
            body = await reader.readexactly(length) if length else b""
            body = forger.posted(body)
            kept = [line for line in lines[1:] if line and
                    line.partition(b":")[0].strip().lower() != b"content-length"]
            if length or body:
                kept.append(b"Content-Length: " + str(len(body)).encode())
            writer.write(b"\r\n".join([lines[0]] + kept) + b"\r\n\r\n" + body)
            await writer.drain()
    except (asyncio.IncompleteReadError, ConnectionError, asyncio.CancelledError):
        pass
    finally:
        writer.close()


async def main():
    listen_port, server_port, delay_ms, jitter_ms = (int(a) for a in sys.argv[1:5])
    loss, seed = float(sys.argv[5]), int(sys.argv[6])
    noise = float(sys.argv[7]) if len(sys.argv) > 7 else 0.0
    forge = sys.argv[8] if len(sys.argv) > 8 else "none"
    forger = Forger(forge) if forge in ("both", "second") else None
    line = Line(delay_ms, jitter_ms, loss, seed, noise)
    loop = asyncio.get_running_loop()
    await loop.create_datagram_endpoint(
        lambda: Relay(line, server_port, forger), local_addr=(LOOPBACK, listen_port))

    async def through(game_reader, game_writer):
        server_reader, server_writer = await asyncio.open_connection(LOOPBACK, server_port)
        upward = forge_calls(game_reader, server_writer, forger) if forger else \
            pipe(game_reader, server_writer)
        await asyncio.gather(upward, pipe(server_reader, game_writer))

    await asyncio.start_server(through, LOOPBACK, listen_port)
    print("ready", flush=True)
    try:
        while True:
            await asyncio.sleep(5)
            forged = f" forged {forger.forged}" if forger else ""
            print(f"datagrams {line.sent} dropped {line.dropped} noise {line.noise_sent}{forged}",
                  flush=True)
    except asyncio.CancelledError:
        pass


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
