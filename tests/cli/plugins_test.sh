#!/bin/bash
# Library plug-ins as a program uses them, through `qozlet --console`: the
# example plug-in's properties, functions and commands and what it leaves
# to the run time; the libraries that are refused and why.
# Run as: plugins_test.sh QOZLET COUNTER_SO OTHER_VERSION_SO NO_ENTRY_SO DIAL_SO
set -u
qozlet=$1 counter=$2 other_version=$3 no_entry=$4 dial=$5
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
for kind in CONFIG DATA CACHE STATE; do export "XDG_${kind}_HOME=$work/$kind"; mkdir -p "$work/$kind"; done
export XDG_RUNTIME_DIR="$work/RUNTIME"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0

# check NAME FOLDER PROGRAM EXPECTED: the program (lines joined by \n) runs
# from FOLDER; its standard output and error together must be EXPECTED.
check() {
  local name=$1 folder=$2 program=$3 expected=$4
  mkdir -p "$folder"
  printf '%b\n' "$program" > "$folder/program.qoz"
  local out
  out=$(cd "$work" && timeout 60 "$qozlet" --console "$folder/program.qoz" 2>&1)
  if [ "$out" != "$(printf '%b' "$expected")" ]; then
    echo "FAIL: $name"
    echo "--- expected"; printf '%b\n' "$expected"
    echo "--- got"; echo "$out"
    failures=1
  fi
}

app=$work/app
mkdir -p "$app/plugins" "$app/lib"
cp "$counter" "$app/plugins/Counter.so"
cp "$counter" "$app/lib/counter.so"
cp "$dial" "$app/plugins/dial.so"
chmod 755 "$app/plugins" "$app/lib"

# Properties, functions (their parameters evaluated by the run time on the
# plug-in's request), commands (after a の, or the object alone before を),
# the name it was told, a statement it runs, その, the object test.
check "the example's routes" "$app" '「Counter.Counter」を「数取り」として利用
数取りの刻みは、5
数取りの数える
数取りを数える
数取りの値を表示
Ａ＝10
数取りの足す（1,2,Ａ）を表示
数取りの知らせる
数取りの名前を表示
その刻みは、1
数取りの数える
その値を表示
Ｘ＝「数取り」
もし　Ｘが "オブジェクト"　なら　「数取りはオブジェクト」を表示
Ｘ＝「部品」
もし　Ｘが "オブジェクト"　なら　「部品はオブジェクト」を表示' '10\n13\n値は10\n数取り\n11\n数取りはオブジェクト'

# What the plug-in leaves to the run time: an unknown property is reported
# as the object's, an unknown one read is empty; an unknown command is the
# run time's command of that name (消す, which wants an object).
check "left to the run time" "$app" '「Counter.Counter」を「数取り」として利用
数取りの色は、赤
「x」を数取りの重さに足して表示
数取りの消す' '「数取り」に「色」と言う設定項目は、ありません。\n［program.qoz 2行目 エラー番号102］\nx\nオブジェクトを指定してください。\n［program.qoz 4行目 エラー番号105］'

# A class in a file the program names, relative to its folder; the same
# object is found again by its name in either width; a name that begins
# with そ is a name, not その.
check "a class from a named file" "$app" '「Counter」を「カウンタ」として「lib/counter.so」から利用
カウンタの数える
ｶｳﾝﾀの数える
カウンタの値を表示
「Counter」を「そろばん」として「lib/counter.so」から利用
そろばんの数える
そろばんの値を表示' '2\n1'

# 拡張オブジェクト holds the plug-in its プログラム names.
check "an extension object holder" "$app" '拡張オブジェクト1を作れ
拡張オブジェクト1のプログラムは、「Counter.Counter」
拡張オブジェクト1の値は、41
拡張オブジェクト1の数える
拡張オブジェクト1の値を表示
拡張オブジェクト1の名前を表示' '42\n拡張オブジェクト1'

# A control plug-in placed with 作れ draws in a picture box of its own: what
# it leaves to the run time (幅, 横) is that box's; 拡張オブジェクト holds a
# control by its コントロール; a library plug-in is no control.
check "a control plug-in" "$app" '「Dial」を「ダイヤル」として「plugins/dial.so」から利用
ダイヤル1を作れ
ダイヤル1の値は、30
「15」をダイヤル1の回す
ダイヤル1の値を表示
ダイヤル1の割合（50）を表示
ダイヤル1の幅は、120
ダイヤル1の横は、7
ダイヤル1の幅＆「,」＆ダイヤル1の横を表示
ダイヤル1の重さは、1
拡張オブジェクト2を作れ
拡張オブジェクト2のコントロールは、「Dial@plugins/dial.so」
拡張オブジェクト2の値は、5
拡張オブジェクト2の値を表示
「Counter.Counter」を「数取り」として利用
数取り1を作れ
数取り1の値を表示' '45\n50\n120,7\n「ダイヤル1」に「重さ」と言う設定項目は、ありません。\n［program.qoz 10行目 エラー番号102］\n5\nこのプラグインは、コントロールタイプではありません。\nオブジェクトを作成できません。\n［program.qoz 16行目 エラー番号608］\n数取り1の値'

