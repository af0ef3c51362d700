#!/usr/bin/env python3
"""Checks the rendered game audio and prints a table of levels.

    python3 tools/synth/check_audio.py [DIR]      # DIR defaults to assets/audio

For every WAV file it reports duration, peak and RMS level, the loudest 50 ms
(with the deep bass discounted) and the DC offset. It fails (exit status 1) when a file cannot be read, is not
16-bit PCM at 16000, 22050 or 44100 Hz, is silent, clips, carries a DC offset, starts
or ends abruptly (effects), when a music file is shorter than 30 s or does not
join up where it loops, when an expected sound is missing, or when the folder
grows past 8 MB.
"""

import math
import os
import struct
import sys
import wave

SILENT_DB = -40.0        # a peak below this counts as silence
CLIP_DB = -0.1           # a peak at or above this counts as clipping
DC_LIMIT = 0.005         # largest allowed mean, as a fraction of full scale
EDGE_LIMIT = 0.01        # largest first/last sample of an effect
MIN_MUSIC_SECONDS = 30.0
MAX_FOLDER_BYTES = 8 * 1024 * 1024
RATES = (16000, 22050, 44100)


def db(value):
    return 20.0 * math.log10(value) if value > 0 else float("-inf")


def read_wav(path):
    """Returns (rate, channels as lists of floats in -1..1)."""
    with wave.open(path, "rb") as src:
        if src.getcomptype() != "NONE" or src.getsampwidth() != 2:
            raise ValueError("not 16-bit PCM")
        count = src.getnchannels()
        rate = src.getframerate()
        raw = src.readframes(src.getnframes())
    values = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return rate, [[v / 32768.0 for v in values[c::count]] for c in range(count)]


def highpass(channel, rate, cutoff=150.0):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / rate)
    low = 0.0
    out = []
    for v in channel:
        low += a * (v - low)
        out.append(v - low)
    return out


def loudest_window(channel, rate, seconds=0.05):
    """RMS of the loudest 50 ms after a 12 dB/octave cut below 150 Hz, a rough
    stand-in for how loud a sound feels."""
    channel = highpass(highpass(channel, rate), rate)
    size = max(1, int(rate * seconds))
    best = 0.0
    acc = 0.0
    squares = [v * v for v in channel]
    for i, s in enumerate(squares):
        acc += s
        if i >= size:
            acc -= squares[i - size]
        best = max(best, acc)
    return math.sqrt(best / min(size, len(channel)))


def seam_problem(channel):
    """For a loop: the jump from the last sample back to the first must look like
    any other step of the waveform, not an outlier."""
    steps = sorted(abs(b - a) for a, b in zip(channel, channel[1:]))
    typical = steps[int(len(steps) * 0.99)]
    jump = abs(channel[0] - channel[-1])
    if jump > 2.0 * typical + 1e-4:
        return "loop seam jumps by %.4f (99%% of steps are under %.4f)" % (jump, typical)
    return None


def check_file(path):
    """Returns (report row, list of problems)."""
    name = os.path.basename(path)
    try:
        rate, channels = read_wav(path)
    except (wave.Error, ValueError, EOFError, struct.error) as err:
        return None, ["%s: cannot read: %s" % (name, err)]
    problems = []
    if rate not in RATES:
        problems.append("%s: sample rate %d Hz, expected one of %s" % (name, rate, RATES))
    frames = len(channels[0])
    if frames == 0:
        return None, ["%s: holds no samples" % name]
    duration = frames / rate
    every = [v for ch in channels for v in ch]
    peak = max(abs(v) for v in every)
    rms = math.sqrt(sum(v * v for v in every) / len(every))
    loud = max(loudest_window(ch, rate) for ch in channels)
    dc = max(abs(sum(ch) / len(ch)) for ch in channels)
    is_music = name.endswith("Music.wav")

    if db(peak) < SILENT_DB:
        problems.append("%s: silent (peak %.1f dBFS)" % (name, db(peak)))
    if db(peak) >= CLIP_DB:
        problems.append("%s: clips (peak %.2f dBFS)" % (name, db(peak)))
    if dc > DC_LIMIT:
        problems.append("%s: DC offset %.4f of full scale" % (name, dc))
    if is_music:
        if duration < MIN_MUSIC_SECONDS:
            problems.append("%s: music lasts %.2f s, needs at least %.0f s" % (name, duration, MIN_MUSIC_SECONDS))
        for ch in channels:
            issue = seam_problem(ch)
            if issue:
                problems.append("%s: %s" % (name, issue))
                break
    else:
        for ch in channels:
            if abs(ch[0]) > EDGE_LIMIT or abs(ch[-1]) > EDGE_LIMIT:
                problems.append("%s: starts or ends abruptly (%.3f, %.3f)" % (name, ch[0], ch[-1]))
                break
    row = (name, rate, len(channels), duration, db(peak), db(rms), db(loud), dc)
    return row, problems


def expected_names():
    """The names the synthesiser renders, when it sits beside this checker."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.dont_write_bytecode = True   # leave no cache folder in the source tree
    try:
        import synth
    except ImportError:
        return []
    return synth.ALL_NAMES


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "assets", "audio"))
    if not os.path.isdir(folder):
        print("no audio folder at %s" % folder)
        return 1
    files = sorted(f for f in os.listdir(folder) if f.lower().endswith(".wav"))
    problems = []
    rows = []
    for f in files:
        row, issues = check_file(os.path.join(folder, f))
        problems += issues
        if row:
            rows.append(row)
    present = {os.path.splitext(f)[0] for f in files}
    for name in expected_names():
        if name not in present:
            problems.append("%s.wav: missing" % name)
    size = sum(os.path.getsize(os.path.join(folder, f)) for f in files)
    if size > MAX_FOLDER_BYTES:
        problems.append("folder holds %.2f MB of audio, more than %.0f MB" % (size / 1e6, MAX_FOLDER_BYTES / 1048576))

    print("%-24s %6s %3s %8s %9s %9s %9s %8s" % ("file", "rate", "ch", "seconds", "peak dB", "rms dB", "50ms dB", "dc"))
    for name, rate, count, duration, peak, rms, loud, dc in rows:
        print("%-24s %6d %3d %8.3f %9.2f %9.2f %9.2f %8.5f" % (name, rate, count, duration, peak, rms, loud, dc))
    print("%d files, %.2f MB" % (len(rows), size / 1e6))
    for p in problems:
        print("FAIL", p)
    if not files:
        print("FAIL no WAV files in %s" % folder)
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
