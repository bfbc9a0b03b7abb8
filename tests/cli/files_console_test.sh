#!/bin/sh
# Files and settings in console runs: two runs writing one setting file and
# one registry key at once, a large file read as bytes under a memory limit,
# a damaged picture. Every per-user folder is a temporary one.
set -u
qozlet=$1
sanitized=${2:-0}
. "$(dirname "$0")/checks.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR; do
  mkdir -p "$tmp/$name"
  chmod 700 "$tmp/$name"
  export "$name=$tmp/$name"
done

# Two runs write 300 keys each, of one setting file and of one registry key,
# at the same time: each reads, changes and writes back under a lock, so
# neither loses the other's keys.
for side in a b; do
  cat > "$tmp/$side.qoz" <<PROGRAM
設定ファイル＝「$tmp/shared.ini」
Iに1から300まで繰り返す
　「値」を設定ファイルの節の「$side［I］」に設定
　「値」をレジストリの「HKEY_CURRENT_USER\\Software\\同時\\$side［I］」に設定
繰り返し終わり
「$side済み」を表示
PROGRAM
done
timeout 300 "$qozlet" --console "$tmp/a.qoz" >"$tmp/a.out" 2>&1 </dev/null &
first=$!
timeout 300 "$qozlet" --console "$tmp/b.qoz" >"$tmp/b.out" 2>&1 </dev/null
check "second writer" 0 $?
wait $first
check "first writer" 0 $?
same "first writer's output" "a済み" "$(cat "$tmp/a.out")"
same "second writer's output" "b済み" "$(cat "$tmp/b.out")"
same "setting file keys" 600 "$(LC_ALL=C grep -c '^[ab][0-9]*=' "$tmp/shared.ini")"
same "setting file lines" 601 "$(wc -l < "$tmp/shared.ini" | tr -d ' ')"
values="$XDG_CONFIG_HOME/qozlet/registry/HKEY_CURRENT_USER/Software/同時/%values.json"
same "registry values" 600 "$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))))' "$values")"
left=$(ls -A "$tmp" | grep -c '\.lock$')
same "locks left" 0 "$left"

# A file read as a list of byte values costs the list's own memory: 16 MB
# become about 60 M characters of text (120 MB), well inside an address
# space of 800 MB, where a string for every byte took more than a gigabyte.
if [ "$sanitized" != 1 ]; then
  head -c 16777216 /dev/urandom > "$tmp/large.bin"
  printf 'A＝開け（「large.bin」,「バイナリ」）\r\n文字数（A）を表示\r\n' > "$tmp/large.qoz"
  out=$( (ulimit -v 800000; cd "$tmp" && timeout 120 "$qozlet" --console large.qoz 2>&1 </dev/null))
  check "byte list of a large file" 0 $?
  case "$out" in *[!0-9]* | "") out=0 ;; esac
  [ "$out" -gt 50000000 ] && passed=$((passed + 1)) || { echo "FAIL: byte list of a large file: $out characters"; failures=$((failures + 1)); }
fi

# libpng's complaint about a damaged picture stays out of a console run's
# output: the run reports the picture it could not read itself.
printf '\211PNG\r\n\032\n\000\000\000\015IHDR\000\000\000\020\000\000\000\020\010\006\000\000\000\000\000\000\000junk' > "$tmp/damaged.png"
printf 'ピクチャー1を作れ\r\nピクチャー1の絵＝「damaged.png」\r\n「後」を表示\r\n' > "$tmp/picture.qoz"
out=$(cd "$tmp" && timeout 60 "$qozlet" --console picture.qoz 2>&1 </dev/null)
lacks "damaged picture" "$out" "libpng"
contains "damaged picture" "$out" "後"

finish