# Each failure says why, once for the statement, and no object is left
# behind: the next use tries again and says it again. The command then is
# no command the run time knows either.
check "no such library" "$app" '「Nothing.Counter」を「無」として利用
無の数える
無の数える' 'プラグイン「Nothing」が見つかりません。\n［program.qoz 2行目 エラー番号606］\n知らない命令です。\n命令が正しいか確認してください。\n無の数える\n［program.qoz 2行目 エラー番号1］\nプラグイン「Nothing」が見つかりません。\n［program.qoz 3行目 エラー番号606］\n知らない命令です。\n命令が正しいか確認してください。\n無の数える\n［program.qoz 3行目 エラー番号1］'
check "no such class" "$app" '「Counter.Clock」を「時計」として利用
時計の数える' 'プラグインが利用できません。\nプログラム名([プロジェクト名].[クラス名])が正しいか確認してください。\nCounter.Clock\n［program.qoz 2行目 エラー番号603］\n知らない命令です。\n命令が正しいか確認してください。\n時計の数える\n［program.qoz 2行目 エラー番号1］'
cp "$no_entry" "$app/plugins/NoEntry.so"
cp "$other_version" "$app/plugins/Later.so"
check "no entry point" "$app" '「NoEntry.Counter」を「部品」として利用
部品の数える' '指定したクラス「NoEntry.Counter」は、Qozitaプラグインではありません。\n［program.qoz 2行目 エラー番号607］\n知らない命令です。\n命令が正しいか確認してください。\n部品の数える\n［program.qoz 2行目 エラー番号1］'
check "another version" "$app" '「Later.Counter」を「部品」として利用
部品の数える' '指定したクラス「Later.Counter」は、Qozitaプラグインではありません。\n［program.qoz 2行目 エラー番号607］\n知らない命令です。\n命令が正しいか確認してください。\n部品の数える\n［program.qoz 2行目 エラー番号1］'
check "the run time's absent extension objects" "$app" 'メールの件名を表示' 'プラグイン「QozExtra」が見つかりません。\n［program.qoz 1行目 エラー番号606］\nメールの件名'

# Where other users may write, nothing is loaded: a world-writable plug-in
# folder, a world-writable library.
shared=$work/shared
mkdir -p "$shared/plugins"
cp "$counter" "$shared/plugins/Counter.so"
chmod 777 "$shared/plugins"
check "a folder others may write" "$shared" '「Counter.Counter」を「数取り」として利用
数取りの数える' "プラグイン「$shared/plugins/Counter.so」は、ほかの利用者が書き換えられる場所にあるため、読み込みません。\n［program.qoz 2行目 エラー番号606］\n知らない命令です。\n命令が正しいか確認してください。\n数取りの数える\n［program.qoz 2行目 エラー番号1］"
chmod 755 "$shared/plugins"
chmod 666 "$shared/plugins/Counter.so"
check "a library others may write" "$shared" '「Counter.Counter」を「数取り」として利用
数取りの数える' "プラグイン「$shared/plugins/Counter.so」は、ほかの利用者が書き換えられる場所にあるため、読み込みません。\n［program.qoz 2行目 エラー番号606］\n知らない命令です。\n命令が正しいか確認してください。\n数取りの数える\n［program.qoz 2行目 エラー番号1］"

# The current folder is never searched, nor is a library named with a path
# from it: only the program's folder and the plug-in folders count.
cwd_only=$work/cwd
mkdir -p "$cwd_only/plugins"
cp "$counter" "$work/plugins/Counter.so" 2>/dev/null || { mkdir -p "$work/plugins"; cp "$counter" "$work/plugins/Counter.so"; }
check "not from the current folder" "$cwd_only" '「Counter.Counter」を「数取り」として利用
数取りの数える' 'プラグイン「Counter」が見つかりません。\n［program.qoz 2行目 エラー番号606］\n知らない命令です。\n命令が正しいか確認してください。\n数取りの数える\n［program.qoz 2行目 エラー番号1］'
rm -rf "$work/plugins"

# The user's plug-in folder.
mkdir -p "$XDG_DATA_HOME/qozlet/plugins"
cp "$counter" "$XDG_DATA_HOME/qozlet/plugins/libCounter.so"
check "the user's plug-in folder" "$cwd_only" '「Counter.Counter」を「数取り」として利用
数取りの数える
数取りの値を表示' '1'

exit $failures
