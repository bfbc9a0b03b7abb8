#!/bin/bash
# What a program plays reaches a sound server: a PulseAudio server of the
# test's own with one null sink, whose monitor the test records while the
# run time plays each kind of medium in window mode (on an X server of its
# own, started by the caller). Each recording must hold sound, not silence.
set -u
qozlet=$1
tmp=$(mktemp -d)
server=''
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
cd "$tmp" || exit 1
mkdir -m 700 run home config data cache
export XDG_RUNTIME_DIR=$tmp/run HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_CACHE_HOME=$tmp/cache
export PULSE_SERVER=unix:$tmp/run/pulse/native
unset QT_MEDIA_BACKEND QOZLET_MIDI_DEVICE QOZLET_MIDI_LOG
# The video's frames go to the window without OpenGL: on a headless X server
# that is Mesa's software renderer, whose compiler, unloaded at exit, leaves
# allocations the sanitizer run cannot name. What is checked here is sound.
export QT_XCB_GL_INTEGRATION=none

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
  --load="module-native-protocol-unix socket=$tmp/run/pulse/native" \
  --load="module-null-sink sink_name=capture" --log-target=file:"$tmp/pulse.log" &
server=$!
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "FAIL: the sound server did not start"; cat "$tmp/pulse.log"; exit 1; }
pactl set-default-sink capture

# The media: three seconds of 440 Hz as WAV and MP3, a MIDI file of one
# organ note for three seconds, a video of three seconds with a sound track.
python3 - <<'PY'
import math, struct, wave
w = wave.open('tone.wav', 'wb')
w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * 440 * i / 22050))) for i in range(3 * 22050)))
w.close()
def track(events):
    body = b''.join(events) + b'\x00\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(body)) + body
song = b'MThd' + struct.pack('>IHHH', 6, 0, 1, 480) + track([
    b'\x00\xff\x51\x03\x07\xa1\x20',   # 120 a minute
    b'\x00\xc0\x13',                   # church organ: it holds its loudness
    b'\x00\x90\x45\x64',               # A4 on
    b'\x96\x40\x80\x45\x00',           # 2,880 ticks later, off
])
open('note.mid', 'wb').write(song)
PY
lame --quiet -b 32 tone.wav tone.mp3 || { echo "FAIL: lame"; exit 1; }
gst-launch-1.0 -q oggmux name=mux ! filesink location=clip.ogv \
  videotestsrc num-buffers=45 ! video/x-raw,width=64,height=48,framerate=15/1 ! theoraenc ! mux. \
  audiotestsrc num-buffers=65 freq=440 volume=0.5 ! audio/x-raw,rate=22050,channels=1 ! audioconvert ! vorbisenc ! mux. \
  || { echo "FAIL: gst-launch-1.0"; exit 1; }

# Seconds of sound (samples louder than the noise floor) in a recording.
loudness() {
  python3 - "$1" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1])
data = w.readframes(w.getnframes())
samples = struct.unpack('<%dh' % (len(data) // 2), data)
loud = sum(1 for s in samples if abs(s) > 30)
print('%.2f' % (loud / w.getnchannels() / w.getframerate()))
PY
}

# Starts recording the sink into $1. The sink's monitor gives data only
# while something plays, so a recording holds the sound, not the pauses; a
# short latency keeps its tail from being lost when the recorder is stopped.
record() {
  parecord --latency-msec=20 --device=capture.monitor --file-format=wav "$1" &
  recorder=$!
  sleep 0.3
}

failures=0
check() {
  local name=$1 program=$2
  printf '%b\r\n3.5を待て\r\n' "$program" > "$name.qoz"
  record "$name.wav"
  timeout 30 "$qozlet" "$name.qoz" > "$name.out" 2>&1
  local status=$?
  sleep 0.5
  kill -INT $recorder; wait $recorder 2>/dev/null
  local seconds
  seconds=$(loudness "$name.wav")
  echo "$name: exit $status, $seconds s of sound"
  if [ $status -ne 0 ] || ! python3 -c "import sys; sys.exit(0 if float('$seconds') >= 0.3 else 1)"; then
    echo "FAIL: $name"; cat "$name.out"; failures=$((failures + 1))
  fi
}

check wave '「tone.wav」を再生'
check mp3 '「tone.mp3」を再生'
check midi_file '「note.mid」を再生'
check music '「ラ1」を演奏'
check video 'ピクチャー1を作れ\r\n「clip.ogv」をピクチャー1で再生'

# Silence is silence: a program that plays nothing records none.
check_quiet() {
  printf '0.5を待て\r\n' > quiet.qoz
  record quiet.wav
  timeout 30 "$qozlet" quiet.qoz > quiet.out 2>&1
  kill -INT $recorder; wait $recorder 2>/dev/null
  local seconds
  seconds=$(loudness quiet.wav)
  echo "quiet: $seconds s of sound"
  [ "$seconds" = "0.00" ] || { echo "FAIL: a quiet program made sound"; failures=$((failures + 1)); }
}
check_quiet

[ $failures -eq 0 ] || exit 1
echo "every medium reached the sound server"
