"""The warm preview: a virtual display, the preview prefix's wineserver and
preview.exe renderers kept running between requests, so that a request costs
the dialog manager's time and not Wine's start. One server per preview
prefix of a build tree, listening on BUILD/wine/warm-PREFIX.sock (its
processes' ids in warm-PREFIX.pids, its log warm-PREFIX.log); it stops after
a stated idle time, on `stop`, or when a renderer ends for good.

    warm.py page BUILD LIBRARY OUTDIR [PREVIEW_OPTION...]
        renders through the build's warm preview (started first when none
        runs) what one preview.exe run with these options (the files of
        --fonts and --resources named by their Unix paths) renders, in
        parts as render.sh's parts, merges them and writes the catalogue
        page into OUTDIR as render.sh does after its parts (removing every
        OUTDIR/part-*)
    warm.py start BUILD       starts the server unless one runs
    warm.py stop BUILD        stops every warm preview of BUILD and waits until
                              its display, wineserver and renderers are gone
    warm.py status BUILD      exit status 0 when one runs, 1 otherwise

The environment chooses the prefix and the server's settings:
QORRCJA_PREVIEW_LANGUAGE (a tag of the languages' table) and
QORRCJA_PREVIEW_NOFONT=1 as render.sh's --language and --no-japanese-font;
QORRCJA_PREVIEW_IDLE the idle time in seconds after which the server stops
(default 600); QORRCJA_JOBS the renderers, one per screen of the display
(qorrcja.shared.jobs: by default the processors the process may use; at
most 16).
"""
import concurrent.futures
import fcntl
import json
import os
import select
import shutil
import signal
import socket
import subprocess
import sys
import time

from qorrcja.shared import jobs
from qorrcja.shared.tool_error import ToolError

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
DEFAULT_IDLE = 600
# How long a request or the start may take before the server is taken for
# stuck, as render.sh allows two minutes without progress.
START_LIMIT = 120
REQUEST_LIMIT = 120


class WarmError(ToolError):
    """The warm preview could not serve a request, in one line."""


def read_line(sock):
    """One line of the socket's protocol (a JSON request or answer), as
    bytes with its line feed; less where the other end closed first."""
    data = b""
    while not data.endswith(b"\n"):
        chunk = sock.recv(65536)
        if not chunk:
            break
        data += chunk
    return data

def prefix_name():
    """The preview prefix the environment asks for, as preview-env.sh names it."""
    if os.environ.get("QORRCJA_PREVIEW_NOFONT") == "1":
        return "preview-nofont-prefix"
    from qorrcja.shared import languages
    tag = os.environ.get("QORRCJA_PREVIEW_LANGUAGE")
    return languages.preview_prefix(languages.find(tag) if tag else None)


def socket_path(build, prefix):
    return os.path.join(build, "wine", "warm-%s.sock" % prefix)


def lock_path(socket_file):
    """The lock a server holds from its start to the end of its teardown,
    so that no other starts on a prefix whose wineserver is still ending."""
    return socket_file[:-len(".sock")] + ".lock"


def answers(path):
    """Whether a server listens at path."""
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(path)
        return True
    except OSError:
        return False
    finally:
        probe.close()


