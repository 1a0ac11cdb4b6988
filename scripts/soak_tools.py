#!/usr/bin/python3
"""The soak run's helpers: a loopback download host that fails a share of its answers, the
check of what the client kept against what the host serves, and the check that memory and GL
objects stay flat across restarts.

  soak_tools.py serve ROOT PORTFILE LOG [--seed N] [--fail 0.333] [--faults 500,drop,short]
                    [--lifetime S] [--requests N]
      Serves ROOT on 127.0.0.1 (GET and HEAD, single ranges "bytes=N-" and "bytes=N-M"). The
      port goes to PORTFILE. A seeded draw per answer decides whether it fails; failing answers
      take the faults in turn: "500", "drop" (the connection closes half way through the body)
      and "short" (a body cut in half whose head announces the short length: a transfer that
      looks complete). Each answer is one line of LOG. The host stops by itself after LIFETIME
      seconds or REQUESTS answers.

  soak_tools.py check DATA ROOT
      Every file under DATA whose path, or a tail of it, is a file under ROOT must hold the same
      bytes; a download in progress (".downloading") must be a prefix of them; a file named by
      an MD5 must have that digest. Prints what it checked and exits 1 on a wrong file.

  soak_tools.py flat OUTPUT [--heap-margin BYTES] [--gl-margin N]
      Reads the demo's lines "round R from scene S: live heap H bytes, G GL objects", one for
      each run of its scripts. Runs that start at the same scene are alike, so each such series
      is compared on its own: the largest figure of its last three runs against the largest of
      its second to fourth (the first run warms caches: compiled shaders, the script cache).
      Exits 1 on growth beyond the margins.
"""
import argparse
import hashlib
import http.server
import os
import random
import re
import socketserver
import sys
import threading
import time

PARTIAL = ".downloading"
MD5_NAME = re.compile(r"^[0-9a-f]{32}$")


