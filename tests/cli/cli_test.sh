#!/bin/sh
# The executable's command line: help, version, wrong options, missing files.
set -u
qozlet=$1
fixtures=$2
. "$(dirname "$0")/checks.sh"

out=$("$qozlet" --help 2>&1); check "--help" 0 $?
contains "--help" "$out" "--console"
contains "--help" "$out" "--dap"
contains "--help" "$out" "--vocabulary"
out=$("$qozlet" --version 2>&1); check "--version" 0 $?
contains "--version" "$out" "qozlet"
out=$("$qozlet" --no-such-option 2>&1); check "unknown option" 2 $?
# Without a file the run time asks for one; the end of input cancels quietly.
out=$("$qozlet" --console 2>&1 </dev/null); check "no file" 0 $?
[ -z "$out" ] && passed=$((passed + 1)) || { echo "FAIL: no file: output '$out'"; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=$(cd "$tmp" && "$qozlet" --console missing.qoz 2>&1 </dev/null); check "missing file" 66 $?
contains "missing file" "$out" "missing.qozが見つかりません。"
out=$(cd "$tmp" && "$qozlet" --console . 2>&1 </dev/null); check "a folder is no program" 66 $?

# Files that are there but are no program to read: exit 66 with a message
# that says why.
out=$("$qozlet" --console /dev/zero 2>&1 </dev/null); check "endless device" 66 $?
contains "endless device" "$out" "/dev/zeroは普通のファイルではないため、読み込めません。"
out=$("$qozlet" --console /proc/self/mem 2>&1 </dev/null); check "unreadable file" 66 $?
contains "unreadable file" "$out" "/proc/self/memを読み込めません。"
# A named pipe is refused before anything waits for a writer.
mkfifo "$tmp/pipe.qoz"
out=$(timeout 20 "$qozlet" --console "$tmp/pipe.qoz" 2>&1 </dev/null); check "named pipe" 66 $?
contains "named pipe" "$out" "pipe.qozは普通のファイルではないため、読み込めません。"
out=$("$qozlet" --console "" 2>&1 </dev/null); check "empty file name" 2 $?
contains "empty file name" "$out" "no program file given"
# An input script that cannot be read stops the run before it starts.
out=$("$qozlet" --console --inject="$tmp/no-script.txt" "$fixtures/hello.qoz" 2>&1 </dev/null)
check "missing input script" 66 $?
contains "missing input script" "$out" "qozlet: --inject: cannot read $tmp/no-script.txt"
case "$out" in *"こんにちは"*) echo "FAIL: the program ran without its script"; failures=$((failures + 1)) ;; *) passed=$((passed + 1)) ;; esac
out=$("$qozlet" --console --inject="$tmp" "$fixtures/hello.qoz" 2>&1 </dev/null); check "a folder is no input script" 66 $?

# Without a session runtime folder a console run makes its own and removes
# it at the end.
mkdir "$tmp/temporary"
out=$(env -u XDG_RUNTIME_DIR TMPDIR="$tmp/temporary" "$qozlet" --console "$fixtures/hello.qoz" 2>&1 </dev/null)
check "own runtime folder" 0 $?
left=$(ls -A "$tmp/temporary")
[ -z "$left" ] && passed=$((passed + 1)) || { echo "FAIL: own runtime folder left: $left"; failures=$((failures + 1)); }

# 起動中 is 1 while another instance of the same program runs: the first
# waits in an input box on a pipe while the second asks.
mkdir "$tmp/instances"
printf '起動中を表示\r\nA＝入力（「待つ」）\r\n' > "$tmp/instance.qoz"
mkfifo "$tmp/answer"
TMPDIR="$tmp/instances" "$qozlet" --console "$tmp/instance.qoz" <"$tmp/answer" >"$tmp/first.out" 2>&1 &
exec 9>"$tmp/answer"
for _ in $(seq 50); do grep -q "待つ" "$tmp/first.out" && break; sleep 0.1; done
out=$(TMPDIR="$tmp/instances" "$qozlet" --console "$tmp/instance.qoz" 2>&1 </dev/null)
contains "another instance runs" "$out" "1"
exec 9>&-
wait
contains "the first saw none" "$(cat "$tmp/first.out")" "0"
out=$(TMPDIR="$tmp/instances" "$qozlet" --console "$tmp/instance.qoz" 2>&1 </dev/null)
contains "no other instance" "$out" "0"
left=$(ls -A "$tmp/instances")
[ -z "$left" ] && passed=$((passed + 1)) || { echo "FAIL: instance marks left: $left"; failures=$((failures + 1)); }

# Deep nesting: blocks as deep as allowed run; deeper ones end the run with
# one message instead of a crash or a message per level.
nested() { # levels opening-line closing-line
  awk -v n="$1" -v opening="$2" -v closing="$3" 'BEGIN {
    for (i = 0; i < n; i++) printf "%s\r\n", opening
    printf "「深い」を表示\r\n"
    for (i = 0; i < n; i++) printf "%s\r\n", closing
    printf "「後」を表示\r\n" }' > "$tmp/nested.qoz"
}
nested 10000 "もし　1＝1　なら" "もし終わり"
out=$("$qozlet" --console "$tmp/nested.qoz" 2>&1 </dev/null); check "10000 nested もし" 0 $?
contains "10000 nested もし" "$out" "深い
後"
nested 10001 "もし　1＝1　なら" "もし終わり"
out=$("$qozlet" --console "$tmp/nested.qoz" 2>&1 </dev/null); check "10001 nested もし" 1 $?
contains "10001 nested もし" "$out" "「もし」の入れ子が深すぎます（10000段まで）。"
contains "10001 nested もし" "$out" "［nested.qoz 10001行目 エラー番号91］"
[ "$(echo "$out" | grep -c エラー番号)" = 1 ] && passed=$((passed + 1)) || { echo "FAIL: 10001 nested もし: $out" | head -5; failures=$((failures + 1)); }
nested 20000 "1回繰り返す" "繰り返し終わり"
out=$("$qozlet" --console "$tmp/nested.qoz" 2>&1 </dev/null); check "20000 nested loops" 1 $?
contains "20000 nested loops" "$out" "「もし」や「繰り返」の入れ子が深すぎます（10000段まで）。"
[ "$(echo "$out" | grep -c エラー番号)" = 1 ] && passed=$((passed + 1)) || { echo "FAIL: 20000 nested loops: $out" | head -5; failures=$((failures + 1)); }

