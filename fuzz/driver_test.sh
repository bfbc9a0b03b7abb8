#!/bin/sh
# The fuzz driver on the harness-check target: every kind of failure ends the
# run with a status other than 0 and leaves the input that caused it where
# the driver says, and a saved input replays the failure.
set -u
fuzz=$1
sanitized=${2:-0}  # 1 when built with the sanitizers
failures=0
passed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Runs a command with its output merged; the shell that reports a death by a
# signal ("Aborted") writes into that output too.
quiet() { sh -c '"$@"; exit $?' quiet "$@" 2>&1; }

# kind input expected-message
finding() {
  corpus="$tmp/corpus-$1"
  out="$tmp/out-$1"
  mkdir -p "$corpus"
  printf '%s' "$2" >"$corpus/seed"
  log=$(quiet "$fuzz" harness-check --corpus "$corpus" --out "$out" --seconds 5 --timeout-ms 500)
  status=$?
  [ "$status" -ne 0 ] || fail "$1: exit status 0"
  case "$log" in *"$3"*) ;; *) fail "$1: output lacks '$3'" ;; esac
  saved=$(printf '%s\n' "$log" | sed -n 's/.*the input is saved at //p' | head -n 1)
  if [ -z "$saved" ] || [ ! -f "$saved" ]; then
    fail "$1: no saved input named in the output:"; printf '%s\n' "$log"; return
  fi
  [ "$(cat "$saved")" = "$2" ] || fail "$1: the saved input is '$(cat "$saved")'"
  [ "$(cat "$out/harness-check.current")" = "$2" ] || fail "$1: the current input is not '$2'"
  replay=$(quiet "$fuzz" harness-check --replay "$saved" --timeout-ms 500) && fail "$1: the replay passed: $replay"
  passed=$((passed + 1))
}

finding crash crash "qoz_fuzz: crash"
finding overflow overflow "qoz_fuzz: crash"
finding hang hang "ran longer than the time limit"
finding hang-allocating hang-allocating "ran longer than the time limit"
finding property property "property broken: the harness check's property"
finding throw throw "qoz_fuzz: crash"
# Undefined behaviour is only seen by the sanitizer.
[ "$sanitized" = 1 ] && finding undefined undefined "signed integer overflow"

# Nothing wrong: status 0, a summary, no current input left behind.
mkdir -p "$tmp/corpus-fine"
printf 'fine' >"$tmp/corpus-fine/seed"
log=$("$fuzz" harness-check --corpus "$tmp/corpus-fine" --out "$tmp/out-fine" --runs 500 2>&1)
status=$?; [ $status -eq 0 ] || fail "fine: exit status $status"
case "$log" in *"no finding"*) passed=$((passed + 1)) ;; *) fail "fine: output lacks 'no finding': $log" ;; esac
[ ! -e "$tmp/out-fine/harness-check.current" ] || fail "fine: the current input was left behind"
"$fuzz" harness-check --replay "$tmp/corpus-fine" >/dev/null 2>&1 || fail "fine: the replay failed"

# A wrong command line.
"$fuzz" no-such-target >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown target is no usage error"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