class Host(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_handler(root, draw, log):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def file(self):
            rel = self.path.split("?", 1)[0].lstrip("/")
            full = os.path.realpath(os.path.join(root, rel))
            if not full.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(full):
                return None
            return full

        def answer(self, body_wanted):
            fault = draw()
            path = self.file()
            if path is None:
                self.send_error(404)
                log(self.path, 404, "none")
                return
            if fault == "500":
                self.send_response(500)
                self.send_header("Content-Length", "0")
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                log(self.path, 500, fault)
                return
            with open(path, "rb") as f:
                data = f.read()
            status, start, end = 200, 0, len(data)
            m = re.match(r"bytes=(\d+)-(\d*)$", self.headers.get("Range", ""))
            if m:
                start = int(m.group(1))
                end = min(len(data), int(m.group(2)) + 1) if m.group(2) else len(data)
                if start >= len(data) or start >= end:
                    self.send_response(416)
                    self.send_header("Content-Range", "bytes */%d" % len(data))
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    log(self.path, 416, "none")
                    return
                status = 206
            body = data[start:end]
            announced = len(body)
            if fault == "short":
                body = body[: len(body) // 2]
                announced = len(body)
            self.send_response(status)
            if status == 206:
                self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end - 1, len(data)))
            self.send_header("Content-Length", str(announced))
            self.send_header("Accept-Ranges", "bytes")
            self.end_headers()
            if body_wanted:
                try:
                    if fault == "drop":
                        self.wfile.write(body[: len(body) // 2])
                        self.wfile.flush()
                        self.connection.shutdown(2)
                        self.close_connection = True
                    else:
                        self.wfile.write(body)
                except OSError:
                    self.close_connection = True
            log(self.path, status, fault)

        def do_GET(self):
            self.answer(True)

        def do_HEAD(self):
            self.answer(False)

    return Handler


def serve(args):
    rng = random.Random(args.seed)
    lock = threading.Lock()
    count = [0]
    out = open(args.log, "a", buffering=1)

    faults = args.faults.split(",")
    failed = [0]

    def draw():
        with lock:
            count[0] += 1
            if rng.random() >= args.fail:
                return "none"
            failed[0] += 1
            return faults[(failed[0] - 1) % len(faults)]

    def log(path, status, fault):
        with lock:
            out.write("%d %s %d %s\n" % (count[0], path, status, fault))

    host = Host(("127.0.0.1", 0), make_handler(args.root, draw, log))
    with open(args.portfile + ".tmp", "w") as f:
        f.write(str(host.server_address[1]))
    os.replace(args.portfile + ".tmp", args.portfile)
    deadline = time.monotonic() + args.lifetime
    host.timeout = 0.5
    while time.monotonic() < deadline and count[0] < args.requests:
        host.handle_request()
    host.server_close()


def check(args):
    root = os.path.realpath(args.root)
    checked = wrong = 0
    for folder, _, names in os.walk(args.data):
        for name in names:
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, args.data)
            partial = rel.endswith(PARTIAL)
            target = rel[: -len(PARTIAL)] if partial else rel
            with open(full, "rb") as f:
                got = f.read()
            base = os.path.basename(target)
            if MD5_NAME.match(base) and not partial:
                checked += 1
                if hashlib.md5(got).hexdigest() != base:
                    wrong += 1
                    print("wrong file: %s does not have the digest it is named by" % rel)
                    continue
            parts = target.split(os.sep)
            for i in range(len(parts)):
                served = os.path.join(root, *parts[i:])
                if os.path.isfile(served):
                    with open(served, "rb") as f:
                        want = f.read()
                    checked += 1
                    ok = want.startswith(got) if partial else got == want
                    if not ok:
                        wrong += 1
                        print("wrong file: %s (%d bytes) differs from the host's %s (%d bytes)"
                              % (rel, len(got), os.path.relpath(served, root), len(want)))
                    break
    print("files checked against the host: %d, wrong: %d" % (checked, wrong))
    return 1 if wrong else 0


RUN = re.compile(r"round (\d+) from scene (\d+): live heap (\d+) bytes, (\d+) GL objects")


def flat(args):
    series = {}
    with open(args.output, errors="replace") as f:
        for line in f:
            m = RUN.search(line)
            if m:
                series.setdefault(int(m.group(2)), []).append((int(m.group(3)), int(m.group(4))))
    if not series:
        print("no run of the demo's scripts reported its heap and GL objects")
        return 1
    failed = False
    # Runs are compared with runs that started at the same scene (the same objects are alive
    # then); a start seen only a few times, such as the one after the update, has nothing to be
    # compared with, but the tour's own start must recur enough.
    if max(len(runs) for runs in series.values()) < 7:
        print("too few runs from any one scene to compare the first with the last")
        failed = True
    for scene, runs in sorted(series.items()):
        heap = [h for h, _ in runs]
        gl = [g for _, g in runs]
        print("runs from scene %d: %d; live heap MiB %s; GL objects %s"
              % (scene, len(runs), " ".join("%.2f" % (h / 2**20) for h in heap),
                 " ".join(str(g) for g in gl)))
        if len(runs) < 7:
            print("  too few runs from scene %d to compare" % scene)
            continue
        for what, values, margin in (("live heap", heap, args.heap_margin),
                                     ("GL objects", gl, args.gl_margin)):
            early, late = max(values[1:4]), max(values[-3:])
            if late > early + margin:
                print("  %s grew: %d in the last runs, %d early on (margin %d)"
                      % (what, late, early, margin))
                failed = True
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    s = sub.add_parser("serve")
    s.add_argument("root")
    s.add_argument("portfile")
    s.add_argument("log")
    s.add_argument("--seed", type=int, default=1)
    s.add_argument("--fail", type=float, default=1 / 3)
    s.add_argument("--faults", default="500,drop,short")
    s.add_argument("--lifetime", type=float, default=4 * 3600)
    s.add_argument("--requests", type=int, default=200000)
    c = sub.add_parser("check")
    c.add_argument("data")
    c.add_argument("root")
    fl = sub.add_parser("flat")
    fl.add_argument("output")
    fl.add_argument("--heap-margin", type=int, default=256 << 10)
    fl.add_argument("--gl-margin", type=int, default=0)
    args = parser.parse_args()
    if args.command == "serve":
        serve(args)
        return 0
    return check(args) if args.command == "check" else flat(args)


if __name__ == "__main__":
    sys.exit(main())
