#!/usr/bin/env python3
"""CPU and wakeups of the gamepad module's polling, in a process of its own: the module loaded
and started as the program does, then 5 s spans without a pad and with one of SDL's virtual
pads, with the program's window active (attentive) and not. Prints % of one core (the run time
of all the process's threads, /proc/self/task/*/schedstat) and the threads' runs per second.
Also the memory and time that loading and starting the module cost.

Usage: bench/gamepad/pad_cpu_bench.py [build-dir] [seconds-per-span]
"""
import ctypes
import os
import sys
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
# SDL is kept from the machine's HID devices; its Linux driver still lists /dev/input.
os.environ.setdefault("SDL_JOYSTICK_HIDAPI", "0")


def rss_kb():
    for line in open("/proc/self/status"):
        if line.startswith("VmRSS"):
            return int(line.split()[1])
    return 0


def run_time_and_runs():
    total, runs = 0, 0
    for task in os.listdir("/proc/self/task"):
        fields = open(f"/proc/self/task/{task}/schedstat").read().split()
        total += int(fields[0])
        runs += int(fields[2])
    return total, runs


def span(label):
    t0, r0 = run_time_and_runs()
    time.sleep(seconds)
    t1, r1 = run_time_and_runs()
    print(f"  {label:<32} {(t1 - t0) / seconds / 1e7:6.3f} % of a core  {(r1 - r0) / seconds:5.0f} runs/s")


before = rss_kb()
started = time.perf_counter()
module = ctypes.CDLL(os.path.join(build, "moneyfall-gamepad.so"))
loaded = time.perf_counter()
listener_type = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_int, ctypes.c_int)
listener = listener_type(lambda context, button, pressed: None)
module.moneyfall_gamepad_create.restype = ctypes.c_void_p
gamepad = ctypes.c_void_p(module.moneyfall_gamepad_create(listener, None))
if not gamepad:
    sys.exit("the gamepad module could not start SDL's game controller support")
created = time.perf_counter()
time.sleep(0.5)
print(f"load {1000 * (loaded - started):.1f} ms, start {1000 * (created - loaded):.1f} ms, "
      f"+{rss_kb() - before} kB resident (in a bare Python process)")

sdl = ctypes.CDLL("libSDL2-2.0.so.0")
span("no pad, not attentive")
module.moneyfall_gamepad_set_attentive(gamepad, 1)
span("no pad, attentive")
SDL_JOYSTICK_TYPE_GAMECONTROLLER = 1
if sdl.SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0) < 0:
    sys.exit("SDL could not attach a virtual pad")
span("one pad, attentive")
module.moneyfall_gamepad_set_attentive(gamepad, 0)
span("one pad, not attentive")
module.moneyfall_gamepad_destroy(gamepad)
