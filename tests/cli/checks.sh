# The checks the command-line tests share, sourced by each: every check
# counts as passed or failed, and `finish` reports the counts and fails
# when any check did.
failures=0
passed=0

fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
check() { # description expected-status actual-status
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else fail "$1: exit status $3, expected $2"; fi
}
contains() { # description haystack needle
  case "$2" in *"$3"*) passed=$((passed + 1)) ;; *) fail "$1: output lacks '$3':"; echo "$2" | head -40 ;; esac
}
lacks() { # description haystack needle
  case "$2" in *"$3"*) fail "$1: output has '$3':"; echo "$2" | head -40 ;; *) passed=$((passed + 1)) ;; esac
}
same() { # description expected actual
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else fail "$1: '$3', expected '$2'"; fi
}
finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
