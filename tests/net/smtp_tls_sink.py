#!/usr/bin/env python3
"""An SMTP sink for the feedback-mail test: serves one session on 127.0.0.1
with STARTTLS (the certificate given), then writes what it received as JSON.

usage: smtp_tls_sink.py CERT KEY OUT   (prints the port it listens on)
"""
import json
import socket
import ssl
import sys


def main():
    cert, key, out = sys.argv[1:4]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(20)
    print(listener.getsockname()[1], flush=True)
    conn, _ = listener.accept()
    conn.settimeout(20)
    got = {"tls": False, "commands": [], "data": ""}
    pending = b""

    def line():
        nonlocal pending
        while b"\r\n" not in pending:
            chunk = conn.recv(4096)
            if not chunk:
                raise EOFError
            pending += chunk
        text, pending = pending.split(b"\r\n", 1)
        return text.decode("utf-8", "replace")

    def say(text):
        conn.sendall(text.encode())

    say("220 sink ESMTP\r\n")
    try:
        while True:
            command = line()
            got["commands"].append(command)
            verb = command.split(" ")[0].upper()
            if verb == "EHLO":
                say("250-sink\r\n250 STARTTLS\r\n" if not got["tls"] else "250-sink\r\n250 SIZE 100000\r\n")
            elif verb == "STARTTLS" and not got["tls"]:
                say("220 go ahead\r\n")
                conn = context.wrap_socket(conn, server_side=True)
                got["tls"] = True
            elif verb in ("MAIL", "RCPT"):
                say("250 ok\r\n" if got["tls"] else "530 STARTTLS first\r\n")
            elif verb == "DATA":
                say("354 go on\r\n")
                lines = []
                while True:
                    text = line()
                    if text == ".":
                        break
                    lines.append(text[1:] if text.startswith(".") else text)
                got["data"] = "\r\n".join(lines)
                say("250 queued\r\n")
            elif verb == "QUIT":
                say("221 bye\r\n")
                break
            else:
                say("502 not here\r\n")
    except (EOFError, OSError):
        pass
    with open(out, "w", encoding="utf-8") as f:
        json.dump(got, f)


if __name__ == "__main__":
    main()
