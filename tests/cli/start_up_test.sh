#!/bin/sh
# Start-up forms, the user's protection setting, packed programs and
# scrambled files, through the executables themselves. Every case runs with
# its own configuration folder, so the real user's settings are never read or
# written.
set -u
qozlet=$1
pack=$2
. "$(dirname "$0")/checks.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime"
export TMPDIR="$tmp/temporary"
mkdir "$tmp/temporary"
unset QT_QPA_PLATFORM
fresh_config() { rm -rf "$tmp/config"; mkdir "$tmp/config"; export XDG_CONFIG_HOME="$tmp/config"; }

cd "$tmp" || exit 1
printf '「こんにちは」を表示\r\n' > hello.qoz
# A registry write: protected by flag 0.
printf '「あ」をレジストリの「HKEY_CURRENT_USER\\Software\\試験\\値」に設定\r\n「終わり」を表示\r\n' > registry.qoz
written() { [ -d "$XDG_CONFIG_HOME/qozlet/registry/HKEY_CURRENT_USER/Software" ]; }

# --- The protection setting ---------------------------------------------

fresh_config
out=$("$qozlet" --console registry.qoz 2>&1 </dev/null); check "no setting" 0 $?
same "no setting: nothing refused or asked" "終わり" "$out"
if written; then passed=$((passed + 1)); else fail "no setting: the registry was not written"; fi

# The stored digits for a few lists (check digit first, closing 0).
for case in "1:110" "1,3:4130" "3,1,1:4130" "0:000" "9,2:1290"; do
  fresh_config
  out=$("$qozlet" --set-protection "${case%%:*}" 2>&1); check "--set-protection ${case%%:*}" 0 $?
  same "--set-protection ${case%%:*} stores" "Key=${case#*:}" "$(grep '^Key=' "$XDG_CONFIG_HOME/Qozlet/Qozlet.conf")"
done
out=$("$qozlet" --set-protection 1,x 2>&1); check "--set-protection with no flag number" 2 $?
out=$("$qozlet" --set-protection 10 2>&1); check "--set-protection 10" 2 $?

fresh_config
"$qozlet" --set-protection 0 >/dev/null
out=$("$qozlet" --console registry.qoz 2>&1 </dev/null); check "flag 0: refused" 1 $?
contains "flag 0: error 99" "$out" "保護機能が有効です。現在の設定では、以下の命令を実行できません。"
contains "flag 0: the statement, without particle marks" "$out" "「あ」をレジストリの「HKEY_CURRENT_USER\\Software\\試験\\値」に設定
［registry.qoz 1行目 エラー番号99］"
contains "flag 0: the run goes on" "$out" "終わり"
if written; then fail "flag 0: the registry was written"; else passed=$((passed + 1)); fi

# Flags 1 and 2 do not protect the registry.
fresh_config
"$qozlet" --set-protection 1,2 >/dev/null
out=$("$qozlet" --console registry.qoz 2>&1 </dev/null); check "flags 1 and 2 leave the registry alone" 0 $?
if written; then passed=$((passed + 1)); else fail "flags 1 and 2: the registry was not written"; fi

fresh_config
"$qozlet" --set-protection 0,3 >/dev/null
out=$(echo いいえ | "$qozlet" --console registry.qoz 2>&1); check "flags 0 and 3, answered いいえ" 0 $?
contains "flags 0 and 3: the question" "$out" "次の命令を実行しますか？
この命令を実行しますか？
「あ」をレジストリの「HKEY_CURRENT_USER\\Software\\試験\\値」に設定"
lacks "flags 0 and 3: no error 99" "$out" "エラー番号99"
if written; then fail "answered いいえ: the registry was written"; else passed=$((passed + 1)); fi
out=$("$qozlet" --console registry.qoz 2>&1 </dev/null); check "flags 0 and 3, nobody answers" 0 $?
if written; then fail "nobody answered: the registry was written"; else passed=$((passed + 1)); fi
out=$(echo はい | "$qozlet" --console registry.qoz 2>&1); check "flags 0 and 3, answered はい" 0 $?
if written; then passed=$((passed + 1)); else fail "answered はい: the registry was not written"; fi