def winpath(path):
    """The Windows form of a Unix path (Z: is the root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# preview.exe's options that name a file, given to a request as Unix paths.
FILE_OPTIONS = ("--fonts=", "--resources=")


def windows_form(option):
    """An option of preview.exe as the renderer takes it."""
    for name in FILE_OPTIONS:
        if option.startswith(name):
            return name + winpath(option[len(name):])
    return option


def send(path, request, timeout):
    """One request to the server at path, its answer; None when no server
    listens there."""
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(path)
    except (FileNotFoundError, ConnectionRefusedError):
        s.close()
        return None
    with s:
        s.settimeout(timeout)
        s.sendall(json.dumps(request).encode("utf-8") + b"\n")
        answer = read_line(s)
    return json.loads(answer) if answer else {"status": 1, "error": "the warm preview ended during the request"}


# The server's side.

def start_display(screens, log):
    """Xvfb on a display number it chooses itself, with one screen per
    renderer: (process, display)."""
    read, write = os.pipe()
    args = ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp"]
    for k in range(screens):
        args += ["-screen", str(k), "1280x1024x24"]
    xvfb = subprocess.Popen(args, pass_fds=(write,), stdout=log, stderr=log, stdin=subprocess.DEVNULL)
    os.close(write)
    number = b""
    ready, _, _ = select.select([read], [], [], 30)
    while ready:
        chunk = os.read(read, 64)
        if not chunk:
            break
        number += chunk
        if number.endswith(b"\n"):
            break
    os.close(read)
    if not number.strip():
        xvfb.kill()
        raise WarmError("the virtual display did not start")
    return xvfb, ":" + number.decode().strip()


def wine_environment(build, display):
    """The preview prefix's environment, set up by preview-env.sh (the
    locale, the prefix, its persistent wineserver)."""
    env = dict(os.environ, DISPLAY=display, qorrcja_root=ROOT, qorrcja_build=build,
               preview_language=os.environ.get("QORRCJA_PREVIEW_LANGUAGE", ""),
               preview_no_fonts=os.environ.get("QORRCJA_PREVIEW_NOFONT", "0"),
               qorrcja_python=sys.executable)
    script = '. "$qorrcja_root/tools/preview/preview-env.sh" >&2 && env -0'
    done = subprocess.run(["sh", "-c", script], env=env, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                          check=True)
    return dict(pair.split("=", 1) for pair in done.stdout.decode().split("\0") if "=" in pair)


def program_key(build):
    """The preview program as the server started it: a rebuilt one is
    another."""
    st = os.stat(os.path.join(build, "tools", "preview", "preview.exe"))
    return st.st_size, st.st_mtime_ns


class Renderer:
    """One preview.exe --serve on screen k of the display."""

    def __init__(self, build, env, display, k, parts, log):
        self.made = (build, env, display, k, parts, log)
        program = os.path.join(build, "tools", "preview", "preview.exe")
        run = ["wine"]
        if parts > 1:
            # A Wine desktop of its own, where its window is the active one
            # as it is when alone (as render.sh's parts).
            run = ["wine", "explorer", "/desktop=preview-%d,1280x1024" % k]
        env = dict(env, DISPLAY="%s.%d" % (display, k))
        self.process = subprocess.Popen(run + [program, "--serve"], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        self.pending = b""
        self.status, self.errors = None, b""
        self.log = log

    def again(self):
        """A renderer in this one's place, once it has ended."""
        self.stop()
        return Renderer(*self.made)

    def ended(self, wait=5):
        """Whether the renderer has ended (it is given a moment to)."""
        try:
            self.process.wait(wait)
            return True
        except subprocess.TimeoutExpired:
            return False

    def send(self, words):
        self.process.stdin.write(("\t".join(words) + "\n").encode("utf-8"))
        self.process.stdin.flush()

    def take(self, fd, seen):
        """Reads what is ready on one of the renderer's outputs, unbuffered
        so that select sees every line not yet taken: standard error goes to
        the log and to self.errors, each line of standard output to seen
        but the "served STATUS" line, which sets self.status. False once
        standard output has ended."""
        chunk = os.read(fd, 65536)
        if fd == self.process.stderr.fileno():
            self.errors += chunk
            self.log.write(chunk)
            self.log.flush()
            return True
        if not chunk:
            return False
        self.pending += chunk
        self.lines(seen)
        return True

    def lines(self, seen):
        while self.status is None and b"\n" in self.pending:
            line, self.pending = self.pending.split(b"\n", 1)
            if line.startswith(b"served "):
                self.status = int(line.split()[1])
            else:
                seen(line)

    def close(self):
        try:
            self.process.stdin.close()
        except OSError:
            pass

    def kill(self):
        """Ends the renderer's whole session (the desktop process too)."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()

    def stop(self):
        self.close()
        if not self.ended(5):
            self.kill()


def serve(build, idle):
    prefix = prefix_name()
    path = socket_path(build, prefix)
    log = open(os.path.join(build, "wine", "warm-%s.log" % prefix), "ab")
    # One screen per renderer; the virtual display has at most 16.
    parts = min(16, jobs.jobs())
    lock = open(lock_path(path), "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        if answers(path):
            return 0  # another client started one meanwhile
        fcntl.flock(lock, fcntl.LOCK_EX)  # the last one is still ending
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass
    started = program_key(build)
    xvfb, display = start_display(parts, log)
    env = renderers = None
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))
    try:
        env = wine_environment(build, display)
        renderers = [Renderer(build, env, display, k, parts, log) for k in range(parts)]
        # What runs, for whoever checks that a stop leaves nothing behind.
        with open(path[:-len(".sock")] + ".pids", "w") as f:
            json.dump({"server": os.getpid(), "display": xvfb.pid,
                       "renderers": [r.process.pid for r in renderers]}, f)
        listener.bind(path)
        listener.listen(8)
        listener.settimeout(1)
        last = time.time()
        while not stopping and time.time() - last < idle:
            try:
                connection, _ = listener.accept()
            except socket.timeout:
                continue
            with connection:
                connection.settimeout(REQUEST_LIMIT)
                request = read_line(connection)
                if not request:
                    continue
                request = json.loads(request)
                if request.get("stop"):
                    connection.sendall(b'{"status":0}\n')
                    break
                if request.get("ping"):
                    connection.sendall(b'{"status":0}\n')
                    continue
                if program_key(build) != started:
                    # preview.exe was rebuilt: a new server draws with it.
                    connection.sendall(b'{"status":1,"gone":true,"error":"preview.exe changed"}\n')
                    break
                answer = render(renderers, request)
                connection.sendall(json.dumps(answer).encode("utf-8") + b"\n")
                last = time.time()
                if answer.get("gone"):
                    break
    finally:
        listener.close()
        # Each renderer ends at the end of its input; what is left after a
        # moment (a desktop's process) ends with the wineserver.
        for r in renderers or []:
            r.close()
        deadline = time.time() + 2
        for r in renderers or []:
            r.ended(max(0, deadline - time.time()))
        if env is not None:
            subprocess.run(["wineserver", "-k"], env=env, stdout=log, stderr=log)
            subprocess.run(["wineserver", "-w"], env=env, stdout=log, stderr=log)
        for r in renderers or []:
            r.kill()
        xvfb.terminate()
        xvfb.wait()
        for done in (path, path[:-len(".sock")] + ".pids"):
            try:
                os.unlink(done)
            except FileNotFoundError:
                pass
        lock.close()
    return 0


def collect(renderers, deadline, seen):
    """Each renderer's answer to the request it was sent, read from all of
    them at once: (status, what it wrote on standard error meanwhile) in
    their order, status None for one that ended or took too long.
    seen(k, line) is given every other line of renderer k's standard output
    as it comes."""
    for k, r in enumerate(renderers):
        r.status, r.errors = None, b""
        r.lines(lambda line, k=k: seen(k, line))
    ended = set()
    while True:
        fds = {}
        for k, r in enumerate(renderers):
            if r.status is None and k not in ended:
                fds[r.process.stdout.fileno()] = fds[r.process.stderr.fileno()] = k
        if not fds:
            break
        ready, _, _ = select.select(list(fds), [], [], max(0, deadline - time.time()))
        if not ready:
            break
        for fd in ready:
            k = fds[fd]
            if not renderers[k].take(fd, lambda line, k=k: seen(k, line)):
                ended.add(k)
    return [(r.status, r.errors.decode("utf-8", "replace")) for r in renderers]


class Pictures:
    """Converts each picture a renderer says it has written into the PNG the
    catalogue shows, as the catalogue converts it, while the renderers go on
    with the request, when the request wants it (wanted); the catalogue
    then finds it converted."""

    def __init__(self, wanted):
        self.wanted = wanted
        self.running = []
        if wanted:
            from qorrcja.preview import catalogue
            self.convert = catalogue.convert
            self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=jobs.jobs())

    def written(self, folder, line):
        """A renderer's progress line: "dialog ID FILE..." once a dialog's
        pictures are all written, "picture ID" once a bitmap's, icon's or
        cursor's is."""
        if not self.wanted:
            return
        words = line.decode("utf-8", "replace").split()
        if words[:1] == ["dialog"]:
            files = words[2:]
        elif words[:1] == ["picture"] and len(words) == 2:
            files = [words[1] + ext for ext in (".bmp", ".ico", ".cur")
                     if os.path.exists(os.path.join(folder, words[1] + ext))]
        else:
            return
        for name in files:
            self.running.append(self.pool.submit(self.one, folder, name))

    def one(self, folder, name):
        if self.convert(folder, name, name[:-4] + ".png") is None:
            os.remove(os.path.join(folder, name))

    def wait(self):
        """Until every conversion begun has ended: one that failed is the
        catalogue's to try again and report."""
        concurrent.futures.wait(self.running)
        self.running = []

    def close(self):
        self.wait()
        if self.wanted:
            self.pool.shutdown()


