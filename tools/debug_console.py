#!/usr/bin/env python3
"""The developer's console for the game.

Listens for the game on a TCP port (4242 unless given), prints everything the
game logs as it arrives, and sends each line typed here to the game, which
runs it as Lua in its global script state and logs it back.

The game connects at start-up when data/Data/DebugConnectionData.lua names
this address and port (copy DebugConnectionData.example.lua). Start this
first, then the game.

    tools/debug_console.py [--host 127.0.0.1] [--port 4242]
"""

import argparse
import selectors
import socket
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=4242, help="port to listen on")
    args = parser.parse_args()

    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.host, args.port))
    server.listen(1)
    print("Waiting for the game on %s:%d ..." % (args.host, args.port), file=sys.stderr)

    selector = selectors.DefaultSelector()
    selector.register(server, selectors.EVENT_READ, "accept")
    selector.register(sys.stdin, selectors.EVENT_READ, "type")
    game = None
    try:
        while True:
            for key, _ in selector.select():
                if key.data == "accept":
                    connection, peer = server.accept()
                    if game is not None:
                        # One game at a time; a later one replaces it.
                        selector.unregister(game)
                        game.close()
                    game = connection
                    selector.register(game, selectors.EVENT_READ, "game")
                    print("[game connected from %s:%d]" % peer, file=sys.stderr)
                elif key.data == "game":
                    data = game.recv(65536)
                    if not data:
                        print("\n[game disconnected]", file=sys.stderr)
                        selector.unregister(game)
                        game.close()
                        game = None
                        continue
                    # Log messages carry their own line breaks, or none.
                    sys.stdout.buffer.write(data)
                    sys.stdout.flush()
                else:
                    line = sys.stdin.readline()
                    if not line:
                        return 0
                    if game is None:
                        print("[no game connected]", file=sys.stderr)
                    else:
                        game.sendall(line.rstrip("\n").encode("utf-8"))
    except KeyboardInterrupt:
        return 0
    finally:
        if game is not None:
            game.close()
        server.close()


if __name__ == "__main__":
    sys.exit(main())
