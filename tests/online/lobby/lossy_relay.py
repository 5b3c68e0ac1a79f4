#!/usr/bin/env python3
"""A bad line between one game and the server, on loopback.

Listens on LISTEN_PORT and forwards to SERVER_PORT on 127.0.0.1: datagrams (the match rooms)
each held back by DELAY_MS plus or minus JITTER_MS and dropped with probability LOSS, each way;
stream connections (the backend's HTTP on the same port number) passed through untouched. With
NOISE above zero, each datagram is followed with that probability by one of random bytes, to
the same side. The draws come from SEED, so a run can be repeated. Prints "ready" once it
listens.

Usage: lossy_relay.py LISTEN_PORT SERVER_PORT DELAY_MS JITTER_MS LOSS SEED [NOISE]
"""

import asyncio
import random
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


class Upstream(asyncio.DatagramProtocol):
    """One game's own socket towards the server, so the server tells the games apart."""

    def __init__(self, relay, game_address):
        self.relay = relay
        self.game_address = game_address
        self.transport = None

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, _address):
        self.relay.line.carry(lambda d: self.relay.transport.sendto(d, self.game_address), data)


class Relay(asyncio.DatagramProtocol):
    def __init__(self, line, server_port):
        self.line = line
        self.server = (LOOPBACK, server_port)
        self.transport = None
        self.upstreams = {}

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, address):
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


async def main():
    listen_port, server_port, delay_ms, jitter_ms = (int(a) for a in sys.argv[1:5])
    loss, seed = float(sys.argv[5]), int(sys.argv[6])
    noise = float(sys.argv[7]) if len(sys.argv) > 7 else 0.0
    line = Line(delay_ms, jitter_ms, loss, seed, noise)
    loop = asyncio.get_running_loop()
    await loop.create_datagram_endpoint(
        lambda: Relay(line, server_port), local_addr=(LOOPBACK, listen_port))

    async def through(game_reader, game_writer):
        server_reader, server_writer = await asyncio.open_connection(LOOPBACK, server_port)
        await asyncio.gather(pipe(game_reader, server_writer), pipe(server_reader, game_writer))

    await asyncio.start_server(through, LOOPBACK, listen_port)
    print("ready", flush=True)
    try:
        while True:
            await asyncio.sleep(5)
            print(f"datagrams {line.sent} dropped {line.dropped} noise {line.noise_sent}", flush=True)
    except asyncio.CancelledError:
        pass


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
