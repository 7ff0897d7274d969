#!/usr/bin/env python3
"""fuzz/input_cost.py [--light CPU_SECONDS,MEGABYTES] [--each] SECONDS MEGABYTES JOBS BINARY:INPUT...

Runs each fuzz target BINARY once on INPUT alone, JOBS at a time, and prints
a line for each input the fuzz pass would call a fault: more than SECONDS of
its own time, that is CPU (user + system, past what the same target takes to
start on an empty input) and waiting without working (asleep on a lock, a
timer or I/O) together, more than MEGABYTES at its peak, or a failed run.
With --light, an input within those but over the light bounds is named as a
warning; with --each, every input gets a line of what it took. Ends with one
line of the largest figures. Exits 1 when an input was a fault.

The fuzzer's own clock is the wall's, which a busy machine stretches; here a
run is split by the kernel's own account of each of its threads: time on a
CPU, time waiting for one (the machine's share) and the rest, asleep (the
input's). Only the input's shares are judged, so a verdict here is about the
input, not the machine. Where that account is missing or reads zeros (a
kernel built without it), the line that says so goes to stderr, and time
asleep is the time every thread of the run was seen sleeping (S or D in
/proc/<pid>/task/*/stat, read every SAMPLE_SECONDS): a thread waiting for a
CPU reads R, so the machine's share is never taken for sleep; CPU comes from
the kernel's usage of the child either way. A run is stopped once it has
waited asleep past SECONDS, by the kernel well past the CPU bound, and past
a wall time far above both, which only a machine that never gives it a CPU
reaches.

KX_FUZZ_THREAD_ACCOUNT names the file each thread's account is read from,
{pid} and {tid} filled in (/proc/{pid}/task/{tid}/schedstat), so the suite can
check the pass on a machine whose kernel keeps none.
"""
import argparse
import concurrent.futures
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

WALL_SECONDS_PER_SECOND = 20  # room for a machine under heavy load
WALL_FLOOR_SECONDS = 120
SAMPLE_SECONDS = 0.05
ACCOUNT = os.environ.get("KX_FUZZ_THREAD_ACCOUNT", "/proc/{pid}/task/{tid}/schedstat")
ASLEEP_STATES = "SD"  # sleeping, or in uninterruptible sleep (I/O)


class Run:
    def __init__(self):
        self.returncode = 0
        self.wall = self.cpu = self.megabytes = 0.0
        self.queued = 0.0  # runnable, waiting for a CPU
        self.queued_known = False
        self.seen_asleep = 0.0  # every thread seen asleep, by their states
        self.stopped = ""  # why it was stopped, if it was
        self.tail = []

    @property
    def asleep(self):
        if not self.queued_known:
            return self.seen_asleep
        return max(0.0, self.wall - self.cpu - self.queued)


def account_path(pid, tid):
    return ACCOUNT.replace("{pid}", str(pid)).replace("{tid}", str(tid))


def read_schedstat(pid, seen):
    """Records each live thread's time on a CPU and waiting for one (ns) in
    `seen`, by thread id; the figures only grow, so the last reading before a
    thread ends counts. True when the account showed time on a CPU: every
    thread that ran has some, and a kernel without the account reads zeros."""
    found = False
    for tid in glob.glob("/proc/%d/task/*" % pid):
        tid = os.path.basename(tid)
        try:
            with open(account_path(pid, tid)) as stats:
                ran, waited = (int(field) for field in stats.read().split()[:2])
        except (OSError, ValueError):
            continue
        found |= ran > 0
        on_cpu, queued = seen.get(tid, (0, 0))
        seen[tid] = (max(on_cpu, ran), max(queued, waited))
    return found


def all_asleep(pid):
    """Whether every thread of the run is asleep now; one running or waiting
    for a CPU reads R."""
    states = []
    for path in glob.glob("/proc/%d/task/*/stat" % pid):
        try:
            with open(path) as stat:
                text = stat.read()
        except OSError:
            continue
        states.append(text[text.rfind(")") + 2:][:1])
    return bool(states) and all(state in ASLEEP_STATES for state in states)


def measure(binary, path, seconds):
    run = Run()
    cpu_cap = int(seconds) + 10  # room for a start-up slowed by a busy machine
    wall_cap = max(WALL_FLOOR_SECONDS, seconds * WALL_SECONDS_PER_SECOND)
    threads = {}
    with tempfile.TemporaryFile() as err:
        started = time.monotonic()
        process = subprocess.Popen(["prlimit", "--cpu=%d:%d" % (cpu_cap, cpu_cap + 1), "--", binary, path],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err,
                                   start_new_session=True)
        sampled, was_asleep = started, False
        while True:
            # The child stays a zombie until reaped, so its last figures can be read.
            done = os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT)
            run.queued_known |= read_schedstat(process.pid, threads)
            now = time.monotonic()
            # A state holds till the next reading, however late a busy machine makes it.
            if was_asleep:
                run.seen_asleep += now - sampled
            sampled, was_asleep = now, done is None and all_asleep(process.pid)
            if done is not None:
                break
            elapsed = now - started
            # Threads already gone are missing here, so the sleep read while
            # it runs is rough: it stops a run only well past the bound, and
            # is judged again from the whole account below.
            asleep = run.seen_asleep
            if run.queued_known:
                asleep = elapsed - sum(c + q for c, q in threads.values()) / 1e9
            if asleep > seconds * 2 + 5:
                run.stopped = "still running after %.0f s" % elapsed
            elif elapsed > wall_cap:
                run.stopped = "still running after %.0f s" % elapsed
            if run.stopped:
                os.killpg(process.pid, signal.SIGKILL)
                continue
            time.sleep(SAMPLE_SECONDS)
        # wait4 gives this child's own usage, whatever the other threads run.
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = run.returncode = os.waitstatus_to_exitcode(status)
        run.wall = time.monotonic() - started
        err.seek(0)
        run.tail = err.read().decode("utf-8", "replace").strip().splitlines()[-5:]
    run.queued = sum(q for _, q in threads.values()) / 1e9
    run.cpu = usage.ru_utime + usage.ru_stime
    run.megabytes = usage.ru_maxrss / 1024.0
    return run


