#!/usr/bin/python3
"""A loopback HTTPS server for the update check's tests.

    httpsserver.py CERT KEY DIR PORTFILE

Listens on 127.0.0.1 at a free port, which it writes into PORTFILE once it
is ready.  GET /name serves DIR/name with status 200 (404 when there is no
such file); /big.txt gives a body of 100 KiB; /slow.txt never answers;
/plain.txt redirects to the same server's page.txt over http.
"""
import http.server
import os
import ssl
import sys
import threading
import time

cert, key, folder, portfile = sys.argv[1:5]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        name = os.path.basename(self.path.split("?")[0])
        if name == "slow.txt":
            time.sleep(60)
            return
        if name == "plain.txt":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/page.txt" % self.server.server_address[1])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if name == "big.txt":
            body = b"!61100000#" + b"x" * (100 * 1024)
        else:
            path = os.path.join(folder, name)
            if not name or not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(portfile + ".tmp", portfile)
server.serve_forever()
