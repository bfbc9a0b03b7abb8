#!/bin/bash
# Scripts of a host's calls run through `qozlet --host-test`: each .hosttest
# file holds the calls after "--- input" and the expected standard output
# after "--- output". Standard error (the error routine's messages) is not
# compared.
qozlet=$1
dir=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state
export XDG_RUNTIME_DIR=$home/runtime HOME=$home
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
failed=0
for script in "$dir"/*.hosttest; do
    name=$(basename "$script" .hosttest)
    input=$(awk '/^--- input$/{on=1;next} /^--- output$/{on=0} on' "$script")
    expected=$(awk '/^--- output$/{on=1;next} on' "$script")
    actual=$(cd "$dir" && printf '%s\n' "$input" | "$qozlet" --host-test 2>/dev/null)
    if [ "$actual" != "$expected" ]; then
        echo "FAIL $name"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
        failed=1
    else
        echo "ok   $name"
    fi
done
exit $failed
