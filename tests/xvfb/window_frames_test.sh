#!/bin/sh
# What the window manager is told about a program's windows, read back from
# a real X server (Xvfb) with xprop: always-on-top, a window without a frame,
# a fixed window's size and missing maximise button, a window whose
# always-on-top was taken back, and the icon every window carries. Run as: xvfb-run -a window_frames_test.sh QOZLET
set -u
qozlet=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
for kind in CONFIG DATA CACHE STATE RUNTIME; do export "XDG_${kind}_HOME=$work/$kind"; mkdir -p "$work/$kind"; done
export XDG_RUNTIME_DIR="$work/RUNTIME"
chmod 700 "$XDG_RUNTIME_DIR"
cat > "$work/windows.qoz" <<'PROGRAM'
ウィンドウ2を作れ
ウィンドウ2の名前＝「TopWindow」
ウィンドウ2の最前面＝1
縁無しウィンドウ3を作れ
縁無しウィンドウ3の名前＝「FramelessWindow」
固定ウィンドウ4を作れ
固定ウィンドウ4の名前＝「FixedWindow」
ウィンドウ5を作れ
ウィンドウ5の名前＝「ChangedWindow」
ウィンドウ5の最前面＝1
ウィンドウ5の最前面＝0
ウィンドウ5の名前＝「ReadyWindow」
待機
PROGRAM
"$qozlet" "$work/windows.qoz" >"$work/out" 2>&1 &
pid=$!
i=0
until xprop -name ReadyWindow WM_NAME >/dev/null 2>&1; do
  i=$((i + 1))
  if [ $i -gt 100 ]; then echo "the program's windows never appeared"; cat "$work/out"; exit 1; fi
  sleep 0.1
done
status=0
expect() {  # window, property, pattern, what it means
  if ! xprop -name "$1" "$2" | grep -q -- "$3"; then
    echo "FAIL: $1: $4"; xprop -name "$1" "$2"; status=1
  fi
}
refuse() {
  if xprop -name "$1" "$2" | grep -q -- "$3"; then
    echo "FAIL: $1: $4"; xprop -name "$1" "$2"; status=1
  fi
}
expect TopWindow _NET_WM_STATE _NET_WM_STATE_ABOVE "always on top"
refuse ReadyWindow _NET_WM_STATE _NET_WM_STATE_ABOVE "no longer on top"
# Motif hints: flags, functions, decorations. Decorations 0: no frame at all.
expect FramelessWindow _MOTIF_WM_HINTS "= 0x2, 0x1, 0x0," "no frame"
# A fixed window: its size is its minimum and maximum; no maximise (0x40) decoration.
expect FixedWindow WM_NORMAL_HINTS "program specified maximum size: 312 by 213" "fixed size"
expect FixedWindow _MOTIF_WM_HINTS "= 0x3, 0x2e, 0x3e," "no maximise button"
expect TopWindow _MOTIF_WM_HINTS "= 0x3, 0x3e, 0x7e," "every button"
# Every window carries the run time's icon.
expect FixedWindow _NET_WM_ICON "Icon (16 x 16)" "the run time's icon"
[ $status -eq 0 ] && echo "window frames: ok"
exit $status
