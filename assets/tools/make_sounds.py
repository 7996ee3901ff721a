#!/usr/bin/env python3
"""Synthesizes the handheld's seven sounds into assets/SOUND/.

The device has a piezo buzzer: it can only sound square waves, one pitch at a time, switched
on and off. Every sound here is a sequence of such notes. The squares are band-limited (odd
harmonics, rolled off smoothly between 6 and 12 kHz so the edges neither alias nor ring), and
every note starts and ends with a short raised-cosine ramp so that nothing clicks. Each file
is scaled to the same peak, -12 dBFS, so that several sounding together leave headroom.

Usage: make_sounds.py [output folder]   (default: assets/SOUND beside this tools folder)
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
PEAK_DBFS = -12.0
CUTOFF_HZ = 12000.0
TAPER_FROM_HZ = 6000.0
RAMP_MS = 4.0

# Note frequencies (equal temperament, A4 = 440 Hz) of the pitches the tunes use.
NOTE = {
    "G3": 196.00, "C4": 261.63, "G4": 392.00, "A4": 440.00, "B4": 493.88,
    "C5": 523.25, "E5": 659.26, "G5": 783.99, "C6": 1046.50, "E6": 1318.51,
    "G6": 1567.98, "A6": 1760.00, "C7": 2093.00, "D7": 2349.32, "E7": 2637.02,
    "F7": 2793.83, "A7": 3520.00,
}

# Each sound: a list of (start pitch, end pitch, on ms, off ms). A pitch is a note name or a
# frequency; a note whose end pitch differs glides between the two. The "off" time is
# silence after the note. The last note's off time is left out of the file.
SOUNDS = {
    # Start of a game: a bright rising call, over before the 700 ms start delay ends.
    "START.WAV": [
        ("E6", "E6", 80, 10), ("G6", "G6", 80, 10), ("C7", "C7", 80, 10),
        ("E7", "E7", 80, 40), ("C7", "C7", 70, 10), ("E7", "E7", 140, 0),
    ],
    # Each coin step: one short tick, long gone before the fastest step (210 ms).
    "BEEP.WAV": [("C7", "C7", 45, 0)],
    # A catch, a pull of the bonus lever, three of a kind: a quick two-note "pling".
    "BEEP2.WAV": [("E7", "E7", 40, 10), ("A7", "A7", 60, 0)],
    # Each payout step of the bonus game: a triple chirp within the 725 ms step.
    "REBEEP.WAV": [("F7", "F7", 55, 35), ("F7", "F7", 55, 35), ("F7", "F7", 55, 0)],
    # A coin on the floor: three low falling buzzes while the coin blinks.
    "MISS.WAV": [("B4", "A4", 250, 90), ("A4", "G4", 250, 90), ("G4", 330.0, 320, 0)],
    # A losing spin: one short buzz sliding down.
    "MISSLOT.WAV": [("C4", "G3", 330, 0)],
    # Game over: a falling four-note phrase ending on a longer low note.
    "OVER.WAV": [
        ("G6", "G6", 110, 20), ("E6", "E6", 110, 20), ("C6", "C6", 110, 20),
        ("G5", "G5", 290, 0),
    ],
}


def frequency(pitch):
    return NOTE[pitch] if isinstance(pitch, str) else float(pitch)


def harmonic_gain(hz):
    """Full below TAPER_FROM_HZ, then a raised-cosine roll-off to nothing at CUTOFF_HZ.

    The gain depends on the harmonic's frequency alone, so that during a glide harmonics fade
    in and out smoothly instead of switching on and off (which would tick)."""
    if hz >= CUTOFF_HZ:
        return 0.0
    if hz <= TAPER_FROM_HZ:
        return 1.0
    return 0.5 + 0.5 * math.cos(math.pi * (hz - TAPER_FROM_HZ) / (CUTOFF_HZ - TAPER_FROM_HZ))


def square_sample(phase, freq):
    """A band-limited square wave at `phase` (in cycles), for the fundamental `freq`."""
    total = 0.0
    k = 1
    while k * freq < CUTOFF_HZ:
        total += harmonic_gain(k * freq) * math.sin(2.0 * math.pi * k * phase) / k
        k += 2
    return total


def ramp(i, count, ramp_len):
    """Raised-cosine fade in over the first and fade out over the last `ramp_len` samples."""
    edge = min(i, count - 1 - i)
    if edge >= ramp_len:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * edge / ramp_len)


def render(notes):
    samples = []
    ramp_len = int(RATE * RAMP_MS / 1000.0)
    for n, (start, end, on_ms, off_ms) in enumerate(notes):
        count = int(RATE * on_ms / 1000.0)
        f0, f1 = frequency(start), frequency(end)
        phase = 0.0
        for i in range(count):
            # Glides are geometric, as a pitch change is heard.
            freq = f0 * (f1 / f0) ** (i / max(count - 1, 1))
            samples.append(square_sample(phase, freq) * ramp(i, count, ramp_len))
            phase += freq / RATE
        if n < len(notes) - 1:
            samples.extend([0.0] * int(RATE * off_ms / 1000.0))
    peak = max(abs(s) for s in samples)
    scale = 10.0 ** (PEAK_DBFS / 20.0) * 32767.0 / peak
    return [int(round(s * scale)) for s in samples]


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "SOUND")
    os.makedirs(folder, exist_ok=True)
    for name, notes in SOUNDS.items():
        samples = render(notes)
        write_wav(os.path.join(folder, name), samples)
        peak = max(abs(s) for s in samples) / 32767.0
        print("%-12s %5.0f ms  peak %5.1f dBFS" % (
            name, 1000.0 * len(samples) / RATE, 20.0 * math.log10(peak)))


if __name__ == "__main__":
    main()
