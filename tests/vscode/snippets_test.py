"""Every snippet of the editor extension, expanded as the editor expands it
(with its placeholders left as they are or filled in), runs in the built run
time and does what it says.

    python3 snippets_test.py QOZLET
"""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from private_home import private_environment  # noqa: E402

SNIPPETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                        "editors", "vscode", "snippets", "qozlet.json")

# For each snippet, its runs: the values typed over placeholders (by number),
# the lines written before the snippet, an input script, and what the run
# prints.
CASES = {
    "表示": [
        dict(fill={}, output="こんにちは\n"),
        dict(fill={1: "さようなら"}, output="さようなら\n"),
    ],
    "手順": [
        dict(fill={}, before="挨拶", output="こんにちは\n"),
        dict(fill={1: "お礼", 2: "「ありがとう」を表示"}, before="お礼", output="ありがとう\n"),
    ],
    "手順（引数）": [
        dict(fill={}, before="足す（2,3）を表示\n足す　4,5\nそれを表示", output="5\n9\n"),
        dict(fill={1: "掛ける", 2: "X", 3: "Y", 4: "（X×Y）で抜ける"}, before="掛ける（6,7）を表示",
             output="42\n"),
    ],
    "もし": [
        dict(fill={}, before="A＝1", output="はい\n"),
        dict(fill={}, before="A＝2", output=""),
    ],
    "もし…もし終わり": [
        dict(fill={}, before="A＝1", output="はい\n"),
        dict(fill={1: "A＞5"}, before="A＝1", output=""),
    ],
    "もし…他なら": [
        dict(fill={}, before="A＝1", output="はい\n"),
        dict(fill={}, before="A＝2", output="いいえ\n"),
    ],
    "もし…他でもし": [
        dict(fill={}, before="A＝1", output="一\n"),
        dict(fill={}, before="A＝2", output="二\n"),
        dict(fill={}, before="A＝3", output="他\n"),
    ],
    "回繰り返す": [
        dict(fill={}, output="くり返し\n" * 3),
        dict(fill={1: "２"}, output="くり返し\n" * 2),
    ],
    "から…まで繰り返す": [
        dict(fill={}, output="".join("%d\n" % i for i in range(1, 11))),
        dict(fill={1: "K", 2: "3", 3: "5"}, output="3\n4\n5\n"),
    ],
    "永遠に繰り返す": [
        dict(fill={}, before="N＝0", after="Nを表示", output="10\n"),
    ],
    "について分岐": [
        dict(fill={}, before="A＝1", output="一\n"),
        dict(fill={}, before="A＝3", output="二か三\n"),
        dict(fill={}, before="A＝7", output="他\n"),
        dict(fill={1: "「b」", 2: "「a」", 4: "「b」,「c」"}, output="二か三\n"),
    ],
    "ボタンとクリック": [
        dict(fill={}, inject="click ボタン1\n", output="押しました\n"),
        dict(fill={1: "3", 2: "送る", 3: "この内容を表示"}, inject="click ボタン3\n", output="送る\n"),
    ],
    "タイマー": [
        dict(fill={2: "20", 3: "「時間です」を表示。終了"}, output="時間です\n"),
    ],
}


def expand(body, fill):
    """The text of a snippet body with each placeholder's value: the text
    typed over it, or else its default (in which further placeholders may
    stand). Mirrors ($1 again) take the same value. Only what the snippets
    use is understood: $N, ${N} and ${N:default}."""
    values = {}

    def parse(text, i, stop):
        out = []
        while i < len(text) and text[i] != stop:
            if text[i] == "\\" and i + 1 < len(text):
                out.append(text[i + 1])
                i += 2
                continue
            m = re.compile(r"\$(\d+)|\$\{(\d+)(:?)").match(text, i)
            if not m:
                out.append(text[i])
                i += 1
                continue
            number = int(m.group(1) or m.group(2))
            i = m.end()
            default = ""
            if m.group(3):
                default, i = parse(text, i, "}")
                i += 1
            elif m.group(2):
                if text[i] != "}":
                    raise ValueError("unknown placeholder form in %r" % text)
                i += 1
            if number not in values and (m.group(3) or number in fill):
                values[number] = fill.get(number, default)
            out.append(values.get(number, fill.get(number, "")))
        return "".join(out), i

    text, _ = parse(body, 0, None)
    return text


def main():
    qozlet = os.path.abspath(sys.argv[1])
    with open(SNIPPETS, encoding="utf-8") as f:
        snippets = json.load(f)
    failures = []
    for name in sorted(set(snippets) - set(CASES)):
        failures.append("snippet %s has no case here" % name)
    for name in sorted(set(CASES) - set(snippets)):
        failures.append("case %s names no snippet" % name)
    with tempfile.TemporaryDirectory() as home:
        env, folder = private_environment(home)
        for name in sorted(set(CASES) & set(snippets)):
            body = "\n".join(snippets[name]["body"])
            for case in CASES[name]:
                text = expand(body, case["fill"])
                if "$" in text:
                    failures.append("%s: a placeholder is left in %r" % (name, text))
                    continue
                # The editor saves files with LF line ends.
                lines = [case.get("before", ""), text, case.get("after", "")]
                program = "\n".join(line for line in lines if line) + "\n"
                path = os.path.join(folder, "snippet.qoz")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(program)
                command = [qozlet, "--console"]
                if "inject" in case:
                    with open(os.path.join(folder, "snippet.inject"), "w", encoding="utf-8") as f:
                        f.write(case["inject"])
                    command.append("--inject=snippet.inject")
                command.append("snippet.qoz")
                try:
                    run = subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                         timeout=60)
                except subprocess.TimeoutExpired:
                    failures.append("%s: the program did not end:\n%s" % (name, program))
                    continue
                output = run.stdout.decode("utf-8", "replace")
                if run.returncode != 0 or output != case["output"]:
                    failures.append("%s: exit %d, printed %r, expected %r; the program:\n%s"
                                    % (name, run.returncode, output, case["output"], program))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
