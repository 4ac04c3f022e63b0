# What the installed commands qorrcja-run and qorrcja-pictures share: their
# common options, the one Wine prefix of the user that both run in, and how
# a run ends. Installed as share/qorrcja/tools/pictures/commands.sh; a
# command sets commands_name (its own name), prefix (the install tree) and
# share (PREFIX/share/qorrcja), sources this file and then:
#
#   usage                    says the command's usage (the line of its
#                            opening comment that begins with its name)
#                            and exits with 2
#   commands_arguments "$@"  reads the options and PROGRAM: the command's
#                            own options through command_option (which it
#                            may define, as commands_option does), then the
#                            common ones; sets program (its absolute path)
#                            and commands_taken, the words to shift to reach
#                            PROGRAM's arguments
#   commands_option "$@"     takes one common option off the command line:
#                            true, with commands_shift set to the words it
#                            took, or false when $1 is none of them
#   commands_require PKGS    installs what a run takes, with PKGS besides
#   commands_prepare DRIVER  null or x11: waits for the prefix (one run at a
#                            time), starts a virtual X display (Xvfb) for x11
#                            unless $DISPLAY is set, makes the prefix ready
#                            for the driver, sets the load-error switch, puts
#                            the installed bin/ on the program's path and
#                            sets the traps that end the run on a signal
#   commands_run PROGRAM ARGS...   runs it under Wine, within --timeout;
#                            its status in commands_status
#   commands_end             stops the timer, every Wine process of the
#                            prefix with its wineserver, and the display
#
# The common options:
#   --work DIR          the folder that holds the prefix (DIR/wine/prefix),
#                       instead of $QORRCJA_WINE_HOME, or else
#                       ${XDG_CACHE_HOME:-$HOME/.cache}/qorrcja
#   --timeout SECONDS   stops the program after SECONDS (status 124)
#   --close-after       closes each window once it is drawn (pictured)
#   --without-library   the installed library is not on the program's path
#   --no-load-errors    the per-user value NoLoadErrors set to "1" for the
#                       run; without it the value is absent (reports on)
#
# A signal (TERM, INT, HUP) ends the run at once: the program, Wine's
# processes and the prefix's wineserver are stopped, and the command exits
# with 128 + the signal's number.

commands_work=${QORRCJA_WINE_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/qorrcja}
commands_timeout=""
commands_close_after=""
commands_without_library=""
commands_no_load_errors=""
commands_pid=""
commands_watchdog=""
commands_xvfb=""
commands_status=0
commands_locked=""

commands_option() {
    commands_shift=1
    case "$1" in
    --work) [ $# -ge 2 ] || usage; commands_work=$2; commands_shift=2 ;;
    --timeout)
        [ $# -ge 2 ] || usage
        case "$2" in
        '' | *[!0-9]* | 0) echo "$commands_name: --timeout takes a whole number of seconds above 0, not \"$2\"" >&2; exit 2 ;;
        esac
        commands_timeout=$2
        commands_shift=2
        ;;
    --close-after) commands_close_after=1 ;;
    --without-library) commands_without_library=1 ;;
    --no-load-errors) commands_no_load_errors=1 ;;
    *) return 1 ;;
    esac
}

# The command's usage: the line of its opening comment that shows it.
usage() {
    grep -m 1 "^#   $commands_name " "$0" | sed 's/^# *\(.*\)/usage: \1/' >&2
    exit 2
}

# The command's own options; none unless the command defines it again.
command_option() {
    return 1
}

commands_arguments() {
    commands_taken=0
    while [ $# -gt 0 ]; do
        case "$1" in
        --help | -h) usage ;;
        --) shift; commands_taken=$((commands_taken + 1)); break ;;
        -*)
            command_option "$@" || commands_option "$@" || { echo "$commands_name: unknown option $1" >&2; usage; }
            shift $commands_shift
            commands_taken=$((commands_taken + commands_shift))
            ;;
        *) break ;;
        esac
    done
    [ $# -ge 1 ] || usage
    [ -f "$1" ] || { echo "$commands_name: no program $1" >&2; exit 1; }
    program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    commands_taken=$((commands_taken + 1))
}

commands_require() {
    . "$share/tools/require-packages.sh"
    require_packages python3
    # The fonts the preview renders the languages' dialog fonts with.
    _fonts=$(PYTHONPATH="$share/tools" /usr/bin/python3 -m qorrcja.shared.languages packages)
    require_packages "wine wine32:i386 locales util-linux fonts-wine $_fonts $1"
}

# Wine commands that change the prefix; their output goes to the log.
commands_wine() {
    wine "$@" >>"$wine_log" 2>&1 </dev/null
}

