#!/usr/bin/env bash
# Keeps the machine busy as other work would: one busy loop on each of twice as many threads as
# it has cores (nproc, so taskset narrows it).
#   tools/load.sh start [threads]         starts them in the background
#   tools/load.sh stop                    stops the ones it started
#   tools/load.sh run [-n threads] cmd... runs the command under load, then stops them; the
#                                         command's exit status
#   tools/load.sh status                  how many of them run
# The loops' process ids are kept in build/load.pids of this checkout: stop ends only those.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pid_file=${PELLUMO_LOAD_PIDS:-$root/build/load.pids}
# The loops' name in the process list, by which stop knows a listed id is still one of them.
marker=pellumo-load

usage() {
    echo "usage: $0 start [threads] | stop | status | run [-n threads] command..." >&2
    exit 2
}

threads_wanted() {
    local count=${1:-$((2 * $(nproc)))}
    [[ $count =~ ^[1-9][0-9]*$ ]] || usage
    echo "$count"
}

# The listed ids that are still our loops.
running() {
    [[ -f $pid_file ]] || return 0
    local pid
    while read -r pid; do
        [[ $pid =~ ^[0-9]+$ ]] || continue
        if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q " $marker\b"; then
            echo "$pid"
        fi
    done <"$pid_file"
}

start() {
    local count
    count=$(threads_wanted "${1:-}")
    if [[ -n $(running) ]]; then
        echo "load already running ($(running | wc -l) loops); $0 stop first" >&2
        exit 1
    fi
    mkdir -p "$(dirname "$pid_file")"
    : >"$pid_file"
    for _ in $(seq "$count"); do
        bash -c 'while :; do :; done' "$marker" </dev/null >/dev/null 2>&1 &
        echo $! >>"$pid_file"
    done
    echo "load: $count busy loops on $(nproc) cores"
}

stop() {
    local pids
    pids=$(running)
    if [[ -n $pids ]]; then
        # shellcheck disable=SC2086
        kill $pids 2>/dev/null || true
        echo "load: stopped $(wc -w <<<"$pids") busy loops"
    fi
    rm -f "$pid_file"
}

case "${1:-}" in
    start)
        start "${2:-}"
        ;;
    stop)
        stop
        ;;
    status)
        echo "load: $(running | wc -l) busy loops"
        ;;
    run)
        shift
        count=
        if [[ ${1:-} == -n ]]; then
            count=${2:-}
            shift 2 || usage
        fi
        [[ $# -gt 0 ]] || usage
        start "$count"
        trap stop EXIT
        status=0
        "$@" || status=$?
        exit $status
        ;;
    *)
        usage
        ;;
esac
