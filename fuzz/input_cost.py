#!/usr/bin/env python3
"""fuzz/input_cost.py CPU_SECONDS MEGABYTES JOBS BINARY:INPUT...

Runs each fuzz target BINARY once on INPUT alone, JOBS at a time, and prints
a line for each input whose own CPU time (user + system, past what the same
target takes to start on an empty input) passes CPU_SECONDS, whose peak memory
passes MEGABYTES, or whose run fails; then one line of the largest figures.
Exits 1 when an input passed a bound or failed.

CPU time, unlike the fuzzer's own clock, hardly moves when the machine is busy
with other work, and what is left of it (start-up slowed by a shared core) is
taken away with the target's own start-up, measured beside it: so a verdict
here is about the input, not the machine. A run is stopped well past the CPU
bound (by the kernel), and past a wall time far above it, which only an input
that waits without working reaches.
"""
import concurrent.futures
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

WALL_SECONDS_PER_CPU_SECOND = 20  # room for a machine under heavy load
WALL_FLOOR_SECONDS = 120


def measure(binary, path, cpu_seconds):
    cpu_cap = int(cpu_seconds) + 10  # room for a start-up slowed by a busy machine
    wall_cap = max(WALL_FLOOR_SECONDS, cpu_seconds * WALL_SECONDS_PER_CPU_SECOND)
    with tempfile.TemporaryFile() as err:
        started = time.monotonic()
        process = subprocess.Popen(["prlimit", "--cpu=%d:%d" % (cpu_cap, cpu_cap + 1), "--", binary, path],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err)
        stalled = threading.Event()

        def stop():
            stalled.set()
            process.kill()

        timer = threading.Timer(wall_cap, stop)
        timer.start()
        # wait4 gives this child's own usage, whatever the other threads run.
        _, status, usage = os.wait4(process.pid, 0)
        timer.cancel()
        process.returncode = os.waitstatus_to_exitcode(status)
        wall = time.monotonic() - started
        err.seek(0)
        tail = err.read().decode("utf-8", "replace").strip().splitlines()[-5:]
    cpu = usage.ru_utime + usage.ru_stime
    megabytes = usage.ru_maxrss / 1024.0
    return process.returncode, stalled.is_set(), wall, cpu, megabytes, tail


def main():
    if len(sys.argv) < 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    cpu_seconds = float(sys.argv[1])
    megabytes_bound = float(sys.argv[2])
    jobs = max(1, int(sys.argv[3]))
    runs = [item.split(":", 1) for item in sys.argv[4:]]

    over = 0
    most_cpu = most_megabytes = 0.0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        # Each target's start-up, twice among the runs; the slower one counts,
        # so a run is never charged for the machine.
        binaries = sorted({binary for binary, _ in runs})
        starts = {b: [pool.submit(measure, b, os.devnull, cpu_seconds) for _ in range(2)] for b in binaries}
        futures = [pool.submit(measure, binary, path, cpu_seconds) for binary, path in runs]
        start_cpu = {b: max(f.result()[3] for f in fs) for b, fs in starts.items()}
        for (binary, path), future in zip(runs, futures):
            returncode, stalled, wall, cpu, megabytes, tail = future.result()
            cpu = max(0.0, cpu - start_cpu[binary])
            name = os.path.basename(binary).removeprefix("fuzz_") + "/" + os.path.basename(path)
            problems = []
            if returncode in (-signal.SIGXCPU, -signal.SIGKILL) and not stalled or cpu > cpu_seconds:
                problems.append("more than %g s of CPU" % cpu_seconds)
            if megabytes > megabytes_bound:
                problems.append("more than %g MB" % megabytes_bound)
            if stalled:
                problems.append("still running after %.0f s" % wall)
            if not problems and returncode != 0:
                problems.append("exit %d" % returncode)
            most_cpu, most_megabytes = max(most_cpu, cpu), max(most_megabytes, megabytes)
            if problems:
                over += 1
                print("%s: %.2f s of CPU of its own, %.0f MB: %s" % (name, cpu, megabytes, ", ".join(problems)),
                      flush=True)
                if returncode != 0 and returncode not in (-signal.SIGXCPU, -signal.SIGKILL):
                    for line in tail:  # what the run said of its fault
                        print("    " + line, flush=True)
    print("%d of %d inputs within %g s of CPU of their own and %g MB each (most: %.2f s, %.0f MB)" %
          (len(runs) - over, len(runs), cpu_seconds, megabytes_bound, most_cpu, most_megabytes), flush=True)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