def describe(name, run, cpu, asleep):
    queued = "%.2f s waiting for a CPU" % run.queued if run.queued_known else "its wait for a CPU unknown"
    return "%s: %.2f s of CPU of its own, %.2f s of wall time (%s, %.2f s asleep of its own), %.0f MB" % (
        name, cpu, run.wall, queued, asleep, run.megabytes)


def main():
    parser = argparse.ArgumentParser(usage=__doc__.strip().splitlines()[0])
    parser.add_argument("--light", default="")
    parser.add_argument("--each", action="store_true")
    parser.add_argument("seconds", type=float)
    parser.add_argument("megabytes", type=float)
    parser.add_argument("jobs", type=int)
    parser.add_argument("runs", nargs="+")
    options = parser.parse_args()
    seconds, megabytes_bound = options.seconds, options.megabytes
    light_seconds, light_megabytes = (seconds, megabytes_bound)
    if options.light:
        light_seconds, light_megabytes = (float(v) for v in options.light.split(","))
    runs = [item.split(":", 1) for item in options.runs]

    faults = within = 0
    most_cpu = most_megabytes = 0.0
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        # Each target's start-up on an empty input (a regular file: libFuzzer
        # takes anything else for a corpus folder), twice among the runs; the
        # slower one counts, so a run is never charged for the machine.
        empty = os.path.join(scratch, "empty")
        open(empty, "wb").close()
        binaries = sorted({binary for binary, _ in runs})
        starts = {b: [pool.submit(measure, b, empty, seconds) for _ in range(2)] for b in binaries}
        futures = [pool.submit(measure, binary, path, seconds) for binary, path in runs]
        start_cpu = {b: max(f.result().cpu for f in fs) for b, fs in starts.items()}
        start_asleep = {b: max(f.result().asleep for f in fs) for b, fs in starts.items()}
        if not all(f.result().queued_known for fs in starts.values() for f in fs):
            print("the kernel's per-thread account (%s) is missing or reads zeros here: a run's wait "
                  "for a CPU is not measured, and it is counted asleep only while every thread of it is "
                  "seen asleep (read every %g s), never while one waits for a CPU" %
                  (account_path("<pid>", "*"), SAMPLE_SECONDS), file=sys.stderr, flush=True)
        for (binary, path), future in zip(runs, futures):
            run = future.result()
            cpu = max(0.0, run.cpu - start_cpu[binary])
            asleep = max(0.0, run.asleep - start_asleep[binary])
            name = os.path.basename(binary).removeprefix("fuzz_") + "/" + os.path.basename(path)
            problems = []
            killed_by_cap = run.returncode == -signal.SIGKILL and not run.stopped
            if run.returncode == -signal.SIGXCPU or killed_by_cap or cpu > seconds:
                problems.append("more than %g s of CPU" % seconds)
            if asleep > seconds:
                problems.append("more than %g s asleep, not working: a hang" % seconds)
            if not problems and cpu + asleep > seconds:
                # Its own time is both: the fuzzer would time it out on an idle machine.
                problems.append("more than %g s of CPU and sleep together" % seconds)
            if run.megabytes > megabytes_bound:
                problems.append("more than %g MB" % megabytes_bound)
            if run.stopped and not problems:
                # Stopped, but neither its CPU nor its sleep reached a bound:
                # the machine is blamed only when it was measured to be.
                why = ": the machine gave it no CPU" if run.queued > run.wall / 2 else ""
                print(describe(name, run, cpu, asleep) + ": %s, not judged%s" % (run.stopped, why), flush=True)
                continue
            if not problems and run.returncode != 0:
                problems.append("exit %d" % run.returncode)
            most_cpu, most_megabytes = max(most_cpu, cpu), max(most_megabytes, run.megabytes)
            if problems:
                faults += 1
                print(describe(name, run, cpu, asleep) + ": " + ", ".join(problems), flush=True)
                if run.returncode != 0 and run.returncode not in (-signal.SIGXCPU, -signal.SIGKILL):
                    for line in run.tail:  # what the run said of its fault
                        print("    " + line, flush=True)
            elif cpu > light_seconds or run.megabytes > light_megabytes:
                over = []
                if cpu > light_seconds:
                    over.append("more than %g s of CPU" % light_seconds)
                if run.megabytes > light_megabytes:
                    over.append("more than %g MB" % light_megabytes)
                print("warning: " + describe(name, run, cpu, asleep) + ": " + ", ".join(over), flush=True)
            else:
                within += 1
                if options.each:
                    print(describe(name, run, cpu, asleep), flush=True)
    print("%d of %d inputs within %g s of CPU of their own and %g MB each (most: %.2f s, %.0f MB)" %
          (within, len(runs), light_seconds, light_megabytes, most_cpu, most_megabytes), flush=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
