#!/usr/bin/env python3
"""What `qozlet --vocabulary` calls implemented is what a console run
accepts: every command name and alias of the export is run as a line of its
own (with the protection refusing registry writes, file writes and system
actions, in a private home), and a command is accepted when its line does
not report 知らない命令です。 A line that ends the run or keeps it waiting is
accepted (it ran); the run goes on from the line after it."""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from private_home import private_environment  # noqa: E402

QOZLET = sys.argv[1]
UNKNOWN = "知らない命令です。"


def run_from(names, first, env, folder, suffix):
    """Runs names[first:] one a line (with `suffix` after each), each followed
    by a marker line; returns the last marker shown (first - 1: none) and the
    command lines whose message said the command is unknown."""
    lines = []
    for i in range(first, len(names)):
        lines.append(names[i] + suffix)
        lines.append("「@@%d」を表示" % i)
    path = os.path.join(folder, "every.qoz")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")
    try:
        done = subprocess.run([QOZLET, "--console", path], stdin=subprocess.DEVNULL, capture_output=True,
                              env=env, cwd=folder, timeout=30)
        out, err = done.stdout, done.stderr
    except subprocess.TimeoutExpired as expired:
        out, err = expired.stdout or b"", expired.stderr or b""
    out = out.decode("utf-8", "replace")
    err = err.decode("utf-8", "replace")
    markers = [int(m) for m in re.findall(r"@@(\d+)", out)]
    last = max(markers) if markers else first - 1
    unknown = set()
    # Each message ends with its position: ［every.qoz LINE行目 エラー番号N］.
    pieces = re.split(r"［every\.qoz (\d+)行目 エラー番号\d+］", err)
    for text, line in zip(pieces[0::2], pieces[1::2]):
        if UNKNOWN in text:
            unknown.add(first + (int(line) - 1) // 2)
    return last, unknown


def main():
    export = json.loads(subprocess.run([QOZLET, "--vocabulary"], capture_output=True, check=True).stdout)
    names, implemented = [], {}
    for command in export["commands"]:
        for name in [command["name"]] + command["aliases"]:
            names.append(name)
            implemented[name] = command["implemented"]
    failures = []
    with tempfile.TemporaryDirectory() as home:
        env, folder = private_environment(home)
        env["TMPDIR"] = home
        env["QOZLET_MIDI_DEVICE"] = "null"
        subprocess.run([QOZLET, "--set-protection", "0,1,2"], env=env, check=True, capture_output=True)
        def unknown_of(names, suffix):
            unknown = set()
            first = 0
            while first < len(names):
                last, found = run_from(names, first, env, folder, suffix)
                unknown |= found
                # The command after the last marker shown ended the run or
                # kept it waiting: it ran. Go on after it.
                first = max(last + 2, first + 1)
            return {names[i] for i in unknown}

        # A command written alone, then those not known so with an argument
        # written as the turtle's are (右へ　90: a bare 右へ reads as 右 and
        # the particle へ).
        unknown = unknown_of(names, "")
        unknown &= unknown_of(sorted(unknown), "　0")
        for name in names:
            accepted = name not in unknown
            if accepted != implemented[name]:
                failures.append("%s: the export says implemented=%s, a console run %s it"
                                % (name, implemented[name], "accepts" if accepted else "does not know"))
    for failure in failures:
        print("FAIL " + failure)
    if failures:
        sys.exit(1)
    print("ok: %d command names, %d not implemented" % (len(names), sum(not v for v in implemented.values())))


if __name__ == "__main__":
    main()
