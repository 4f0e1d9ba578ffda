"""A mail server pair for the tests, on the loopback interface only.

SMTP through aiosmtpd (AUTH offered also without TLS) and a small POP3 responder. Every event
and every message received is written to stdout as one JSON line; the first line names the ports:
{"event": "ready", "smtp": PORT, "pop3": PORT}.

Options:
  --user NAME --password WORD   the one account both servers accept
  --refuse ADDRESS              RCPT TO of this address gets 550
  --silent                      the SMTP port accepts connections and never answers
  --cert FILE --key FILE        offer STARTTLS (SMTP) and STLS (POP3) with this certificate
  --open                        take mail without AUTH
  --smtputf8                    offer SMTPUTF8
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import logging
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

HOST = "127.0.0.1"


def emit(**event):
    sys.stdout.write(json.dumps(event) + "\n")
    sys.stdout.flush()


def address_header(header):
    """An address header as the standard parser reads it: every mailbox with the group it stands
    in (None outside a group), and the parser's complaints."""
    if header is None:
        return None
    return {
        "mailboxes": [{"group": group.display_name, "name": mailbox.display_name, "address": mailbox.addr_spec}
                      for group in header.groups for mailbox in group.addresses],
        "defects": [str(defect) for defect in header.defects],
    }


def parse_message(data):
    header_bytes = data.split(b"\r\n\r\n", 1)[0]
    # A header in UTF-8 (SMTPUTF8) is read as text; the bytes parser would keep its bytes escaped.
    msg = (email.message_from_bytes(data, policy=email.policy.default) if header_bytes.isascii()
           else email.message_from_string(data.decode("utf-8", "surrogateescape"), policy=email.policy.default))
    sender = msg["from"].addresses[0] if msg["from"] else None
    body = msg.get_body(("plain",))
    attachments = []
    for part in msg.iter_attachments():
        attachments.append({
            "name": part.get_filename(),
            "type": part.get_content_type(),
            "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
        })
    return {
        "from_name": sender.display_name if sender else None,
        "from_address": sender.addr_spec if sender else None,
        "to": str(msg["to"]) if msg["to"] else None,
        "cc": str(msg["cc"]) if msg["cc"] else None,
        "bcc": str(msg["bcc"]) if msg["bcc"] else None,
        "reply_to": str(msg["reply-to"]) if msg["reply-to"] else None,
        "subject": str(msg["subject"]) if msg["subject"] is not None else None,
        "date": str(msg["date"]) if msg["date"] else None,
        "message_id": str(msg["message-id"]) if msg["message-id"] else None,
        "body": body.get_content() if body is not None else None,
        "attachments": attachments,
        "parsed": {name: address_header(msg[name]) for name in ("from", "to", "cc", "reply-to")},
        # as sent, read as UTF-8: any other byte shows as \xNN
        "raw_headers": header_bytes.decode("utf-8", "backslashreplace"),
        "headers_ascii": header_bytes.isascii(),
    }


class Handler:
    def __init__(self, refuse):
        self.refuse = refuse

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        emit(event="smtp", command="EHLO", tls=session.ssl is not None)
        session.host_name = hostname
        return responses

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address == self.refuse:
            emit(event="smtp", command="RCPT", address=address, refused=True)
            return "550 5.1.1 recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        emit(event="message", mail_from=envelope.mail_from, rcpt_tos=envelope.rcpt_tos,
             mail_options=envelope.mail_options,
             **parse_message(envelope.original_content or envelope.content))
        return "250 Message accepted"


def authenticator(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user
              and auth_data.password.decode() == password)
        emit(event="auth", mechanism=mechanism,
             user=auth_data.login.decode() if isinstance(auth_data, LoginPassword) else None, ok=ok)
        return AuthResult(success=ok, handled=False)
    return check


class Pop3(asyncio.Protocol):
    count = 0

    def __init__(self, user, password, tls):
        self.user, self.password, self.tls = user, password, tls
        self.tls_active = False
        self.upgrading = False  # between STLS and the end of the handshake
        self.buffer = b""
        Pop3.count += 1
        self.id = Pop3.count

    def connection_made(self, transport):
        self.transport = transport
        emit(event="pop3", id=self.id, command="CONNECT")
        transport.write(b"+OK POP3 ready\r\n")

    def connection_lost(self, exc):
        emit(event="pop3", id=self.id, command="CLOSED")

    def data_received(self, data):
        self.buffer += data
        self.answer()

    def answer(self):
        # What arrives over TLS before start_tls() has the new transport waits for it.
        while not self.upgrading and b"\r\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\r\n", 1)
            self.command(line.decode("utf-8", "replace"))

    def command(self, line):
        verb, _, argument = line.partition(" ")
        verb = verb.upper()
        emit(event="pop3", id=self.id, command=verb, argument=argument if verb != "PASS" else None,
             tls=self.tls_active)
        if verb == "CAPA" and self.tls:
            self.transport.write(b"+OK\r\nUSER\r\n" + (b"" if self.tls_active else b"STLS\r\n") + b".\r\n")
        elif verb == "STLS" and self.tls and not self.tls_active:
            # Nothing the client sends next may reach the plain protocol.
            self.transport.pause_reading()
            self.upgrading = True
            self.transport.write(b"+OK begin TLS\r\n")
            asyncio.ensure_future(self.start_tls())
        elif verb == "USER":
            self.given_user = argument
            self.transport.write(b"+OK\r\n")
        elif verb == "PASS":
            ok = getattr(self, "given_user", None) == self.user and argument == self.password
            self.transport.write(b"+OK logged on\r\n" if ok else b"-ERR wrong password\r\n")
        elif verb in ("NOOP", "STAT"):
            self.transport.write(b"+OK\r\n")
        elif verb == "QUIT":
            self.transport.write(b"+OK bye\r\n")
            self.transport.close()
        else:
            self.transport.write(b"-ERR not here\r\n")

    async def start_tls(self):
        try:
            self.transport = await asyncio.get_running_loop().start_tls(self.transport, self, self.tls,
                                                                        server_side=True)
        except (ssl.SSLError, ConnectionError) as error:
            emit(event="pop3", id=self.id, command="TLS-FAILED", argument=str(error))
            return
        self.tls_active = True
        self.upgrading = False
        self.answer()


async def main():
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--refuse")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--open", action="store_true")
    parser.add_argument("--smtputf8", action="store_true")
    args = parser.parse_args()
    loop = asyncio.get_running_loop()

    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    if args.silent:
        smtp = await loop.create_server(asyncio.Protocol, HOST, 0)
    else:
        handler = Handler(args.refuse)
        smtp = await loop.create_server(
            lambda: SMTP(handler, auth_required=not args.open, auth_require_tls=False,
                         enable_SMTPUTF8=args.smtputf8,
                         authenticator=authenticator(args.user, args.password),
                         tls_context=tls, require_starttls=False, hostname="peer.test"),
            HOST, 0)
    pop3 = await loop.create_server(lambda: Pop3(args.user, args.password, tls), HOST, 0)
    emit(event="ready", smtp=smtp.sockets[0].getsockname()[1], pop3=pop3.sockets[0].getsockname()[1])
    # Serves until the test ends the process.
    await asyncio.Event().wait()


if __name__ == "__main__":
    asyncio.run(main())
