#!/bin/sh
# Makes the Debian package from this build, looks inside it, runs the
# unpacked run time on an example, and checks the desktop entry, the MIME
# type and the manual pages. Nothing is installed into the machine's system.
set -u
build=$1
source=$2
failures=0
passed=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { passed=$((passed + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
  XDG_CACHE_HOME="$tmp/cache" XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The package.
(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] && ok || { fail "no package made"; echo "$failures failed"; exit 1; }
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/qozlet ./usr/bin/qozlet-pack ./usr/share/applications/qozlet.desktop \
    ./usr/share/mime/packages/qozlet.xml ./usr/share/icons/hicolor/scalable/apps/qozlet.svg \
    ./usr/share/icons/hicolor/48x48/apps/qozlet.png ./usr/share/man/man1/qozlet.1 \
    ./usr/share/man/man1/qozlet-pack.1 ./usr/share/doc/qozlet/examples/hello.qoz \
    ./usr/include/qozlet/plugin.h ./usr/include/qozlet/control_plugin.h ./usr/share/doc/qozlet/examples/plugins/counter.c; do
  case "$contents" in *" $path"*) ok ;; *) fail "package lacks $path" ;; esac
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6widgets6 libarchive13 libcurl4 libmecab2 libqt6multimedia6 libtag1v5 \
    libcanberra0 libcdio19 gstreamer1.0-plugins-good qt6-translations-l10n libqt6printsupport6; do
  case "$depends" in *"$library"*) ok ;; *) fail "Depends lacks $library: $depends" ;; esac
done

# The unpacked run time runs an example.
dpkg-deb -x "$deb" "$tmp/root"
out=$("$tmp/root/usr/bin/qozlet" --console "$tmp/root/usr/share/doc/qozlet/examples/hello.qoz" 2>&1 </dev/null)
status=$?
[ $status -eq 0 ] && ok || fail "unpacked qozlet exited with $status: $out"
[ -n "$out" ] && ok || fail "unpacked qozlet printed nothing"

# The desktop entry and the MIME type.
desktop-file-validate "$tmp/root/usr/share/applications/qozlet.desktop" && ok || fail "desktop entry does not validate"
mkdir -p "$XDG_DATA_HOME/mime/packages"
cp "$tmp/root/usr/share/mime/packages/qozlet.xml" "$XDG_DATA_HOME/mime/packages/"
update-mime-database "$XDG_DATA_HOME/mime" >/dev/null 2>&1 || fail "update-mime-database"
printf '「こんにちは」を表示\r\n' > "$tmp/program.qoz"
printf '\177ELF\002\001' > "$tmp/scrambled.qzx"
export XDG_DATA_DIRS="$XDG_DATA_HOME:/usr/share"
type=$(xdg-mime query filetype "$tmp/program.qoz" 2>&1)
[ "$type" = "text/x-qozlet" ] && ok || fail "a .qoz file is $type"
type=$(xdg-mime query filetype "$tmp/scrambled.qzx" 2>&1)
[ "$type" = "application/x-qozlet-scrambled" ] && ok || fail "a .qzx file is $type"

# The manual pages render without warnings and name every option of --help.
for page in qozlet qozlet-pack; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source/packaging/man/$page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] && ok || fail "$page.1: $warnings"
done
help=$("$tmp/root/usr/bin/qozlet" --help 2>&1)
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$source/packaging/man/qozlet.1" 2>/dev/null)
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z-]*' | sort -u); do
  case "$page" in *"$option"*) ok ;; *) fail "qozlet.1 lacks $option" ;; esac
done
help=$("$tmp/root/usr/bin/qozlet-pack" --help 2>&1)
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$source/packaging/man/qozlet-pack.1" 2>/dev/null)
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z-]*' | sort -u); do
  case "$page" in *"$option"*) ok ;; *) fail "qozlet-pack.1 lacks $option" ;; esac
done

echo "$passed checks passed, $failures failed"
[ $failures -eq 0 ]