def render(renderers, request):
    """One request to every renderer, each its share: the answer, with
    "gone" when a renderer ended (the server then stops). A renderer that
    ends on the request is started again once, and given it again: Wine's
    X11 driver may end a process that starts in a desktop of its own while
    another one does."""
    # A request may ask for fewer shares than there are renderers (one
    # dialog needs one), so that fewer parts are merged.
    parts = max(1, min(len(renderers), request.get("parts") or len(renderers)))
    # The renderers take the dialogs as they come (preview.exe's --claim),
    # in a claims folder new for each request.
    claims = os.path.join(request["out"], "part-claims")
    shutil.rmtree(claims, ignore_errors=True)
    os.makedirs(claims)
    folders = [os.path.join(request["out"], "part-%d" % k) for k in range(parts)]
    words = []
    for k, r in enumerate(renderers[:parts]):
        os.makedirs(folders[k], exist_ok=True)
        words.append([winpath(request["library"]), winpath(folders[k])]
                     + [windows_form(o) for o in request["options"]]
                     + ["--part=%d/%d" % (k, parts), "--claim=" + winpath(claims)])
        r.send(words[k])
    deadline = time.time() + REQUEST_LIMIT
    # Converted here when the request asks (the watch keeps only some).
    pictures = Pictures(request.get("convert"))
    try:
        got = collect(renderers[:parts], deadline, lambda k, line: pictures.written(folders[k], line))
        statuses, messages = [], ""
        for k, (status, errors) in enumerate(got):
            r = renderers[k]
            if status is None and r.ended():
                # Its pictures are written again: none is converted meanwhile.
                pictures.wait()
                renderers[k] = r = r.again()
                r.send(words[k])
                ((status, errors),) = collect([r], deadline, lambda _, line, k=k: pictures.written(folders[k], line))
            statuses.append(status)
            messages += errors
    finally:
        pictures.close()
    if None in statuses:
        return {"status": 1, "parts": parts, "gone": True, "messages": messages,
                "error": "a renderer of the warm preview ended or took longer than %d s" % REQUEST_LIMIT}
    return {"status": max(statuses), "parts": parts, "messages": messages}