# A setting whose check digit does not match: the message, then the run goes
# on with the flags it names (here flag 0).
fresh_config
mkdir -p "$XDG_CONFIG_HOME/Qozlet"
printf '[Secure]\nKey=500\n' > "$XDG_CONFIG_HOME/Qozlet/Qozlet.conf"
out=$("$qozlet" --console registry.qoz 2>&1 </dev/null); check "broken setting" 1 $?
contains "broken setting: message" "$out" "保護機能の設定が壊れています。"
contains "broken setting: its flags still protect" "$out" "エラー番号99"
printf '[Secure]\nKey=1a0\n' > "$XDG_CONFIG_HOME/Qozlet/Qozlet.conf"
out=$("$qozlet" --console hello.qoz 2>&1 </dev/null); check "setting with a letter" 1 $?
contains "setting with a letter: message" "$out" "保護機能の設定が壊れています。"

# An empty list removes the setting.
"$qozlet" --set-protection "" >/dev/null
out=$("$qozlet" --console registry.qoz 2>&1 </dev/null); check "setting removed" 0 $?
same "setting removed: nothing refused" "終わり" "$out"
fresh_config

# --- Start-up forms ------------------------------------------------------

out=$("$qozlet" --console /RUN hello.qoz 2>&1 </dev/null); check "/RUN" 0 $?
same "/RUN runs the file" "こんにちは" "$out"
out=$("$qozlet" --console "/Run hello.qoz" 2>&1 </dev/null); check "/Run as one argument" 0 $?
same "/Run as one argument runs the file" "こんにちは" "$out"
out=$("$qozlet" --console /run missing.qoz 2>&1 </dev/null); check "/run with a missing file" 66 $?
contains "/run with a missing file" "$out" "missing.qozが見つかりません。"
# "/run" needs a file: without one it is a usage error, not a run of a file
# without a name.
out=$("$qozlet" --console /run 2>&1 </dev/null); check "/run without a file" 2 $?
contains "/run without a file" "$out" "no program file given"
lacks "/run without a file: no position" "$out" "行目"

# The plain run time is found by its name in any letter case; without a file
# it asks for one (console mode: a line of stdin).
cp "$qozlet" "$tmp/QOZLET"
out=$("$tmp/QOZLET" --console 2>&1 </dev/null); check "no file, end of input" 0 $?
same "no file, end of input: nothing shown" "" "$out"
out=$(echo | "$tmp/QOZLET" --console 2>&1); check "no file, empty line" 0 $?
same "no file, empty line: nothing shown" "" "$out"
out=$(echo hello.qoz | "$tmp/QOZLET" --console 2>&1); check "no file, a name typed" 0 $?
same "no file, a name typed: runs it" "こんにちは" "$out"

# Under another name the executable is a packed program; /run still works.
cp "$qozlet" "$tmp/other"
out=$("$tmp/other" --console /run hello.qoz 2>&1 </dev/null); check "/run under another name" 0 $?
same "/run under another name runs the file" "こんにちは" "$out"
out=$("$tmp/other" --console 2>&1 </dev/null); check "no container" 1 $?
contains "no container" "$out" "プログラムが添付されていません"

# --- Packed programs -----------------------------------------------------

printf '「packed」を表示\r\nぴよ\r\n' > app.qoz
printf 'attached data\n' > data.txt
mkdir sub
printf 'second\n' > sub/more.dat
out=$("$pack" --runtime "$qozlet" -o "$tmp/app" app.qoz data.txt sub/more.dat 2>&1); check "pack" 0 $?
contains "pack warns about strip" "$out" "strip"
[ -x "$tmp/app" ] && passed=$((passed + 1)) || fail "pack: the result cannot be run"
out=$("$tmp/app" --console 2>&1 </dev/null); check "packed program runs" 1 $?
contains "packed program shows" "$out" "packed"
contains "packed program: messages" "$out" "ぴよ"
lacks "packed program: no position suffix" "$out" "行目"
same "packed program: its private folder is gone" "" "$(ls -A "$TMPDIR")"

