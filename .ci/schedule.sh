# shellcheck shell=bash
# The small scheduler of CI's run (.ci/run sources it): steps one after another, and work beside
# them, in the background, with its output kept aside.
#
#   step NAME COMMAND...         runs a step, prints "======== NAME" first, notes its time and how
#                                busy the processors were meanwhile (the step's work and the work
#                                beside it: what is idle there is time that more work beside
#                                could use)
#   beside [--low] NAME COMMAND...
#                                starts work beside the steps; with --low at the lowest priority,
#                                on what the steps leave of the processors, until it is waited for
#   waited_for NAME              waits for that work (back at the normal priority, with every
#                                process it started), shows its output, fails as it failed: run it
#                                as a step, so that its wait is in the table
#   report                       prints every step's time and the whole run's, then fails the run
#                                if a step left something out (left_out in scripts/lib.sh)
#
# Example: beside tries bash scripts/try_packages.sh; step "packages" bash scripts/packages.sh;
#          step "tries (the rest of their time)" waited_for tries; report
# SPDX-License-Identifier: MIT

# What a step leaves out (left_out in scripts/lib.sh), told again by report, where it fails the run.
NEBOKAL_LEFT_OUT=$(mktemp)
export NEBOKAL_LEFT_OUT
trap 'rm -f "$NEBOKAL_LEFT_OUT"' EXIT
schedule_start=$(seconds)

# The processors' busy and total time so far, in clock ticks, from /proc/stat.
processor_time() { awk '/^cpu / { busy = $2 + $3 + $4 + $7 + $8 + $9; print busy, busy + $5 + $6 }' /proc/stat; }

step_times=()
step() {
    local name=$1 began busy total busy_after total_after
    shift
    began=$(seconds)
    read -r busy total < <(processor_time)
    echo "======== $name"
    "$@"
    read -r busy_after total_after < <(processor_time)
    step_times+=("$(printf '%6d s  %3d %%  %s' "$(($(seconds) - began))" \
        "$((100 * (busy_after - busy) / (total_after - total + 1)))" "$name")")
}

declare -A beside_pid=() beside_log=()
beside() {
    local low=0 name
    if [[ $1 == --low ]]; then
        low=1
        shift
    fi
    name=$1
    shift
    beside_log[$name]=$(mktemp)
    (
        if ((low)); then
            renice -n 19 -p "$BASHPID" >/dev/null
        fi
        "$@"
    ) >"${beside_log[$name]}" 2>&1 &
    beside_pid[$name]=$!
}

# Usage: full_priority PID. The process and every process it has started back at the normal
# priority (those it starts later inherit it).
full_priority() {
    local child
    renice -n 0 -p "$1" >/dev/null 2>&1 || true
    for child in $(pgrep -P "$1"); do
        full_priority "$child"
    done
}

waited_for() {
    local status=0
    full_priority "${beside_pid[$1]}"
    wait "${beside_pid[$1]}" || status=$?
    cat "${beside_log[$1]}"
    rm -f "${beside_log[$1]}"
    return "$status"
}

report() {
    echo "======== times"
    printf '%s\n' "${step_times[@]}"
    printf '%6d s  all\n' "$(($(seconds) - schedule_start))"
    if [[ -s $NEBOKAL_LEFT_OUT ]]; then
        {
            echo "======================== LEFT OUT OF THIS RUN ========================"
            sed 's/^/!!! /' "$NEBOKAL_LEFT_OUT"
            echo "======================================================================"
            echo "CI fails: every step must run in full."
        } >&2
        return 1
    fi
}
