#!/usr/bin/env python3
"""An aiosmtpd sink for the loopback feedback-mail test: listens on 127.0.0.1,
requires STARTTLS (the certificate given), takes one message and writes its
envelope and bytes as JSON.

usage: aiosmtpd_sink.py CERT KEY OUT   (prints the port it listens on)
"""
import base64
import json
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller


class Recorder:
    def __init__(self):
        self.got = None
        self.done = threading.Event()
        self.quit = threading.Event()

    async def handle_DATA(self, server, session, envelope):
        self.got = {
            "tls": session.ssl is not None,
            "mailFrom": envelope.mail_from,
            "rcptTos": envelope.rcpt_tos,
            "data": base64.b64encode(envelope.original_content).decode("ascii"),
        }
        self.done.set()
        return "250 queued"

    async def handle_QUIT(self, server, session, envelope):
        self.quit.set()
        return "221 Bye"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    cert, key, out = sys.argv[1:4]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    recorder = Recorder()
    controller = Controller(recorder, hostname="127.0.0.1", port=free_port(),
                            tls_context=context, require_starttls=True)
    controller.start()
    print(controller.port, flush=True)
    # Stop only once the client has ended its session, so it sees every reply.
    if recorder.done.wait(30):
        recorder.quit.wait(10)
    controller.stop()
    with open(out, "w", encoding="utf-8") as f:
        json.dump(recorder.got or {}, f)


if __name__ == "__main__":
    main()
