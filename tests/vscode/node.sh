#!/bin/sh
# Runs one of the editor extension's Node.js tests; fails with a hint when
# Node.js is missing.
command -v node >/dev/null 2>&1 || { echo "FAIL: Node.js is missing: run tools/install-deps" >&2; exit 1; }
exec node "$@"
