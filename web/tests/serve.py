"""Serves a folder as Python's http.server does, with the response headers
given as arguments ("Name: value") added to every answer, and a line
"sent BYTES PATH" on stdout for each file sent, so a test or a tool can
count what a visit costs.

usage: serve.py FOLDER [HEADER ...]
"""
import functools
import http.server
import sys
import threading

# One line at a time: the server's threads would otherwise mix their lines.
PRINTING = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extra_headers = []

    def end_headers(self):
        for header in self.extra_headers:
            name, _, value = header.partition(':')
            self.send_header(name.strip(), value.strip())
        super().end_headers()

    def copyfile(self, source, outputfile):
        start = source.tell()
        super().copyfile(source, outputfile)
        with PRINTING:
            print(f'sent {source.tell() - start} {self.path}', flush=True)

    def log_message(self, format, *args):
        pass


def main():
    folder, *headers = sys.argv[1:]
    Handler.extra_headers = headers
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler) as server:
        print(f'port {server.server_address[1]}', flush=True)
        server.serve_forever()


main()
