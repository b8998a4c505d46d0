# Shared pieces of the shell tests, sourced by them.

# need TOOL...: skips the test (status 77) unless every tool is there.
need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
    done
}

# retry N COMMAND...: runs the command until it succeeds, at most N times
# a tenth of a second apart.
retry() {
    tries=$1
    shift
    while ! "$@" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# tmux_test NAME: a scratch folder $tmp and a private tmux server, both gone
# at exit; tm runs a tmux command on that server, fail ends the test with
# the pane "run" shown.
tmux_test() {
    tmp=$(mktemp -d)
    server="$1-$$"
    trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
}
tm() { timeout 10 tmux -L "$server" -f /dev/null "$@"; }
fail() {
    echo "FAIL: $*"
    echo "--- pane:"
    tm capture-pane -p -t run 2>/dev/null | sed '/^$/d' | cut -c 1-120 | head -n 40
    exit 1
}

# xvfb_start: a private Xvfb server for this test in $xvfb (the caller's
# cleanup kills it), its display in DISPLAY; skips the test when it does
# not start. Needs $tmp.
xvfb_start() {
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb=$!
    retry 100 test -s "$tmp/display" || { echo "skipped: Xvfb did not start"; exit 77; }
    DISPLAY=:$(cat "$tmp/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
}
