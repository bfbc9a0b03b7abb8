#!/usr/bin/env python3
"""Debug Adapter Protocol sessions with `qozlet --dap`, scripted as an editor
sends them. Every byte on the server's standard output must be a framed
message; the responses and events are checked in the order they come."""
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from private_home import private_environment  # noqa: E402

QOZLET = sys.argv[1]
failures = []


class Session:
    def __init__(self, folder, env, deadline=None):
        self.proc = subprocess.Popen([QOZLET, "--dap"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, cwd=folder, env=env)
        self.seq = 0
        # A session that would hang is ended: its reads then fail.
        self.watchdog = None
        if deadline:
            self.watchdog = threading.Timer(deadline, self.proc.kill)
            self.watchdog.start()

    def ended_within(self, seconds):
        """Whether the server ends by itself within `seconds`; it is killed if not."""
        try:
            self.proc.wait(timeout=seconds)
            return True
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return False
        finally:
            if self.watchdog:
                self.watchdog.cancel()

    def send(self, command, arguments=None):
        self.seq += 1
        message = {"seq": self.seq, "type": "request", "command": command}
        if arguments is not None:
            message["arguments"] = arguments
        body = json.dumps(message, ensure_ascii=False).encode("utf-8")
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()
        return self.seq

    def read(self):
        header = b""
        while not header.endswith(b"\r\n\r\n"):
            byte = self.proc.stdout.read(1)
            if not byte:
                raise EOFError("the server ended its output; header so far: %r" % header)
            header += byte
        lines = header.decode("ascii").split("\r\n")
        if not lines[0].startswith("Content-Length: "):
            raise ValueError("not a frame: %r" % header)
        length = int(lines[0][len("Content-Length: "):])
        return json.loads(self.proc.stdout.read(length).decode("utf-8"))

    def until(self, kinds):
        """Reads messages and checks that they come as `kinds` says: the
        command of a response or the name of an event, in order. Returns them."""
        got = []
        for _ in kinds:
            message = self.read()
            got.append(message)
        names = [m.get("command") if m["type"] == "response" else "event " + m["event"] for m in got]
        check(names == kinds, "messages %s, expected %s" % (names, kinds))
        return got

    def request(self, command, arguments=None, events=()):
        """Sends a request and reads its response (and the events named
        after it); returns the response's body."""
        seq = self.send(command, arguments)
        got = self.until([command] + list(events))
        response = got[0]
        check(response["request_seq"] == seq, "response to %d answers %s" % (seq, response["request_seq"]))
        return response, got[1:]

    def finish(self):
        self.proc.stdin.close()
        rest = self.proc.stdout.read()
        code = self.proc.wait(timeout=60)
        if self.watchdog:
            self.watchdog.cancel()
        check(rest == b"", "output after the session: %r" % rest)
        return code


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL " + what)


def start(session, program, stop_on_entry=False, breakpoints=None):
    """Initializes and launches; `breakpoints` are line numbers or
    (line, condition) pairs. Returns the initialize response's body."""
    response, events = session.request("initialize", {"adapterID": "qozlet", "linesStartAt1": True},
                                       events=["event initialized"])
    check(response["success"] and response["body"]["supportsConfigurationDoneRequest"], "initialize")
    capabilities = response["body"]
    response, _ = session.request("launch", {"program": program, "stopOnEntry": stop_on_entry, "args": ["x", "y"]})
    check(response["success"], "launch")
    if breakpoints:
        path = os.path.join(os.getcwd(), program)
        rows = [{"line": b} if isinstance(b, int) else {"line": b[0], "condition": b[1]} for b in breakpoints]
        response, _ = session.request("setBreakpoints", {"source": {"path": path}, "breakpoints": rows})
        check([b["verified"] for b in response["body"]["breakpoints"]] == [True] * len(breakpoints),
              "breakpoints verified")
    return capabilities


def frames(session):
    response, _ = session.request("stackTrace", {"threadId": 1})
    return ["%s@%d" % (f["name"], f["line"]) for f in response["body"]["stackFrames"]]


def variables(session, reference):
    response, _ = session.request("variables", {"variablesReference": reference})
    return {v["name"]: v["value"] for v in response["body"]["variables"]}


def evaluate(session, expression, context):
    response, _ = session.request("evaluate", {"expression": expression, "context": context, "frameId": 0})
    return response["body"]["result"] if response["success"] else None


PROGRAM = "\r\n".join([
    "A＝1",               # 1
    "外　5",              # 2
    "「done」を表示",      # 3
    "「r」を報告",         # 4
    "手順は　外（N）",      # 5
    "　B＝N×2",           # 6
    "　内",               # 7
    "　C＝B＋1",           # 8
    "終わり",              # 9
    "手順は　内",          # 10
    "　D＝3",             # 11
    "終わり",              # 12
]) + "\r\n"


def main():
    with tempfile.TemporaryDirectory() as home:
        env, folder = private_environment(home)
        os.chdir(folder)
        with open("prog.qoz", "w", encoding="utf-8") as f:
            f.write(PROGRAM)

        # A breakpoint inside a procedure, the frames and variables there,
        # then into, out and over, and on to the end.
        s = Session(folder, env)
        start(s, "prog.qoz", breakpoints=[7])
        _, [stopped] = s.request("configurationDone", events=["event stopped"])
        check(stopped["body"]["reason"] == "breakpoint" and stopped["body"]["threadId"] == 1, "stopped at breakpoint")
        response, _ = s.request("threads")
        check(response["body"]["threads"] == [{"id": 1, "name": "main"}], "one thread")
        check(frames(s) == ["外@7", "prog.qoz@2"], "frames at the breakpoint: %s" % frames(s))
        response, _ = s.request("scopes", {"frameId": 0})
        scopes = {sc["name"]: sc["variablesReference"] for sc in response["body"]["scopes"]}
        check(sorted(scopes) == ["Globals", "Locals"], "scopes %s" % scopes)
        check(variables(s, scopes["Locals"]) == {"N": "5"}, "locals %s" % variables(s, scopes["Locals"]))
        globals_ = variables(s, scopes["Globals"])
        check(globals_.get("A") == "1" and globals_.get("B") == "10", "globals %s" % globals_)
        check(evaluate(s, "N", "hover") == "5", "hover reads a variable")
        check(evaluate(s, "N＋1", "hover") is None, "hover evaluates nothing")
        check(evaluate(s, "N＋1", "watch") == "6", "watch evaluates")
        check(evaluate(s, "B＆「!」", "repl") == "10!", "repl evaluates")
        _, [stopped] = s.request("stepIn", {"threadId": 1}, events=["event stopped"])
        check(stopped["body"]["reason"] == "step", "step in stops")
        check(frames(s) == ["内@11", "外@7", "prog.qoz@2"], "frames inside: %s" % frames(s))
        s.request("stepOut", {"threadId": 1}, events=["event stopped"])
        check(frames(s) == ["外@8", "prog.qoz@2"], "frames after step out: %s" % frames(s))
        s.request("next", {"threadId": 1}, events=["event stopped"])
        check(frames(s) == ["prog.qoz@3"], "frames after next: %s" % frames(s))
        response, events = s.request("continue", {"threadId": 1},
                                     events=["event output", "event output", "event exited", "event terminated"])
        check(response["body"].get("allThreadsContinued") is True, "continue answers")
        check([(e["body"]["category"], e["body"]["output"]) for e in events[:2]]
              == [("stdout", "done\n"), ("console", "r\n")], "outputs %s" % [e["body"] for e in events[:2]])
        check(events[2]["body"]["exitCode"] == 0, "exit code 0")
        s.request("disconnect")
        check(s.finish() == 0, "server exit status")

        # An error message stops the run as an exception; the run goes on after it.
        with open("error.qoz", "w", encoding="utf-8") as f:
            f.write("ほげほげ\r\n「後」を表示\r\n")
        # Here the editor finishes its configuration before it launches.
        s = Session(folder, env)
        s.request("initialize", {"adapterID": "qozlet"}, events=["event initialized"])
        s.request("configurationDone")
        _, [output, stopped] = s.request("launch", {"program": "error.qoz"}, events=["event output", "event stopped"])
        check(output["body"]["category"] == "stderr" and "ほげほげ" in output["body"]["output"], "error output")
        check(stopped["body"]["reason"] == "exception" and "知らない命令" in stopped["body"]["description"],
              "exception stop %s" % stopped["body"])
        check(frames(s) == ["error.qoz@1"], "frames at the error")
        _, events = s.request("continue", {"threadId": 1}, events=["event output", "event exited", "event terminated"])
        check(events[0]["body"]["output"] == "後\n" and events[1]["body"]["exitCode"] == 1, "after the error")
        s.request("disconnect")
        check(s.finish() == 0, "server exit status after an error")

        # Conditional breakpoints: a condition as もし reads one, worked out
        # when its line is reached. The initialize response offers them and
        # the one exception filter, on by default.
        with open("count.qoz", "w", encoding="utf-8") as f:
            f.write("Iに1から5まで繰り返す\r\n　A＝I\r\n繰り返し終わり\r\nAを表示\r\n")
        s = Session(folder, env)
        capabilities = start(s, "count.qoz", breakpoints=[(2, "I＝3")])
        check(capabilities.get("supportsConditionalBreakpoints") is True, "conditional breakpoints offered")
        filters = capabilities.get("exceptionBreakpointFilters", [])
        check([(f["filter"], f.get("default")) for f in filters] == [("errors", True)], "filters %s" % filters)
        _, [stopped] = s.request("configurationDone", events=["event stopped"])
        check(stopped["body"]["reason"] == "breakpoint" and frames(s) == ["count.qoz@2"], "stopped on the condition")
        check(evaluate(s, "I", "watch") == "3", "stopped on the third pass, I is %s" % evaluate(s, "I", "watch"))
        # Only once: the passes after it go on.
        _, events = s.request("continue", {"threadId": 1}, events=["event output", "event exited", "event terminated"])
        check(events[0]["body"]["output"] == "5\n" and events[1]["body"]["exitCode"] == 0, "after the condition")
        s.request("disconnect")
        check(s.finish() == 0, "server exit status after a conditional breakpoint")

        # A condition that never holds never stops; a condition that cannot
        # be worked out stops and says why, and shows the program no message.
        for condition, stops in (("I＞9", False), ("I", True)):
            s = Session(folder, env)
            start(s, "count.qoz", breakpoints=[(2, condition)])
            if not stops:
                _, events = s.request("configurationDone",
                                      events=["event output", "event exited", "event terminated"])
                check(events[0]["body"]["output"] == "5\n" and events[1]["body"]["exitCode"] == 0,
                      "%s ran through: %s" % (condition, [e.get("body") for e in events]))
            else:
                _, [told, stopped] = s.request("configurationDone", events=["event output", "event stopped"])
                check(told["body"]["category"] == "console" and condition in told["body"]["output"]
                      and "count.qoz:2" in told["body"]["output"], "the failure is told: %s" % told["body"])
                check(stopped["body"]["reason"] == "breakpoint" and evaluate(s, "I", "watch") == "1",
                      "stopped where the condition failed")
                # The breakpoint stays: each pass stops again, and nothing of it
                # is counted as the program's message (exit code 0).
                for n in range(2, 6):
                    s.request("continue", {"threadId": 1}, events=["event output", "event stopped"])
                    check(evaluate(s, "I", "watch") == str(n), "stopped again on pass %d" % n)
                _, events = s.request("continue", {"threadId": 1},
                                      events=["event output", "event exited", "event terminated"])
                check(events[0]["body"]["output"] == "5\n" and events[1]["body"]["exitCode"] == 0,
                      "a failing condition leaves no message behind: %s" % [e.get("body") for e in events])
            s.request("disconnect")
            check(s.finish() == 0, "server exit status with the condition %s" % condition)

        # The exception filter turned off: an error message is output and the
        # run goes through it without stopping.
        s = Session(folder, env)
        start(s, "error.qoz")
        response, _ = s.request("setExceptionBreakpoints", {"filters": []})
        check(response["success"], "exception filters set")
        _, events = s.request("configurationDone",
                              events=["event output", "event output", "event exited", "event terminated"])
        check(events[0]["body"]["category"] == "stderr" and "ほげほげ" in events[0]["body"]["output"],
              "the error is still output")
        check(events[1]["body"]["output"] == "後\n" and events[2]["body"]["exitCode"] == 1,
              "ran through the error: %s" % [e.get("body") for e in events])
        s.request("disconnect")
        check(s.finish() == 0, "server exit status with the filter off")

        # restart while stopped: the run ends and the same launch starts
        # again in the session, stopping at its breakpoint anew.
        s = Session(folder, env)
        start(s, "count.qoz", breakpoints=[(2, "I＝2")])
        s.request("configurationDone", events=["event stopped"])
        s.request("next", {"threadId": 1}, events=["event stopped"])
        check(evaluate(s, "A", "watch") == "2", "A before the restart")
        _, [stopped] = s.request("restart", {}, events=["event stopped"])
        check(stopped["body"]["reason"] == "breakpoint" and evaluate(s, "I", "watch") == "2"
              and evaluate(s, "A", "watch") == "1", "the run started again")
        _, events = s.request("continue", {"threadId": 1}, events=["event output", "event exited", "event terminated"])
        check(events[0]["body"]["output"] == "5\n" and events[1]["body"]["exitCode"] == 0, "the restarted run ends")
        s.request("disconnect")
        check(s.finish() == 0, "server exit status after a restart")

        # A tight loop stopped on entry, then paused while it runs; disconnect ends it.
        with open("loop.qoz", "w", encoding="utf-8") as f:
            f.write("A＝0\r\n永遠に繰り返す\r\n　A＝A＋1\r\n繰り返し終わり\r\n")
        s = Session(folder, env)
        start(s, "loop.qoz", stop_on_entry=True)
        _, [stopped] = s.request("configurationDone", events=["event stopped"])
        check(stopped["body"]["reason"] == "entry" and frames(s) == ["loop.qoz@1"], "stopped on entry")
        s.request("continue", {"threadId": 1})
        check(evaluate(s, "A", "watch") is None, "no evaluation while running")
        _, [stopped] = s.request("pause", {"threadId": 1}, events=["event stopped"])
        # A pass ends on the loop's end line, where a pause may stop too.
        check(stopped["body"]["reason"] == "pause" and frames(s) in (["loop.qoz@3"], ["loop.qoz@4"]),
              "paused in the loop: %s" % frames(s))
        check(int(evaluate(s, "A", "watch")) > 0, "the loop ran")
        s.request("disconnect", events=["event exited", "event terminated"])
        check(s.finish() == 0, "server exit status after disconnect")

        # Under the adapter a program has the whole run time: the turtle and
        # drawing commands, and window events (a timer's) that reach its
        # procedures.
        with open("window.qoz", "w", encoding="utf-8") as f:
            f.write("\r\n".join([
                "前へ　100",
                "右へ　90",
                "10,10から50,50へ線",
                "円　20",
                "タイマー1を作れ",
                "タイマー1の時間＝50",
                "待機",
                "手順は　タイマー1が時間になった",
                "　「tick」を表示",
                "　終了",
                "終わり",
            ]) + "\r\n")
        s = Session(folder, env)
        start(s, "window.qoz")
        s.send("configurationDone")
        outputs = []
        # A timer that never reaches its procedure leaves the program
        # waiting for ever: the session is ended after a while.
        watchdog = threading.Timer(30, s.proc.kill)
        watchdog.start()
        try:
            while True:
                message = s.read()
                if message["type"] == "event" and message["event"] == "output":
                    outputs.append(message["body"]["output"])
                if message["type"] == "event" and message["event"] == "terminated":
                    break
        except EOFError:
            check(False, "the program with a timer did not end")
        watchdog.cancel()
        check(any("tick" in o for o in outputs), "the timer's procedure ran under the adapter: %s" % outputs)
        check(not any("知らない命令" in o for o in outputs), "every command ran under the adapter: %s" % outputs)
        if s.proc.poll() is None:
            check(s.finish() == 0, "server exit status after a program with windows")
        hostile_sessions(home, folder, env)

    if failures:
        sys.exit(1)
    print("ok")


class SlowHandler(http.server.BaseHTTPRequestHandler):
    """/slow answers after two seconds; /trickle sends a byte a second for a minute."""
    requests = []

    def do_GET(self):
        SlowHandler.requests.append(self.path)
        self.send_response(200)
        self.send_header("Content-Length", "60")
        self.end_headers()
        try:
            if self.path == "/slow":
                time.sleep(2)
                self.wfile.write(b"s" * 60)
            else:
                for _ in range(60):
                    self.wfile.write(b"t")
                    self.wfile.flush()
                    time.sleep(1)
        except OSError:
            pass

    def log_message(self, *args):
        pass


def hostile_sessions(home, folder, env):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), SlowHandler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d" % server.server_address[1]
    for name in ("http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"):
        env.pop(name, None)

    # evaluate before the launch reads variables only: what a value calls
    # (here a transfer) does not run, and the answers keep their order.
    s = Session(folder, env, deadline=60)
    s.request("initialize", {"adapterID": "qozlet"}, events=["event initialized"])
    first = s.send("evaluate", {"expression": "ＨＴＴＰでダウンロード（「%s/slow」）" % base, "context": "repl"})
    second = s.send("threads")
    got = s.until(["evaluate", "threads"])
    check([m.get("request_seq") for m in got] == [first, second], "answers in order: %s" % got)
    check(got[0]["success"] is False, "no value before the launch: %s" % got[0])
    check(SlowHandler.requests == [], "nothing fetched before the launch: %s" % SlowHandler.requests)
    s.request("disconnect")
    check(s.finish() == 0, "server exit status after an evaluation before the launch")

    # terminate ends a transfer that trickles in, and the run with it.
    with open("fetch.qoz", "w", encoding="utf-8") as f:
        f.write("「%s/trickle」を「got.txt」にダウンロード\r\n「後」を表示\r\n" % base)
    s = Session(folder, env, deadline=60)
    start(s, "fetch.qoz")
    s.request("configurationDone")
    while "/trickle" not in SlowHandler.requests:
        time.sleep(0.1)
    began = time.monotonic()
    _, events = s.request("terminate", events=["event exited", "event terminated"])
    check(time.monotonic() - began < 10, "terminate ends the transfer at once")
    s.request("disconnect")
    check(s.finish() == 0, "server exit status after a terminated transfer")

    # In window mode a box holds the run: terminate and disconnect close it
    # and the run ends; so does the end of standard input.
    windows = dict(env)
    windows["QT_QPA_PLATFORM"] = "offscreen"
    with open("box.qoz", "w", encoding="utf-8") as f:
        f.write("「箱」を表示\r\n「後」を表示\r\n")
    for how in ("terminate", "disconnect", "end of input"):
        try:
            box_session(folder, windows, how)
        except EOFError as error:
            check(False, "the run held by a box did not end on %s: %s" % (how, error))

    # A header line that never ends ends the session rather than growing.
    s = Session(folder, env)
    try:
        s.proc.stdin.write(b"Content-Length: 2" + b" " * 100000)
        s.proc.stdin.flush()
    except BrokenPipeError:
        pass  # it ended before it had read all of it
    check(s.ended_within(20), "a header line without an end ends the session")
    server.shutdown()


def box_session(folder, env, how):
    """A run held by a window-mode box, ended by `how`."""
    s = Session(folder, env, deadline=20)
    start(s, "box.qoz")
    _, [shown] = s.request("configurationDone", events=["event output"])
    check(shown["body"]["output"] == "箱\n", "the box is up (%s): %s" % (how, shown["body"]))
    if how == "end of input":
        s.proc.stdin.close()
        check(s.ended_within(20), "the end of input ends a run held by a box")
        rest = s.proc.stdout.read()
        check(b'"event":"exited"' in rest and "後".encode() not in rest,
              "the run ended before its next line: %r" % rest)
        return
    s.request(how, events=["event exited", "event terminated"])
    if how == "terminate":
        s.request("disconnect")
    check(s.finish() == 0, "server exit status after %s with a box up" % how)


if __name__ == "__main__":
    main()