commands_prepare() {
    commands_driver=$1
    mkdir -p "$commands_work"
    qorrcja_build=$commands_work
    qorrcja_prefix=prefix
    qorrcja_winedebug=${WINEDEBUG-}
    qorrcja_root=$share
    qorrcja_python=/usr/bin/python3
    . "$share/tools/lib/wine.sh"
    mkdir -p "$qorrcja_build/wine"
    trap 'commands_signal 1' HUP
    trap 'commands_signal 2' INT
    trap 'commands_signal 15' TERM
    trap 'commands_timed_out' USR1
    trap 'commands_end' EXIT
    # One run at a time in the prefix, since a run ends by stopping all of
    # its processes. The lock belongs to the open file, which flock shares
    # with this shell. The wait polls rather than waiting on a flock in the
    # background: a signal that came as the shell forked it could end the
    # shell's own wait on it never, or leave it to take the lock after the
    # command was gone. A signal now ends the wait within one poll. No Wine
    # process gets the file (9>&-): one left behind (after a SIGKILL) would
    # keep every later run waiting.
    exec 9>"$qorrcja_build/wine-prefix.lock"
    if ! flock -n 9; then
        echo "$commands_name: waiting for another run in $WINEPREFIX" >&2
        until flock -n 9; do
            sleep 0.2 9>&-
        done
    fi
    commands_locked=1
    # With the lock held, a wineserver still running is one left behind.
    wineserver -k >>"$wine_log" 2>&1 </dev/null 9>&- || true
    wineserver -w >>"$wine_log" 2>&1 </dev/null 9>&- || true
    # A drawn run's display is there before Wine's desktop starts.
    [ "$commands_driver" != x11 ] || commands_display
    # Made once with the settings of a drawn prefix (the fonts, no window
    # manager), then switched to the driver of the run when it has another.
    wine_setup x11 9>&-
    if [ "$(cat "$WINEPREFIX/.qorrcja-graphics" 2>/dev/null)" != "$commands_driver" ]; then
        commands_wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$commands_driver" /f 9>&-
        echo "$commands_driver" >"$WINEPREFIX/.qorrcja-graphics"
        # Restarted, so that the desktop comes up with it.
        wine_teardown 9>&-
        wineserver -w >>"$wine_log" 2>&1 </dev/null 9>&- || true
        wine_setup x11 9>&-
    fi
    _switch=$(cat "$WINEPREFIX/.qorrcja-no-load-errors" 2>/dev/null || true)
    if [ "$_switch" != "$commands_no_load_errors" ]; then
        # The one key whose name holds the slashes.
        if [ -n "$commands_no_load_errors" ]; then
            commands_wine reg add 'HKCU\Software/Tessaril/Resources/Options' /v NoLoadErrors /d 1 /f 9>&-
        else
            commands_wine reg delete 'HKCU\Software/Tessaril/Resources/Options' /v NoLoadErrors /f 9>&- || true
        fi
        printf '%s' "$commands_no_load_errors" >"$WINEPREFIX/.qorrcja-no-load-errors"
    fi
    if [ -n "$commands_without_library" ]; then
        unset WINEPATH
    else
        WINEPATH=$(winpath "$prefix/bin")
        export WINEPATH
    fi
}

commands_display() {
    [ -z "${DISPLAY:-}" ] || return 0
    _number="$qorrcja_build/wine/display-number.$$"
    rm -f "$_number"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$_number" >>"$wine_log" 2>&1 </dev/null 9>&- &
    commands_xvfb=$!
    _tries=0
    while [ ! -s "$_number" ]; do
        _tries=$((_tries + 1))
        if [ $_tries -gt 100 ] || ! kill -0 "$commands_xvfb" 2>/dev/null; then
            echo "$commands_name: the virtual X display did not start (see $wine_log)" >&2
            exit 1
        fi
        sleep 0.1
    done
    DISPLAY=:$(cat "$_number")
    export DISPLAY
    rm -f "$_number"
}

commands_run() {
    # An asynchronous command's standard input would be /dev/null: the
    # program gets the command's own. It runs in the background so that the
    # traps run as soon as a signal comes, not when the program ends.
    exec 3<&0
    wine "$@" 0<&3 3<&- 9>&- &
    commands_pid=$!
    if [ -n "$commands_timeout" ]; then
        (
            trap 'kill $_sleep 2>/dev/null; exit 0' TERM
            sleep "$commands_timeout" &
            _sleep=$!
            wait $_sleep && kill -USR1 $$ 2>/dev/null
        ) >/dev/null 2>&1 </dev/null 3<&- 9>&- &
        commands_watchdog=$!
    fi
    commands_status=0
    wait $commands_pid || commands_status=$?
    commands_pid=""
}

commands_end() {
    # Once: a signal or the timer that comes during the clean-up is ignored,
    # not left to end the shell half way.
    trap - EXIT
    trap '' HUP INT TERM USR1
    if [ -n "$commands_watchdog" ]; then
        kill "$commands_watchdog" 2>/dev/null || true
        wait "$commands_watchdog" 2>/dev/null || true
        commands_watchdog=""
    fi
    # The prefix's processes are this run's only while it holds the lock.
    if [ -n "$commands_locked" ]; then
        wine_teardown 9>&-
        wineserver -w >>"$wine_log" 2>&1 </dev/null 9>&- || true
    fi
    # SIGKILL, which no handler takes: a child the signal came upon before
    # it had started the program would still hold the shell's handlers, and
    # a TERM sent to it then would be lost.
    if [ -n "$commands_pid" ]; then
        kill -KILL "$commands_pid" 2>/dev/null || true
        wait "$commands_pid" 2>/dev/null || true
        commands_pid=""
    fi
    if [ -n "$commands_xvfb" ]; then
        kill "$commands_xvfb" 2>/dev/null || true
        wait "$commands_xvfb" 2>/dev/null || true
        commands_xvfb=""
    fi
}

commands_signal() {
    commands_end
    exit $((128 + $1))
}

commands_timed_out() {
    echo "$commands_name: the program ran for $commands_timeout s: stopped" >&2
    commands_end
    exit 124
}
