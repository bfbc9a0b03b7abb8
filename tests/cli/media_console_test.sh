#!/bin/sh
# A console run that plays every kind of medium on a machine without a
# sound card: its output is the program's own, with nothing of GStreamer,
# ALSA, PulseAudio or FluidSynth in it.
set -u
qozlet=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1

# A MIDI file: one track at 120 a minute, note 60 for a beat (500 ms).
printf 'MThd\000\000\000\006\000\000\000\001\001\340' > song.mid
printf 'MTrk\000\000\000\025\000\377\003\004Song\000\220\074\144\203\140\200\074\000\000\377\057\000' >> song.mid
# A wave file: 0.1 s of 8 kHz mono silence.
printf 'RIFF\104\003\000\000WAVEfmt \020\000\000\000\001\000\001\000\100\037\000\000\100\037\000\000\001\000\010\000data\040\003\000\000' > beep.wav
head -c 800 /dev/zero | tr '\000' '\200' >> beep.wav
video_lines=''
if command -v gst-launch-1.0 >/dev/null 2>&1; then
  gst-launch-1.0 -q videotestsrc num-buffers=15 ! video/x-raw,width=64,height=48,framerate=15/1 ! theoraenc ! oggmux ! filesink location=clip.ogv
  video_lines='ピクチャー1を作れ\r\n「clip.ogv」をピクチャー1で再生\r\nビデオの長さを表示\r\nピクチャー1の幅を表示\r\n'
fi
mp3_lines=''
if command -v lame >/dev/null 2>&1; then
  lame --quiet -b 32 beep.wav tone.mp3
  mp3_lines='「tone.mp3」を再生\r\nＭＰ３の状態を表示\r\n停止\r\n'
fi

printf "「song.mid」を再生\r\nＭＩＤＩのタイトルを表示\r\nＭＩＤＩの長さを表示\r\n${mp3_lines}「beep.wav」を再生\r\n「beep.wav」をリピート再生\r\n「SystemAsterisk_win」を再生\r\n${video_lines}停止\r\n「ド レ」を演奏\r\n「終」を表示\r\n" > media.qoz
expected='Song
5'
[ -n "$mp3_lines" ] && expected="$expected
再生中"
[ -n "$video_lines" ] && expected="$expected
1
64"
expected="$expected
終"

out=$(env -u GST_DEBUG -u QT_MEDIA_BACKEND -u QOZLET_DEBUG "$qozlet" --console media.qoz 2>&1 </dev/null)
status=$?
if [ $status -ne 0 ] || [ "$out" != "$expected" ]; then
  echo "FAIL: exit status $status, output:"
  echo "$out"
  echo "expected:"
  echo "$expected"
  exit 1
fi
echo "media console run: clean"
