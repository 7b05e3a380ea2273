#!/usr/bin/env python3
"""A stand-in speech server for the screen reader check: it takes what a screen reader sends to be
spoken and writes it down, one utterance a line, instead of speaking it.

Usage: speech_server.py SOCKET RECORD

It listens on the Unix socket SOCKET (where a screen reader looks for the speech server:
$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock) and speaks the text protocol of that server
(SSIP) as far as a client needs to connect and speak: settings are taken and ignored, the client
gets an id, one output module is listed, and each SPEAK, CHAR or KEY is queued at once and its text
appended to RECORD, with its markup (SSML) taken off and its spaces made single. It makes no sound,
keeps no queue and sends no events back; it serves clients until it is ended (SIGTERM).
"""
# SPDX-License-Identifier: MIT
import html
import os
import re
import signal
import socketserver
import sys
import threading

# One lock for the record, which several clients may write at once.
record_lock = threading.Lock()
message_ids = iter(range(1, 1 << 30))


def plain(ssml):
    """The words of an SSML text: tags taken off, entities read, spaces made single."""
    return " ".join(html.unescape(re.sub(r"<[^>]*>", " ", ssml)).split())


class Client(socketserver.StreamRequestHandler):
    """One connection: commands one a line, answered with a status line as the protocol has it."""

    def write(self, *lines):
        self.wfile.write("".join(f"{line}\r\n" for line in lines).encode("utf-8"))
        self.wfile.flush()

    def record(self, text):
        with record_lock, open(self.server.record, "a", encoding="utf-8") as out:
            out.write(text + "\n")

    def queued(self):
        self.write(f"225-{next(message_ids)}", "225 OK MESSAGE QUEUED")

    def read_text(self):
        """The lines of a SPEAK, up to the line holding only '.'; '..' at a line's start is '.'."""
        lines = []
        for raw in self.rfile:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            if line == ".":
                break
            lines.append(line[1:] if line.startswith("..") else line)
        return "\n".join(lines)

    def handle(self):
        for raw in self.rfile:
            words = raw.decode("utf-8", "replace").strip().split(" ")
            command = words[0].upper()
            if command == "SPEAK":
                self.write("230 OK RECEIVING DATA")
                text = plain(self.read_text())
                if text:
                    self.record(text)
                self.queued()
            elif command in ("CHAR", "KEY"):
                self.record(" ".join(words[1:]))
                self.queued()
            elif command == "HISTORY":
                self.write("240-1", "240 OK CLIENT ID SENT")
            elif command == "LIST":
                self.write("250-dummy", "250 OK MODULE LIST SENT")
            elif command == "GET":
                self.write("251-", "251 OK GET RETURNED")
            elif command == "QUIT":
                self.write("231 HAPPY HACKING")
                return
            else:  # SET, CANCEL, STOP, BLOCK and the rest: taken, nothing to do
                self.write("200 OK")


class Server(socketserver.ThreadingUnixStreamServer):
    daemon_threads = True


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[3])
    socket_path, record = argv[1], argv[2]
    os.makedirs(os.path.dirname(socket_path), mode=0o700, exist_ok=True)
    if os.path.exists(socket_path):
        os.unlink(socket_path)
    open(record, "w", encoding="utf-8").close()
    server = Server(socket_path, Client)
    server.record = record
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
    server.serve_forever()
    server.server_close()
    os.unlink(socket_path)


if __name__ == "__main__":
    main(sys.argv)