out=$("$pack" --runtime "$tmp/app" -o "$tmp/again" app.qoz 2>&1); check "packing a packed run time" 1 $?
contains "packing a packed run time" "$out" "itself a packed program"
[ -e "$tmp/again" ] && fail "packing a packed run time wrote a file" || passed=$((passed + 1))

printf '「a」を表示\r\n「ｱ」を表示\r\n' > katakana.qoz
out=$("$pack" --runtime "$qozlet" -o "$tmp/k" katakana.qoz 2>&1); check "half-width katakana" 1 $?
contains "half-width katakana: character and line" "$out" "katakana.qoz:2: cannot pack the character \"ｱ\""
printf '「a」を表示\r\n\r\n「😀」を表示\r\n' > emoji.qoz
out=$("$pack" --runtime "$qozlet" -o "$tmp/e" emoji.qoz 2>&1); check "emoji" 1 $?
contains "emoji: character and line" "$out" "emoji.qoz:3: cannot pack the character \"😀\""
[ -e "$tmp/k" ] || [ -e "$tmp/e" ] && fail "a refused program was written" || passed=$((passed + 1))
out=$("$pack" --runtime "$qozlet" -o "$tmp/qozlet" app.qoz 2>&1); check "output named qozlet" 1 $?
# A name that extraction would change is refused when packing.
printf 'x' > 'sub\x.dat'
out=$("$pack" --runtime "$qozlet" -o "$tmp/b" app.qoz 'sub\x.dat' 2>&1); check "attached name with a backslash" 1 $?
contains "attached name with a backslash" "$out" "name cannot be kept"
[ -e "$tmp/b" ] && fail "a refused attachment was packed" || passed=$((passed + 1))

out=$("$pack" --help 2>&1); check "qozlet-pack --help" 0 $?
contains "qozlet-pack --help" "$out" "--scramble"

# --- Scrambled program files ---------------------------------------------

printf '手順は　挨拶\r\n　　「こんにちは、世界」を表示\r\n終わり\r\nもし　1＝1　なら　挨拶\r\n\t「ﾊﾝｶｸ」と「から」を表示\r\n' > round.qoz
out=$("$pack" --scramble round.qoz -o round.qzx 2>&1); check "scramble" 0 $?
if grep -q "こんにちは" round.qzx || iconv -f UTF-8 -t CP932 round.qoz | cmp -s - round.qzx; then
  fail "the scrambled file is readable"; else passed=$((passed + 1)); fi
[ $(($(wc -c < round.qzx) % 4)) -eq 0 ] && passed=$((passed + 1)) || fail "scrambled size is no multiple of 4"
out=$("$pack" --unscramble round.qzx -o back.qoz 2>&1); check "unscramble" 0 $?
cmp -s round.qoz back.qoz && passed=$((passed + 1)) || fail "the round trip changed the text"
[ -e round.qzx ] && passed=$((passed + 1)) || fail "unscrambling consumed the file"
# The run time runs a scrambled file as its program, and leaves the file.
out=$("$qozlet" --console round.qzx 2>&1 </dev/null); check "run a scrambled file" 0 $?
plain=$("$qozlet" --console round.qoz 2>&1 </dev/null)
contains "run a scrambled file" "$out" "こんにちは、世界"
[ "$out" = "$plain" ] && passed=$((passed + 1)) || fail "scrambled run printed '$out', the plain file '$plain'"
[ -e round.qzx ] && passed=$((passed + 1)) || fail "running consumed the scrambled file"

finish
