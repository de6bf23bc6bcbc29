"""Measures a process while it idles: the CPU it uses and how often it wakes.

Usage: idle.py PID SECONDS
Prints "CPU_PERCENT WAKEUPS": user plus system time in % of one core, and the
context switches of all its threads (each is a sleep that ended or a
preemption) over SECONDS from now. Exit status 1 when the process ends first.

A thread's counts leave /proc with the thread, and a program's helper threads
come and go (a solver, a loader), so the threads are sampled every PERIOD and
each one's growth is summed over its life in the window: only what a thread
did in its last PERIOD before ending goes uncounted. The process's CPU time
already includes the threads that ended.
"""
import os
import sys
import time

PERIOD = 0.02
COUNTED = ("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")


def switches(pid):
    """The context switches of each live thread, by thread id."""
    counts = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        sys.exit(f"idle.py: process {pid} ended")
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                counts[tid] = sum(int(line.split()[1]) for line in f if line.startswith(COUNTED))
        except (FileNotFoundError, ProcessLookupError):
            pass  # The thread ended between the listing and the read.
    return counts


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            text = f.read()
    except FileNotFoundError:
        sys.exit(f"idle.py: process {pid} ended")
    # The command name may hold spaces and parentheses; utime and stime are
    # fields 14 and 15, the 12th and 13th after its closing parenthesis.
    fields = text[text.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: idle.py PID SECONDS")
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    start = time.monotonic()
    cpu_before = cpu_seconds(pid)
    first = switches(pid)
    last = dict(first)
    deadline = start
    while True:
        deadline = min(deadline + PERIOD, start + seconds)
        time.sleep(max(0.0, deadline - time.monotonic()))
        last.update(switches(pid))
        if deadline >= start + seconds:
            break
    cpu_after = cpu_seconds(pid)
    elapsed = time.monotonic() - start
    # A thread born in the window counts from its birth.
    wakeups = sum(count - first.get(tid, 0) for tid, count in last.items())
    print(f"{100 * (cpu_after - cpu_before) / elapsed:.3f} {wakeups}")


main()
