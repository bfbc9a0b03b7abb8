#!/bin/sh
# Run as the administrator, a browser is refused with the reason and the way
# to allow it (the web engine would end the whole process instead), and the
# program goes on; with QTWEBENGINE_DISABLE_SANDBOX set by the user it is
# made. Skipped (77) for any other user.
# Run as: browser_sandbox_test.sh QOZLET
set -u
qozlet=$1
[ "$(id -u)" -eq 0 ] || { echo "not the administrator: nothing to check"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind in CONFIG DATA CACHE STATE; do export "XDG_${kind}_HOME=$work/$kind"; mkdir -p "$work/$kind"; done
export XDG_RUNTIME_DIR="$work/RUNTIME"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'ブラウザ1を作れ\n「続き」を表示\n' > "$work/browser.qoz"
failures=0

out=$(unset QTWEBENGINE_DISABLE_SANDBOX; QTWEBENGINE_CHROMIUM_FLAGS= timeout 60 "$qozlet" --console "$work/browser.qoz" 2>&1)
status=$?
[ $status -eq 1 ] || { echo "FAIL: refused browser: exit status $status"; failures=1; }
case "$out" in
*QTWEBENGINE_DISABLE_SANDBOX=1*エラー番号999*続き) ;;
*) echo "FAIL: refused browser: output:"; echo "$out"; failures=1 ;;
esac

out=$(QTWEBENGINE_DISABLE_SANDBOX=1 ASAN_OPTIONS=new_delete_type_mismatch=0 timeout 60 "$qozlet" --console "$work/browser.qoz" 2>&1)
status=$?
[ $status -eq 0 ] && [ "$out" = "続き" ] || { echo "FAIL: allowed browser: exit status $status, output:"; echo "$out"; failures=1; }
exit $failures
