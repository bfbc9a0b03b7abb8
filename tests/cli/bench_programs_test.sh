#!/bin/sh
# The benchmark programs, run once at small sizes: their output must be right.
# Nothing is timed here.
set -u
qozlet=$1
programs=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0
failures=0

check() { # name size expected
  sed "s/@N@/$2/g; s|@IN@|$tmp/picture.png|g; s|@OUT@|$tmp/out.bmp|g" "$programs/$1.qoz" > "$tmp/$1.qoz"
  out=$("$qozlet" --console "$tmp/$1.qoz" 2>&1 </dev/null)
  if [ "$out" = "$3" ]; then passed=$((passed + 1)); else
    echo "FAIL: $1 with $2: got '$out', expected '$3'"; failures=$((failures + 1)); fi
}

check empty 0 ""
check loop 1000 500500
check strings 1000 1000
check fib 15 610
check list 1000 500500
check table 1000 1501500
check dict 1000 500500
check csv 1000 500500,500500
check strfunc 1000 18786
check turtle 1000 203.055,95.20259
check listview 1000 500500
check listview_list 1000 499500,1001
check listbox 1000 500500,1000
check grid 1000 500500,102
# The pictures' workloads read the picture picture.qoz draws.
sed "s|@OUT@|$tmp/picture.png|g" "$programs/picture.qoz" > "$tmp/picture.qoz"
"$qozlet" --console "$tmp/picture.qoz" </dev/null
check effect 3 '&hE3001C,&hB76EB7'
check image_copy 1 '&hE3001C,&hFFFFFF'

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
