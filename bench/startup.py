#!/usr/bin/python3
"""Start-up cost of Kalorix against a bare Qt window with the same controls.

For each program, measures the wall time from exec to the first top-level window being mapped
(from a MapNotify event on the root window, so no polling delay) and the peak resident memory
(GNU time). Runs alternate between the programs so that both see the same machine state.
Run it under an X server without a window manager, e.g.:

    scripts/x-session bench/startup.py build/bench/app/kalorix build/bench/bench/bare_window

With --instructions it counts, once per program, the instructions executed up to the first map
under callgrind instead: slower, but the same count on a busy machine as on a quiet one. The
count misses the time spent waiting for the X server.
"""
import argparse
import os
import re
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display


def wait_for_map(screen):
    while screen.next_event().type != X.MapNotify:
        pass


def root_watched():
    screen = display.Display()
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    return screen


def measure_once(program):
    screen = root_watched()
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        start = time.perf_counter()
        child = subprocess.Popen(["/usr/bin/time", "-v", "-o", report.name, program],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_map(screen)
        mapped = time.perf_counter()
        # GNU time's child is the program; time then writes its report and exits.
        subprocess.run(["pkill", "-TERM", "-P", str(child.pid)], check=False)
        child.wait()
        peak_kib = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                                 report.read()).group(1))
    screen.close()
    return (mapped - start) * 1000, peak_kib / 1024


def instructions_to_map(program):
    screen = root_watched()
    with tempfile.NamedTemporaryFile("r", suffix=".callgrind") as profile:
        child = subprocess.Popen(["valgrind", "--tool=callgrind", "--callgrind-out-file=" +
                                  profile.name, program],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_map(screen)
        # Callgrind writes its counts when the program ends, on SIGTERM too.
        child.terminate()
        child.wait()
        count = int(re.search(r"^summary: (\d+)", profile.read(), re.MULTILINE).group(1))
    screen.close()
    return count


def summary(values, unit):
    return (f"median {statistics.median(values):7.1f} {unit}  "
            f"min {min(values):7.1f}  max {max(values):7.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kalorix")
    parser.add_argument("bare")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--instructions", action="store_true",
                        help="count instructions to the first map under callgrind, once each")
    args = parser.parse_args()

    if args.instructions:
        counts = {program: instructions_to_map(program) for program in (args.kalorix, args.bare)}
        for program, count in counts.items():
            print(f"{os.path.basename(program):12}  instructions to map: {count / 1e6:7.2f} million")
        print(f"ratio of instructions {counts[args.kalorix] / counts[args.bare]:.3f}")
        return

    results = {args.kalorix: ([], []), args.bare: ([], [])}
    for _ in range(args.runs):
        for program, (times, memory) in results.items():
            elapsed, peak = measure_once(program)
            times.append(elapsed)
            memory.append(peak)

    for program, (times, memory) in results.items():
        print(f"{os.path.basename(program):12}  time to map: {summary(times, 'ms')}   "
              f"peak RSS: {summary(memory, 'MiB')}")
    (kt, km), (bt, bm) = results[args.kalorix], results[args.bare]
    print(f"ratio of median times {statistics.median(kt) / statistics.median(bt):.2f} "
          f"(target at most 1.05); extra memory "
          f"{statistics.median(km) - statistics.median(bm):+.1f} MiB (target at most +2)")


if __name__ == "__main__":
    main()
