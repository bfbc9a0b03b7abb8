#!/bin/sh
# An input script in window mode, on a real X server (Xvfb): it acts while
# the program waits on a window shown modally, its click runs the button's
# procedure there, a grab writes a picture of the shown window, and the
# user's close ends the modal wait so that the program goes on to 待機 (the
# main window, opened by its label, is still open), where the script's last
# line runs before the run ends.
# Run as: xvfb-run -a inject_window_mode_test.sh QOZLET
set -u
qozlet=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind in CONFIG DATA CACHE STATE; do export "XDG_${kind}_HOME=$work/$kind"; mkdir -p "$work/$kind"; done
export XDG_RUNTIME_DIR="$work/RUNTIME"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
cat > "$work/modal.qoz" <<'PROGRAM'
ラベル1を作れ
ウィンドウ2を作れ
ボタン1を作れ
ウィンドウ2をモーダルで表示
A＝「モーダルの後」
待機
手順は　ウィンドウ2のボタン1をクリック
　B＝「押された」
終わり
PROGRAM
cat > "$work/script.txt" <<'SCRIPT'
click ウィンドウ2のボタン1
print B
grab ウィンドウ2 shots/window.png
close ウィンドウ2
print A
SCRIPT
out=$(timeout 60 "$qozlet" --inject="$work/script.txt" "$work/modal.qoz" 2>&1)
status=$?
failures=0
[ $status -eq 0 ] || { echo "FAIL: exit status $status"; failures=1; }
expected=$(printf '押された\nモーダルの後')
[ "$out" = "$expected" ] || { echo "FAIL: output:"; echo "$out"; failures=1; }
# A PNG file begins with its signature.
head -c 4 "$work/shots/window.png" 2>/dev/null | grep -q PNG || { echo "FAIL: no picture of the window"; failures=1; }
[ $failures -eq 0 ] && echo "window mode input script: passed"
exit $failures