# Without a display the run time falls back to console mode by itself.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$qozlet" "$fixtures/hello.qoz" 2>&1 </dev/null)
check "no display" 0 $?
contains "no display" "$out" "こんにちは"

# The synthesizer asked for in console mode: whatever FluidSynth and ALSA say
# while they look for a sound server and a card stays out of the output.
# Neither can be reached here, so no test ever makes a sound.
printf '「前」を表示\r\n「ド32 レ32」を演奏\r\n「後」を表示\r\n' > "$tmp/music.qoz"
out=$(QOZLET_MIDI_DEVICE=fluidsynth PULSE_SERVER=unix:/nonexistent ALSA_CONFIG_PATH=/dev/null \
  "$qozlet" --console "$tmp/music.qoz" 2>&1 </dev/null)
check "music in console mode" 0 $?
[ "$out" = "前
後" ] && passed=$((passed + 1)) || { echo "FAIL: music in console mode: output '$out'"; failures=$((failures + 1)); }

# Program text given by a relative name from another folder.
out=$(cd "$fixtures/.." && "$qozlet" --console cli/hello.qoz 2>&1 </dev/null); check "relative name" 0 $?
contains "relative name" "$out" "こんにちは"

# The examples of the README run cleanly.
examples="$fixtures/../../examples"
out=$("$qozlet" --console "$examples/hello.qoz" 2>&1 </dev/null); check "example hello" 0 $?
contains "example hello" "$out" "こんにちは"
out=$("$qozlet" --console "$examples/loops_and_procedures.qoz" 2>&1 </dev/null); check "example loops and procedures" 0 $?
contains "example loops and procedures" "$out" "FizzBuzz"
contains "example loops and procedures" "$out" "5の階乗は120です。"
contains "example loops and procedures" "$out" "Nは42になりました。"
contains "example loops and procedures" "$out" "こんにちは、花子さん。"

# The vocabulary for editors: JSON made from the tables the run time
# registers, spot-checked for commands, functions, settings, kinds,
# properties and event phrases.
out=$("$qozlet" --vocabulary 2>/dev/null); check "--vocabulary" 0 $?
printf '%s' "$out" | python3 -c '
import json, sys
v = json.load(sys.stdin)
def row(table, name):
    found = [r for r in v[table] if r["name"] == name]
    assert len(found) == 1, (table, name, found)
    return found[0]
show = row("commands", "表示")
assert show["readings"] == ["ひょうじ"] and show["implemented"], show
make = row("commands", "作れ")
assert make["aliases"] == ["作"] and make["readings"] == ["つく"], make
ask = row("functions", "質問")
assert ask["particles"] == ["を", "で", "として"] and ask["arguments"] == 2 and ask["implemented"], ask
assert row("settings", "タイトル")["implemented"]
kinds = {k["word"]: k for k in v["kinds"]}
assert kinds["ボタン"]["makeable"] and not kinds["ボタン"]["window"], kinds["ボタン"]
assert kinds["固定ウィンドウ"]["window"], kinds["固定ウィンドウ"]
button = v["propertiesByKind"]["ボタン"]
assert "内容" in button and "名前" in button and "中の幅" not in button, button
assert "中の幅" in v["propertiesByKind"]["固定ウィンドウ"]
caption = row("properties", "内容")
assert caption["readable"] and caption["assignable"], caption
# Event phrases: one row each, and per kind the ones it raises.
naming = {e["phrase"]: e["naming"] for e in v["events"]}
assert len(naming) == len(v["events"]), "a phrase listed twice"
assert naming["をクリック"] == "object" and naming["キーボード{key}を押す"] == "alone", naming
assert naming["タイマー{number}が時間になった"] == "window", naming
by_kind = v["eventsByKind"]
for kind, phrases in by_kind.items():
    assert set(phrases) <= set(naming), (kind, set(phrases) - set(naming))
assert "をクリック" in by_kind["ボタン"] and "に入る" in by_kind["ボタン"], by_kind["ボタン"]
assert "でキーボードを押す" not in by_kind["ボタン"], "a button keys go to its window"
assert by_kind["タイマー"] == ["タイマー{number}が時間になった"], by_kind["タイマー"]
for window in ("ウィンドウ", "固定ウィンドウ"):
    assert "を閉じる" in by_kind[window] and "キーボード{key}を押す" in by_kind[window], by_kind[window]
assert "を閉じる" not in by_kind["ボタン"], by_kind["ボタン"]
label = by_kind["ラベル"]
assert "をクリック" in label and "に入力" not in label and "に{key}を入力" not in label and "に入る" not in label, label
assert "に{key}を入力" in by_kind["テキスト"] and "が変化" in by_kind["テキスト"], by_kind["テキスト"]
assert "を左クリック" not in by_kind["オプション"] and "をクリック" in by_kind["オプション"], by_kind["オプション"]
assert by_kind["カメ"] == ["クリック", "ダブルクリック"], by_kind["カメ"]
assert by_kind["形"] == [], by_kind["形"]
'; check "vocabulary content" 0 $?

finish
