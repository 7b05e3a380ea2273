#!/usr/bin/env python3
"""A stand-in speech server for the screen reader check: it takes what a screen reader sends to be
spoken and writes it down, one utterance a line, instead of speaking it.

Usage: speech_server.py SOCKET RECORD

It listens on the Unix socket SOCKET (where a screen reader looks for the speech server:
$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock) and speaks the text protocol of that server
(SSIP) as far as a client needs to connect and speak: settings are taken and ignored, the client
gets an id, one output module is listed, and each SPEAK, CHAR or KEY is queued at once and its text
appended to RECORD, with its markup (SSML) taken off and its spaces made single. It makes no sound.
Each message is taken as spoken a moment later (SPOKEN_AFTER): a client that asked for the events
(SET self NOTIFICATION) is then told that it began and ended, as the real server tells it, or that
it was canceled when the client stopped speech before then. A screen reader reading on by itself
waits for them: Orca reads a page from its start once it has loaded, line by line, each line after
the previous one ended, and until the last has ended (or speech was stopped) it takes itself for
still reading and leaves keys in a web entry to its own commands. It serves clients until it is
ended (SIGTERM).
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
# How long a message takes to be "spoken", in seconds: the client hears of its end this much later.
# Long enough for a client to have taken the reply that queued it before its events come.
SPOKEN_AFTER = 0.1
# Every client has this id (HISTORY GET CLIENT_ID), which its events carry.
CLIENT_ID = 1
# The events a client may ask for, by the name SET self NOTIFICATION gives them, and their codes.
EVENTS = {"begin": (701, "BEGIN"), "end": (702, "END"), "cancel": (703, "CANCELED")}


def plain(ssml):
    """The words of an SSML text: tags taken off, entities read, spaces made single."""
    return " ".join(html.unescape(re.sub(r"<[^>]*>", " ", ssml)).split())


class Client(socketserver.StreamRequestHandler):
    """One connection: commands one a line, answered with a status line as the protocol has it."""

    def setup(self):
        super().setup()
        self.write_lock = threading.Lock()  # replies and events come from several threads
        self.notified = set()  # the events the client asked for
        self.speaking = set()  # the ids of messages not yet spoken

    def write(self, *lines):
        with self.write_lock:
            self.wfile.write("".join(f"{line}\r\n" for line in lines).encode("utf-8"))
            self.wfile.flush()

    def event(self, name, message):
        if name in self.notified:
            code, word = EVENTS[name]
            try:
                self.write(f"{code}-{message}", f"{code}-{CLIENT_ID}", f"{code} {word}")
            except (OSError, ValueError):  # the client has gone
                pass

    def spoken(self, message):
        with self.write_lock:
            if message not in self.speaking:
                return
            self.speaking.discard(message)
        self.event("begin", message)
        self.event("end", message)

    def stop(self):
        """Speech stopped: every message not yet spoken is canceled."""
        with self.write_lock:
            canceled, self.speaking = self.speaking, set()
        for message in sorted(canceled):
            self.event("cancel", message)

    def notify(self, words):
        """SET self NOTIFICATION KIND on|off, KIND one event or all of them."""
        if len(words) == 5 and words[1].lower() == "self" and words[2].upper() == "NOTIFICATION":
            kind = words[3].lower()
            kinds = set(EVENTS) if kind == "all" else {kind} & set(EVENTS)
            if words[4].lower() == "on":
                self.notified |= kinds
            else:
                self.notified -= kinds

    def record(self, text):
        with record_lock, open(self.server.record, "a", encoding="utf-8") as out:
            out.write(text + "\n")

    def queued(self):
        message = next(message_ids)
        with self.write_lock:
            self.speaking.add(message)
        self.write(f"225-{message}", "225 OK MESSAGE QUEUED")
        timer = threading.Timer(SPOKEN_AFTER, self.spoken, (message,))
        timer.daemon = True
        timer.start()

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
            elif command in ("CANCEL", "STOP"):
                self.write("200 OK")
                self.stop()
            else:  # SET, BLOCK and the rest: taken, nothing else to do
                if command == "SET":
                    self.notify(words)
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
