#!/bin/sh
# The executable's command line: help, version, wrong options, missing files.
set -u
qozlet=$1
fixtures=$2
failures=0
passed=0

check() { # description expected-status actual-status
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else
    echo "FAIL: $1: exit status $3, expected $2"; failures=$((failures + 1)); fi
}
contains() { # description haystack needle
  case "$2" in *"$3"*) passed=$((passed + 1)) ;; *)
    echo "FAIL: $1: output lacks '$3':"; echo "$2"; failures=$((failures + 1)) ;; esac
}

out=$("$qozlet" --help 2>&1); check "--help" 0 $?
contains "--help" "$out" "--console"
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

# Without a display the run time falls back to console mode by itself.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$qozlet" "$fixtures/hello.qoz" 2>&1 </dev/null)
check "no display" 0 $?
contains "no display" "$out" "こんにちは"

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

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