# The client's side.

def servers(build):
    """The sockets of the build's warm previews."""
    folder = os.path.join(build, "wine")
    if not os.path.isdir(folder):
        return []
    return [os.path.join(folder, f) for f in sorted(os.listdir(folder)) if f.startswith("warm-") and f.endswith(".sock")]


def start(build):
    """The socket of the running server of the environment's prefix,
    started first when none answers."""
    path = socket_path(build, prefix_name())
    if answers(path):
        return path
    os.makedirs(os.path.join(build, "wine"), exist_ok=True)
    idle = float(os.environ.get("QORRCJA_PREVIEW_IDLE") or DEFAULT_IDLE)
    server = subprocess.Popen([sys.executable, "-m", "qorrcja.preview.warm", "serve", build, str(idle)],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True, cwd="/")
    deadline = time.time() + START_LIMIT
    while time.time() < deadline:
        if answers(path):
            return path
        if server.poll() not in (None, 0):
            break
        time.sleep(0.05)
    raise WarmError("the warm preview did not start (see %s)"
                    % os.path.join(build, "wine", "warm-%s.log" % prefix_name()))


def request_render(build, library, out, options, parts=None, convert=False):
    """One request (see render); parts, when given, the most shares to
    render it in; convert, whether every picture is converted for the page
    as it is written."""
    request = {"library": os.path.abspath(library), "out": os.path.abspath(out), "options": options,
               "parts": parts, "convert": convert}
    for attempt in (1, 2):
        answer = send(start(build), request, REQUEST_LIMIT + 10)
        # A server that stopped meanwhile (its idle time, a cold run that
        # took the prefix, a rebuilt preview.exe) is started again once.
        if answer is not None and not answer.get("gone"):
            break
    if answer is None:
        raise WarmError("the warm preview stopped before the request")
    if answer.get("error"):
        raise WarmError(answer["error"])
    return answer


def stop(build):
    """Stops each warm preview of the build and waits until it is gone: its
    renderers, its wineserver and its display."""
    for path in servers(build):
        send(path, {"stop": True}, 30)
        with open(lock_path(path), "w") as lock:
            deadline = time.time() + 60
            while True:
                try:
                    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                    break
                except BlockingIOError:
                    if time.time() > deadline:
                        raise WarmError("the warm preview at %s did not stop within 60 s" % path)
                    time.sleep(0.05)
        try:
            os.unlink(path)
        except FileNotFoundError:
            pass


def page(out, parts):
    """The catalogue page of what the parts in out hold, in this process:
    the merge and the page each a process of their own would cost their
    start again."""
    from qorrcja.preview import catalogue
    try:
        catalogue.write_parts(out, parts)
    except ToolError as e:
        print("warm preview: %s" % e, file=sys.stderr)
        return e.status
    return 0


def main(argv):
    usage = __doc__.strip()
    if len(argv) < 3:
        print(usage, file=sys.stderr)
        return 2
    command, build = argv[1], os.path.abspath(argv[2])
    try:
        if command == "serve" and len(argv) == 4:
            return serve(build, float(argv[3]))
        if command == "start" and len(argv) == 3:
            start(build)
            return 0
        if command == "stop" and len(argv) == 3:
            stop(build)
            return 0
        if command == "status" and len(argv) == 3:
            return 0 if any(send(p, {"ping": True}, 5) is not None for p in servers(build)) else 1
        if command == "page" and len(argv) >= 5:
            answer = request_render(build, argv[3], argv[4], argv[5:], convert=True)
            if answer["status"] != 0:
                # preview.exe's own message, or what ended it.
                said = [line for line in answer["messages"].splitlines() if line.startswith("preview.exe:")]
                print(said[0] if said else "warm preview: preview.exe ended with status %d on %s"
                      % (answer["status"], argv[3]), file=sys.stderr)
                return 1
            return page(argv[4], answer["parts"])
    except WarmError as e:
        print("warm preview: %s" % e, file=sys.stderr)
        return 1
    print(usage, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
