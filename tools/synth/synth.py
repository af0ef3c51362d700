#!/usr/bin/env python3
"""Renders the game's sound effects and menu music from code.

A small deterministic synthesiser in plain Python (standard library only):
oscillators, seeded noise, envelopes, pitch sweeps, filters, echo and a small
reverb, plus one recipe per sound. Every random choice comes from a seeded
generator of our own, so the same script always writes the same bytes.

    python3 tools/synth/synth.py                 # render everything
    python3 tools/synth/synth.py --only jumpSound
    python3 tools/synth/synth.py --out /tmp/audio
    python3 tools/synth/synth.py --list
"""

import argparse
import math
import os
import struct
import sys
import wave

EFFECT_RATE = 44100
MUSIC_RATE = 22050
TWO_PI = 2.0 * math.pi


# ---------------------------------------------------------------------------
# Basic signal helpers. A signal is a plain list of floats in -1..1.

def samples(seconds, rate=EFFECT_RATE):
    return max(0, int(round(seconds * rate)))


def zeros(n):
    return [0.0] * n


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def ramp(n, start, end, curve="exp"):
    """Values going from start to end over n samples ("exp" needs both > 0)."""
    if n <= 1:
        return [float(start)] * n
    if curve == "exp":
        ratio = end / start
        return [start * ratio ** (i / (n - 1)) for i in range(n)]
    step = (end - start) / (n - 1)
    return [start + step * i for i in range(n)]


def hold_then_ramp(n, points, rate=EFFECT_RATE, curve="exp"):
    """Piecewise curve through (time, value) points, flat after the last one."""
    out = []
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        out.extend(ramp(samples(t1, rate) - samples(t0, rate), v0, v1, curve))
    out.extend([float(points[-1][1])] * max(0, n - len(out)))
    return out[:n]


def envelope(n, points, rate=EFFECT_RATE):
    """Linear amplitude envelope through (time, level) points, 0 after the last."""
    out = hold_then_ramp(n, points, rate, curve="lin")
    last = samples(points[-1][0], rate)
    for i in range(last, n):
        out[i] = 0.0
    return out


def fade_tail(x, seconds=0.005, rate=EFFECT_RATE):
    """Brings the last few milliseconds smoothly to zero so a cut never clicks."""
    m = min(len(x) // 4, samples(seconds, rate))
    n = len(x)
    for i in range(m):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / m)
    return x


def decay(n, tau, attack=0.001, rate=EFFECT_RATE):
    """Fast linear attack, then exponential decay with time constant tau,
    reaching exactly zero at the end."""
    a = max(1, samples(attack, rate))
    k = math.exp(-1.0 / (tau * rate))
    out = []
    level = 1.0
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(level)
            level *= k
    return fade_tail(out, rate=rate)


def adsr(n, attack, dec, sustain, release, rate=EFFECT_RATE):
    """Attack-decay-sustain envelope whose release takes the last `release` s of n."""
    a = max(1, samples(attack, rate))
    d = max(1, samples(dec, rate))
    r = max(1, samples(release, rate))
    gate = max(0, n - r)
    out = []
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i >= gate:
            v *= max(0.0, 1.0 - (i - gate) / r)
        out.append(v)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(x, g):
    return [v * g for v in x]


def mix_into(buf, sig, start=0, level=1.0):
    """Adds sig into buf from sample `start`, growing buf when needed."""
    end = start + len(sig)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, v in enumerate(sig):
        buf[start + i] += v * level
    return buf


def mix(length_s, layers, rate=EFFECT_RATE):
    """Sums (start_seconds, signal, level) layers into one signal."""
    buf = zeros(samples(length_s, rate))
    for start, sig, level in layers:
        mix_into(buf, sig, samples(start, rate), level)
    return buf


def drive(x, amount):
    """Soft saturation: thickens impacts without hard clipping."""
    norm = math.tanh(amount)
    return [math.tanh(v * amount) / norm for v in x]


# ---------------------------------------------------------------------------
# Sources.

class Noise:
    """xorshift32 white noise: tiny, seeded and identical on every machine."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s / 2147483648.0 - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() + 1.0) * 0.5


def white(n, seed):
    gen = Noise(seed)
    return [gen.next() for _ in range(n)]


def _blep(t, dt):
    """PolyBLEP correction that rounds off the steps of square and saw waves."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(shape, freq, n, rate=EFFECT_RATE, duty=0.5, phase=0.0):
    """Oscillator: shape is sine, square (pulse with `duty`), saw or triangle.

    freq is a number or a list of per-sample frequencies (for sweeps)."""
    fixed = not isinstance(freq, list)
    out = []
    t = phase % 1.0
    for i in range(n):
        f = freq if fixed else freq[i]
        dt = f / rate
        if shape == "sine":
            v = math.sin(TWO_PI * t)
        elif shape == "triangle":
            v = 4.0 * abs(t - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * t - 1.0 - _blep(t, dt)
        elif shape == "square":
            v = 1.0 if t < duty else -1.0
            v += _blep(t, dt) - _blep((t - duty) % 1.0, dt)
            v -= 2.0 * duty - 1.0  # a pulse's mean is not zero; keep it centred
        else:
            raise ValueError("unknown oscillator shape: " + shape)
        out.append(v)
        t += dt
        t -= math.floor(t)
    return out


def fm_bell(freq, ratio, index, n, tau, rate=EFFECT_RATE):
    """Two-operator FM tone whose brightness fades with its loudness: bells, chimes."""
    env = decay(n, tau, 0.0015, rate)
    out = []
    for i, level in enumerate(env):
        t = i / rate
        mod = index * level * math.sin(TWO_PI * freq * ratio * t)
        out.append(level * math.sin(TWO_PI * freq * t + mod))
    return out


def vibrato(n, base, depth, speed, delay=0.0, rate=EFFECT_RATE):
    """Per-sample frequencies around base, the wobble fading in after `delay`."""
    out = []
    onset = max(1, samples(0.12, rate))
    start = samples(delay, rate)
    for i in range(n):
        amount = 0.0 if i < start else min(1.0, (i - start) / onset)
        out.append(base * (1.0 + depth * amount * math.sin(TWO_PI * speed * i / rate)))
    return out


def bubble(f0, f1, tau, rate=EFFECT_RATE):
    """A single bubble: a sine whose pitch keeps climbing from f0 to f1 while it
    dies away over about four time constants."""
    n = samples(tau * 4.0, rate)
    return mul(osc("sine", ramp(n, f0, f1), n, rate), decay(n, tau, 0.0005, rate))


# ---------------------------------------------------------------------------
# Filters.

def lowpass1(x, cutoff, rate=EFFECT_RATE):
    a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    y = 0.0
    out = []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass1(x, cutoff, rate=EFFECT_RATE):
    low = lowpass1(x, cutoff, rate)
    return [v - l for v, l in zip(x, low)]


def svf(x, cutoff, q=0.707, mode="low", rate=EFFECT_RATE):
    """State-variable filter (a biquad in trapezoidal form) that stays stable while
    its cutoff moves; cutoff is a number or a per-sample list. mode: low/band/high."""
    fixed = not isinstance(cutoff, list)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = []
    limit = 0.45 * rate
    g = a1 = a2 = a3 = 0.0
    for i, v in enumerate(x):
        if i == 0 or not fixed:
            fc = min(limit, cutoff if fixed else cutoff[i])
            g = math.tan(math.pi * fc / rate)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
        v3 = v - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out.append(v2)
        elif mode == "band":
            out.append(v1)
        else:
            out.append(v - k * v1 - v2)
    return out


# ---------------------------------------------------------------------------
# Space.

def echo(x, delay_s, feedback, wet, rate=EFFECT_RATE, tail_s=None):
    """Feedback echo: repeats every delay_s, each repeat `feedback` times softer."""
    d = max(1, samples(delay_s, rate))
    if tail_s is None:
        tail_s = delay_s * 4
    dry = list(x) + zeros(samples(tail_s, rate))
    line = zeros(len(dry))
    for i in range(d, len(dry)):
        line[i] = dry[i - d] + feedback * line[i - d]
    return [a + wet * b for a, b in zip(dry, line)]


def reverb(x, t60, wet, damp=0.35, rate=EFFECT_RATE, tail_s=None):
    """Small Schroeder reverb: four damped combs in parallel, two allpasses in series."""
    if tail_s is None:
        tail_s = t60 * 0.6
    dry = list(x) + zeros(samples(tail_s, rate))
    n = len(dry)
    acc = zeros(n)
    for ms in (29.7, 37.1, 41.1, 43.7):
        d = samples(ms / 1000.0, rate)
        fb = 10.0 ** (-3.0 * (ms / 1000.0) / t60)
        buf = zeros(n)
        low = 0.0
        for i in range(n):
            back = buf[i - d] if i >= d else 0.0
            low += (1.0 - damp) * (back - low)
            buf[i] = dry[i] + fb * low
            acc[i] += back
    for ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = samples(ms / 1000.0, rate)
        out = zeros(n)
        for i in range(n):
            back = out[i - d] if i >= d else 0.0
            src = acc[i - d] if i >= d else 0.0
            out[i] = -g * acc[i] + src + g * back
        acc = out
    return [a + wet * 0.25 * b for a, b in zip(dry, acc)]


# ---------------------------------------------------------------------------
# Finishing and files.

def db_to_amp(db):
    return 10.0 ** (db / 20.0)


def loudest(x, rate=EFFECT_RATE, window=0.05):
    """RMS of the loudest `window` seconds after a 12 dB/octave cut below 150 Hz:
    a rough measure of how loud a short sound feels (the ear, and a phone speaker,
    hear little of the deep bass), used to balance the effects and the music."""
    x = highpass1(highpass1(x, 150.0, rate), 150.0, rate)
    size = max(1, samples(window, rate))
    acc = best = 0.0
    for i, v in enumerate(x):
        acc += v * v
        if i >= size:
            acc -= x[i - size] * x[i - size]
        best = max(best, acc)
    return math.sqrt(best / min(size, len(x)))


def finish(x, peak_db, loud_db, rate=EFFECT_RATE, fade_in=0.002, fade_out=0.010):
    """Removes DC, trims silence off the end, fades both ends and sets the level:
    the loudest 50 ms reach loud_db unless that would push the peak past peak_db."""
    x = highpass1(x, 20.0, rate)
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    top = max(abs(v) for v in x)
    end = len(x)
    while end > 1 and abs(x[end - 1]) < top * 1e-3:
        end -= 1
    x = x[:end + samples(0.005, rate)]
    n = len(x)
    fi = max(1, samples(fade_in, rate))
    fo = max(1, samples(fade_out, rate))
    window = [1.0] * n
    for i in range(min(fi, n)):
        window[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        window[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    x = mul(x, window)
    # The fades shift the mean a little; take it out in the window's shape so the
    # ends stay at zero.
    offset = sum(x) / sum(window)
    x = [v - offset * w for v, w in zip(x, window)]
    top = max(abs(v) for v in x)
    level = min(db_to_amp(peak_db) / top, db_to_amp(loud_db) / loudest(x, rate))
    return gain(x, level)


def to_pcm16(channels):
    """Interleaves channels into little-endian 16-bit PCM bytes."""
    frames = zip(*channels)
    values = []
    for frame in frames:
        for v in frame:
            values.append(max(-32767, min(32767, int(round(v * 32767.0)))))
    return struct.pack("<%dh" % len(values), *values)


def write_wav(path, channels, rate):
    with wave.open(path, "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(to_pcm16(channels))


# ---------------------------------------------------------------------------
# Recipes. Each returns a mono signal at EFFECT_RATE; `finish` is applied after.
# Effects peak at -3 dBFS at most, and their loudest 50 ms stay at or under
# EFFECT_LOUD_DB, a little below the loudest moments of the menu music; light
# sounds (clicks, steps, small hits) ask for less.

EFFECT_PEAK_DB = -3.0
EFFECT_LOUD_DB = -13.0
RECIPES = {}


def recipe(name, peak_db=EFFECT_PEAK_DB, loud_db=EFFECT_LOUD_DB):
    def register(fn):
        RECIPES[name] = (fn, peak_db, loud_db)
        return fn
    return register


@recipe("keyPickupSound")
def key_pickup():
    # Played at pitch 1.3, so it is written a little low: E5 A5 C#6 E6, a rising
    # fanfare arpeggio that lands on a ringing top note with an octave sparkle.
    notes = [(0.000, 76, 0.14), (0.055, 81, 0.14), (0.110, 85, 0.14), (0.165, 88, 0.32)]
    layers = []
    for start, note, length in notes:
        n = samples(length)
        f = midi_hz(note)
        tone = [0.55 * a + 0.30 * b for a, b in zip(osc("square", f, n, duty=0.25), osc("triangle", f, n))]
        env = decay(n, 0.05 if length < 0.2 else 0.1, 0.002)
        layers.append((start, mul(tone, env), 1.0))
    n = samples(0.3)
    layers.append((0.165, mul(osc("sine", midi_hz(100), n), decay(n, 0.08, 0.004)), 0.25))
    out = lowpass1(mix(0.5, layers), 7000)
    return echo(out, 0.07, 0.3, 0.25)


@recipe("orbPickupSound")
def orb_pickup():
    # A quick upward glint followed by a glassy two-note FM chime (E6 then B6).
    n = samples(0.05)
    glint = mul(osc("sine", ramp(n, 900, 1900), n), envelope(n, [(0, 0), (0.005, 1), (0.05, 0)]))
    bell_a = fm_bell(midi_hz(88), 2.0, 1.6, samples(0.35), 0.09)
    bell_b = fm_bell(midi_hz(95), 2.0, 1.2, samples(0.30), 0.08)
    out = mix(0.45, [(0.0, glint, 0.45), (0.035, bell_a, 0.7), (0.085, bell_b, 0.55)])
    return echo(out, 0.06, 0.25, 0.2)


@recipe("beepSound", loud_db=-14.0)
def beep():
    # The bow is fully drawn: one short, clean square beep.
    n = samples(0.11)
    tone = [0.6 * a + 0.4 * b for a, b in zip(osc("square", 1320.0, n), osc("sine", 1320.0, n))]
    return svf(mul(tone, adsr(n, 0.003, 0.03, 0.75, 0.03)), 5000.0)


@recipe("clickSound", peak_db=-6.0, loud_db=-20.0)
def click():
    # A tiny bright tick for buttons.
    n = samples(0.03)
    tick = mul(osc("sine", 3200.0, n), decay(n, 0.0018, 0.0003))
    grit = mul(highpass1(white(n, 11), 2500), decay(n, 0.0008, 0.0002))
    return [a + 0.5 * b for a, b in zip(tick, grit)]


@recipe("clickSound2", peak_db=-6.0, loud_db=-20.0)
def click2():
    # A second, lower and woodier tick.
    n = samples(0.045)
    tock = mul(osc("sine", ramp(n, 1500, 1100), n), decay(n, 0.0035, 0.0003))
    grit = mul(svf(white(n, 12), 2500.0, 1.5, "band"), decay(n, 0.0015, 0.0002))
    return [a + 0.6 * b for a, b in zip(tock, grit)]


@recipe("swingSound")
def swing():
    # Sword swish: band-passed noise whose centre sweeps up then down as the blade
    # passes, over a softer airy layer and a faint whistle at the band centre.
    n = samples(0.30)
    centre = hold_then_ramp(n, [(0.0, 600), (0.12, 2800), (0.30, 900)])
    swish = svf(white(n, 21), centre, 1.3, "band")
    air = svf(white(n, 22), 900.0, 0.7, "low")
    whistle = osc("sine", centre, n)
    shape = envelope(n, [(0.0, 0.0), (0.09, 1.0), (0.15, 0.85), (0.30, 0.0)])
    body = [a + 0.25 * b + 0.04 * c for a, b, c in zip(swish, air, whistle)]
    return mul(body, [s * s for s in shape])


@recipe("jumpSound")
def jump():
    # Springy upward blip: a quarter-duty square gliding up, with a triangle an
    # octave below for body and a little wobble like a released spring.
    n = samples(0.20)
    glide = hold_then_ramp(n, [(0.0, 230), (0.09, 600), (0.20, 680)])
    wobble = [f * (1.0 + 0.025 * math.sin(TWO_PI * 28.0 * i / EFFECT_RATE) * math.exp(-i / (0.06 * EFFECT_RATE)))
              for i, f in enumerate(glide)]
    top = osc("square", wobble, n, duty=0.25)
    low = osc("triangle", [f * 0.5 for f in wobble], n)
    tone = [0.6 * a + 0.5 * b for a, b in zip(top, low)]
    return lowpass1(mul(tone, adsr(n, 0.003, 0.06, 0.6, 0.08)), 4500)


@recipe("arrowPullSound", loud_db=-15.0)
def arrow_pull():
    # Creaking stretch: the bow's stick-slip creaks (clicks into a resonant wooden
    # body) come faster and higher as the string is drawn, over a faint rub.
    n = samples(0.52)
    gen = Noise(31)
    impulses = zeros(n)
    t = 0.01
    while t < 0.48:
        progress = t / 0.48
        i = samples(t)
        impulses[i] += gen.uniform(0.5, 1.0) * (0.5 + 0.5 * progress)
        rate_hz = 28.0 + 45.0 * progress
        t += (1.0 / rate_hz) * gen.uniform(0.75, 1.25)
    body_a = svf(impulses, ramp(n, 420, 700), 14.0, "band")
    body_b = svf(impulses, ramp(n, 950, 1500), 9.0, "band")
    rub = svf(white(n, 32), 2600.0, 1.2, "band")
    rub = mul(rub, ramp(n, 0.2, 1.0, "lin"))
    out = [a + 0.6 * b + 0.05 * c for a, b, c in zip(body_a, body_b, rub)]
    return mul(out, envelope(n, [(0.0, 0.0), (0.03, 1.0), (0.46, 1.0), (0.52, 0.0)]))


@recipe("arrowReleaseSound")
def arrow_release():
    # Twang: a plucked string (additive, bright harmonics dying first) that snaps
    # slightly flat-to-true, plus the short hiss of the arrow leaving.
    n = samples(0.42)
    bend = hold_then_ramp(n, [(0.0, 1.05), (0.03, 1.0)])
    f0 = 196.0
    string = zeros(n)
    for k in range(1, 21):
        amp = (1.0 / k) * (1.0 if k % 2 else 0.7)
        stretch = k * (1.0 + 0.0008 * k * k)   # a stiff string's overtones run sharp
        partial = osc("sine", [f0 * stretch * b for b in bend], n, phase=0.1 * k)
        env = decay(n, 0.22 / (1.0 + 0.4 * (k - 1)), 0.0005)
        for i in range(n):
            string[i] += amp * partial[i] * env[i]
    m = samples(0.08)
    hiss = mul(svf(white(m, 41), ramp(m, 4000, 1500), 1.0, "band"), envelope(m, [(0, 0), (0.005, 1), (0.08, 0)]))
    return mix(0.42, [(0.0, string, 0.5), (0.0, hiss, 0.5)])


@recipe("arrowHitSound")
def arrow_hit():
    # Thunk: a sharp contact click, a hollow wooden knock (two damped modes) and
    # a low thump, then a brief quiver of the shaft.
    n = samples(0.24)
    click_ = mul(lowpass1(white(n, 51), 3500), decay(n, 0.003, 0.0002))
    knock_a = mul(osc("sine", ramp(n, 360, 310), n), decay(n, 0.045, 0.0005))
    knock_b = mul(osc("sine", ramp(n, 800, 720), n), decay(n, 0.022, 0.0005))
    thump = mul(osc("sine", ramp(n, 150, 80), n), decay(n, 0.05, 0.001))
    quiver = [math.sin(TWO_PI * 430 * i / EFFECT_RATE) * (0.5 + 0.5 * math.sin(TWO_PI * 32 * i / EFFECT_RATE))
              for i in range(n)]
    quiver = mul(quiver, envelope(n, [(0.0, 0.0), (0.02, 1.0), (0.22, 0.0)]))
    return drive([0.6 * a + 0.7 * b + 0.4 * c + 0.6 * d + 0.08 * e
                  for a, b, c, d, e in zip(click_, knock_a, knock_b, thump, quiver)], 1.5)


@recipe("jumperSlapSound")
def jumper_slap():
    # Slap: like a hand clap, three rapid noise bursts in a mid band, with a
    # fleshy low smack under them.
    n = samples(0.16)
    layers = []
    for k, start in enumerate((0.0, 0.006, 0.013)):
        burst = svf(white(n, 61 + k), 1700.0, 0.9, "band")
        layers.append((start, mul(burst, decay(n, 0.018 if k == 2 else 0.006, 0.0003)), 1.0 if k == 2 else 0.7))
    m = samples(0.1)
    layers.append((0.0, mul(osc("sine", ramp(m, 190, 110), m), decay(m, 0.03, 0.0005)), 0.6))
    return drive(mix(0.16, layers), 1.6)


@recipe("strikerThrowSound")
def striker_throw():
    # A thrown-object whoosh: a flick, then noise sweeping down as it flies away;
    # quicker and higher than the sword swing.
    n = samples(0.24)
    centre = hold_then_ramp(n, [(0.0, 2400), (0.24, 700)])
    whoosh = svf(white(n, 71), centre, 1.6, "band")
    shape = envelope(n, [(0.0, 0.0), (0.025, 1.0), (0.24, 0.0)])
    whoosh = mul(whoosh, [s ** 1.5 for s in shape])
    m = samples(0.01)
    flick = mul(highpass1(white(m, 72), 3000), decay(m, 0.002, 0.0002))
    return mix(0.24, [(0.0, whoosh, 1.0), (0.0, flick, 0.35)])


@recipe("summonSound", loud_db=-14.0)
def summon():
    # Eerie rising shimmer: a minor-third and tritone cluster of wavering voices
    # gliding up together, with a band of airy noise climbing above them, in a room.
    n = samples(1.05)
    glide = ramp(n, 180, 540)
    voices = zeros(n)
    for k, (ratio, wobble) in enumerate(((1.0, 5.1), (1.189, 5.7), (1.414, 4.6), (2.012, 6.3))):
        freq = [f * ratio * (1.0 + 0.012 * math.sin(TWO_PI * wobble * i / EFFECT_RATE + k))
                for i, f in enumerate(glide)]
        tone = [0.6 * a + 0.4 * b for a, b in zip(osc("triangle", freq, n, phase=0.25 * k), osc("sine", freq, n))]
        for i in range(n):
            voices[i] += tone[i] * 0.3
    tremolo = [0.75 + 0.25 * math.sin(TWO_PI * (7.0 * t + 4.0 * t * t)) for t in (i / EFFECT_RATE for i in range(n))]
    shimmer = svf(white(n, 81), ramp(n, 2000, 6500), 7.0, "band")
    body = [v * tr + 0.6 * s for v, tr, s in zip(voices, tremolo, shimmer)]
    body = mul(body, envelope(n, [(0.0, 0.0), (0.6, 1.0), (0.8, 1.0), (1.05, 0.0)]))
    return reverb(body, 1.1, 0.35, tail_s=0.5)


@recipe("orbPrepareSound", peak_db=-4.0, loud_db=-15.0)
def orb_prepare():
    # Charging hum: two detuned saws rising an octave under a resonant filter that
    # opens up, with a throb that speeds up and a thin whine climbing as the
    # charge builds.
    n = samples(0.85)
    freq = ramp(n, 70, 140)
    saws = [a + b for a, b in zip(osc("saw", freq, n), osc("saw", [f * 1.012 for f in freq], n, phase=0.3))]
    hum = svf(saws, ramp(n, 250, 3000), 3.0, "low")
    tone = osc("sine", [2.0 * f for f in freq], n)
    throb = []
    phase = 0.0
    for i in range(n):
        phase += (6.0 + 18.0 * i / n) / EFFECT_RATE
        throb.append(0.7 + 0.3 * math.sin(TWO_PI * phase))
    whine = mul(osc("sine", ramp(n, 300, 1500), n), ramp(n, 0.0, 1.0, "lin"))
    swell = ramp(n, 0.3, 1.0, "lin")
    out = [(0.45 * h + 0.35 * t) * th * s + 0.12 * w for h, t, th, s, w in zip(hum, tone, throb, swell, whine)]
    return mul(out, envelope(n, [(0.0, 0.0), (0.04, 1.0), (0.80, 1.0), (0.85, 0.0)]))


@recipe("explosionSound", loud_db=-12.5)
def explosion():
    # Boom: a noise blast whose filter closes from bright to dark, a deep rumble,
    # a sub thump falling in pitch, crackle in the tail, saturated and in a room.
    n = samples(1.3)
    blast = svf(white(n, 91), hold_then_ramp(n, [(0.0, 4500), (0.8, 180)]), 0.8, "low")
    blast = mul(blast, decay(n, 0.30, 0.003))
    rumble = mul(svf(white(n, 92), 160.0, 0.9, "low"), decay(n, 0.55, 0.01))
    thump = mul(osc("sine", hold_then_ramp(n, [(0.0, 95), (0.3, 35)]), n), decay(n, 0.22, 0.002))
    gen = Noise(93)
    sparks = zeros(n)
    for i in range(samples(0.05), n):
        if gen.next() > 0.9965:
            sparks[i] = gen.uniform(-1.0, 1.0) * math.exp(-i / (0.35 * EFFECT_RATE))
    crackle = svf(sparks, 2500.0, 1.5, "band")
    body = drive([1.0 * a + 1.6 * b + 0.9 * c for a, b, c in zip(blast, rumble, thump)], 2.0)
    body = [b + 1.2 * c for b, c in zip(body, crackle)]
    return reverb(body, 1.3, 0.25, tail_s=0.3)


@recipe("smallHitSound", loud_db=-17.0)
def small_hit():
    # The lightest hit: a crisp mechanical tick-knock (levers, arrows on things).
    n = samples(0.11)
    knock = mul(osc("sine", 1050.0, n), decay(n, 0.018, 0.0003))
    ring = mul(osc("sine", 2350.0, n), decay(n, 0.008, 0.0003))
    click_ = mul(svf(white(n, 101), 3000.0, 1.0, "band"), decay(n, 0.003, 0.0002))
    return [0.6 * a + 0.35 * b + 0.8 * c for a, b, c in zip(knock, ring, click_)]


@recipe("littleHitSound", loud_db=-15.0)
def little_hit():
    # A light blow on a body: a short bright smack over a small falling thud.
    n = samples(0.15)
    smack = mul(svf(white(n, 111), 1800.0, 0.9, "band"), decay(n, 0.022, 0.0005))
    thud = mul(osc("sine", ramp(n, 420, 250), n), decay(n, 0.035, 0.001))
    return drive([1.0 * a + 0.6 * b for a, b in zip(smack, thud)], 1.4)


@recipe("mediumHitSound", loud_db=-13.5)
def medium_hit():
    # A solid punch: darker noise, a deeper thud with a mid knock, some grit.
    n = samples(0.28)
    crunch = mul(svf(white(n, 121), 3000.0, 0.8, "low"), decay(n, 0.045, 0.0008))
    thud = mul(osc("sine", hold_then_ramp(n, [(0.0, 210), (0.12, 85)]), n), decay(n, 0.07, 0.001))
    knock = mul(osc("sine", ramp(n, 480, 300), n), decay(n, 0.03, 0.001))
    return drive([0.8 * a + 0.9 * b + 0.5 * c for a, b, c in zip(crunch, thud, knock)], 2.0)


@recipe("heavyHitSound", loud_db=-12.5)
def heavy_hit():
    # The biggest impact: a dark closing noise blast, a deep falling sub thud and a
    # mid body, heavily saturated with a short room tail.
    n = samples(0.5)
    blast = svf(white(n, 131), hold_then_ramp(n, [(0.0, 1800), (0.2, 400)]), 0.8, "low")
    blast = mul(blast, decay(n, 0.09, 0.001))
    sub = mul(osc("sine", hold_then_ramp(n, [(0.0, 130), (0.25, 42)]), n), decay(n, 0.16, 0.001))
    body = mul(osc("sine", ramp(n, 300, 150), n), decay(n, 0.07, 0.001))
    hit = drive([0.9 * a + 1.0 * b + 0.6 * c for a, b, c in zip(blast, sub, body)], 2.6)
    return reverb(hit, 0.5, 0.18, tail_s=0.15)


@recipe("crawlerStepSound", peak_db=-6.0, loud_db=-19.0)
def crawler_step():
    # A small soft footfall with a faint scratch of claws.
    n = samples(0.09)
    thud = mul(osc("sine", ramp(n, 160, 95), n), decay(n, 0.022, 0.001))
    pad = mul(lowpass1(white(n, 141), 1200), decay(n, 0.008, 0.0005))
    claw = mul(svf(white(n, 142), 3500.0, 2.0, "band"), decay(n, 0.004, 0.0003))
    return [a + 0.5 * b + 0.15 * c for a, b, c in zip(thud, pad, claw)]


@recipe("callistoStepSound", peak_db=-4.5, loud_db=-16.0)
def callisto_step():
    # A heavy creature's footfall: lower and longer than the crawler's.
    n = samples(0.16)
    thud = mul(osc("sine", ramp(n, 115, 58), n), decay(n, 0.045, 0.0015))
    mid = mul(osc("sine", ramp(n, 270, 200), n), decay(n, 0.02, 0.001))
    dirt = mul(lowpass1(white(n, 151), 700), decay(n, 0.02, 0.001))
    return drive([a + 0.4 * b + 0.7 * c for a, b, c in zip(thud, mid, dirt)], 1.3)


@recipe("callistoPunchSound")
def callisto_punch():
    # Heavy whack: a short rising whoosh of the fist, then a saturated impact with
    # a sharp crack on top.
    n = samples(0.07)
    whoosh = mul(svf(white(n, 161), ramp(n, 800, 2500), 1.4, "band"), ramp(n, 0.05, 1.0))
    m = samples(0.33)
    smack = mul(svf(white(m, 162), 1200.0, 0.7, "band"), decay(m, 0.04, 0.0005))
    thud = mul(osc("sine", hold_then_ramp(m, [(0.0, 170), (0.12, 55)]), m), decay(m, 0.09, 0.001))
    crack = mul(highpass1(white(m, 163), 3000), decay(m, 0.006, 0.0002))
    impact = drive([1.0 * a + 1.0 * b + 0.5 * c for a, b, c in zip(smack, thud, crack)], 3.0)
    return mix(0.40, [(0.0, whoosh, 0.35), (0.06, impact, 1.0)])


@recipe("swimmerPopSound")
def swimmer_pop():
    # Bubbly pop: a bubble chirping upward, a tiny click as it bursts and a
    # smaller bubble after it.
    first = bubble(350, 1500, 0.035)
    second = bubble(750, 2000, 0.02)
    m = samples(0.004)
    pop = mul(highpass1(white(m, 171), 2000), decay(m, 0.001, 0.0001))
    return mix(0.2, [(0.0, first, 1.0), (0.055, pop, 0.3), (0.05, second, 0.4)])


@recipe("splashSound")
def splash():
    # Splash: a burst of watery noise falling in brightness, a softer body and a
    # scatter of small bubbles that thin out as the water settles.
    n = samples(0.75)
    spray = mul(svf(white(n, 181), hold_then_ramp(n, [(0.0, 2600), (0.4, 900)]), 0.6, "band"),
                decay(n, 0.16, 0.008))
    body = mul(svf(white(n, 182), 600.0, 0.7, "low"), decay(n, 0.1, 0.005))
    layers = [(0.0, spray, 1.0), (0.0, body, 0.8)]
    gen = Noise(183)
    for _ in range(20):
        # Squaring a uniform draw crowds the bubbles towards the start.
        when = gen.uniform(0.0, 1.0) ** 2
        f0 = gen.uniform(450, 1400)
        b = bubble(f0, f0 * gen.uniform(1.5, 2.3), gen.uniform(0.01, 0.025))
        layers.append((0.02 + 0.58 * when, b, 0.45 * (1.0 - 0.7 * when)))
    return mix(0.75, layers)


@recipe("bossShotSound")
def boss_shot():
    # The warlord's throw and, an octave down, his pull: a heavy whoosh of low
    # band noise sweeping up, with a metallic ring as the steel leaves his hand.
    n = samples(0.45)
    centre = hold_then_ramp(n, [(0.0, 350), (0.18, 1900), (0.45, 600)])
    whoosh = svf(white(n, 191), centre, 1.1, "band")
    shape = envelope(n, [(0.0, 0.0), (0.14, 1.0), (0.22, 0.8), (0.45, 0.0)])
    ring = mul(fm_bell(1320.0, 1.41, 2.0, n, 0.12), envelope(n, [(0.0, 0.0), (0.16, 0.0), (0.18, 1.0), (0.45, 0.3)]))
    return [a * b * b + 0.35 * c for a, b, c in zip(whoosh, shape, ring)]


@recipe("bossSlamSound", loud_db=-12.5)
def boss_slam():
    # The warlord landing sword-first: a deep falling sub, a stone crack and a
    # rumble of gravel settling, saturated in a big hall.
    n = samples(1.0)
    sub = mul(osc("sine", hold_then_ramp(n, [(0.0, 110), (0.35, 32)]), n), decay(n, 0.28, 0.002))
    crack = mul(svf(white(n, 201), hold_then_ramp(n, [(0.0, 3800), (0.25, 700)]), 0.9, "low"), decay(n, 0.06, 0.0005))
    gravel = mul(svf(white(n, 202), 450.0, 0.8, "low"), decay(n, 0.4, 0.02))
    body = drive([1.0 * a + 0.9 * b + 0.8 * c for a, b, c in zip(sub, crack, gravel)], 2.4)
    return reverb(body, 1.1, 0.22, tail_s=0.25)


# ---------------------------------------------------------------------------
# Menu music: a bright C-major chiptune loop at about 138 beats per minute, in
# three eight-bar sections (theme, theme with harmony, bridge). It is rendered
# into a circular buffer: anything ringing past the end wraps to the start, so
# the file loops without a seam.

MUSIC_PEAK_DB = -3.0
STEP = 2400                 # samples per sixteenth note at MUSIC_RATE
BAR = 16 * STEP
NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Chord name -> (bass root, arpeggio notes).
CHORDS = {
    "C": (48, (60, 64, 67)),
    "G": (43, (59, 62, 67)),
    "Am": (45, (57, 60, 64)),
    "F": (41, (57, 60, 65)),
    "Em": (40, (55, 59, 64)),
    "Bb": (46, (58, 62, 65)),
}

# One entry per bar; "F G" splits a bar in two halves.
PROGRESSION = (
    "C G Am F C G F G".split()
    + ["C", "G", "Am", "F", "C", "G", "F G", "C"]
    + "F G Em Am F G Bb G".split()
)

THEME = [
    "G4:2 C5:2 E5:3 D5:1 C5:4 G4:4",
    "B4:2 D5:2 G5:3 F5:1 E5:2 D5:2 B4:4",
    "C5:2 E5:2 A5:4 G5:2 E5:2 C5:4",
    "F5:4 E5:2 D5:2 C5:4 A4:4",
    "G4:2 C5:2 E5:3 D5:1 C5:2 E5:2 G5:4",
    "A5:2 G5:2 F5:2 D5:2 B4:4 D5:4",
]
MELODY = THEME + [
    "C5:2 D5:2 F5:4 E5:2 D5:2 C5:4",
    "D5:6 C5:1 B4:1 G4:4 r:4",
] + THEME + [
    "A4:2 C5:2 F5:4 G5:2 F5:2 D5:4",
    "E5:4 D5:2 C5:10",
] + [
    "A4:4 C5:4 F5:6 E5:2",
    "D5:6 E5:2 D5:4 B4:4",
    "E5:4 G5:4 B5:6 A5:2",
    "A5:6 G5:2 E5:4 C5:4",
    "A4:4 C5:4 F5:4 A5:4",
    "G5:6 F5:2 D5:4 B4:4",
    "Bb4:4 D5:4 F5:4 Bb5:4",
    "A5:4 G5:4 F5:2 D5:2 B4:2 D5:2",
]
BARS = len(PROGRESSION)
LOOP = BARS * BAR


def parse_note(name):
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_OFFSETS[letter] + shift


def melody_events():
    """(start step, length in steps, midi note or None) for the whole loop."""
    events = []
    for bar, text in enumerate(MELODY):
        step = bar * 16
        for token in text.split():
            name, length = token.split(":")
            length = int(length)
            events.append((step, length, None if name == "r" else parse_note(name)))
            step += length
        if step != (bar + 1) * 16:
            raise ValueError("melody bar %d does not fill 16 steps" % (bar + 1))
    return events


def chord_at_steps():
    """(start step, length in steps, chord name) for every chord of the loop."""
    out = []
    for bar, entry in enumerate(PROGRESSION):
        names = entry.split()
        length = 16 // len(names)
        for k, name in enumerate(names):
            out.append((bar * 16 + k * length, length, name))
    return out


C_MAJOR = (0, 2, 4, 5, 7, 9, 11)


def third_below(note):
    """The C-major scale note two scale steps below (a diatonic third)."""
    octave, pc = divmod(note, 12)
    degree = C_MAJOR.index(pc)
    degree -= 2
    if degree < 0:
        degree += 7
        octave -= 1
    return octave * 12 + C_MAJOR[degree]


def add_loop(buf, sig, start, level=1.0):
    """Adds sig into the circular buffer from `start`, wrapping past the end."""
    n = len(buf)
    for i, v in enumerate(sig):
        buf[(start + i) % n] += v * level


def lowpass1_loop(x, cutoff, rate=MUSIC_RATE):
    """One-pole low-pass of a looping signal: a warm-up lap makes it seamless."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    y = 0.0
    for v in x:
        y += a * (v - y)
    out = []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def lead_note(note, steps, duty, rate=MUSIC_RATE):
    n = steps * STEP + samples(0.04, rate)
    freq = vibrato(n, midi_hz(note), 0.008, 5.5, delay=0.2, rate=rate)
    env = adsr(n, 0.004, 0.09, 0.65, 0.05, rate)
    return mul(osc("square", freq, n, rate, duty=duty), env)


def render_lead(events, duty_for_bar, transform=None):
    buf = zeros(LOOP)
    for step, length, note in events:
        if note is None:
            continue
        if transform:
            note = transform(note)
        add_loop(buf, lead_note(note, length, duty_for_bar(step // 16)), step * STEP)
    return lowpass1_loop(buf, 6000.0)


def render_arpeggio():
    buf = zeros(LOOP)
    for start, length, name in chord_at_steps():
        tones = CHORDS[name][1]
        cycle = (tones[0], tones[1], tones[2], tones[0] + 12)
        bridge = start >= 16 * 16
        every = 2 if bridge else 1
        order = (0, 2, 3, 2) if bridge else (0, 1, 2, 3)
        for k, step in enumerate(range(start, start + length, every)):
            note = cycle[order[k % 4]]
            n = every * STEP + samples(0.02, MUSIC_RATE)
            env = decay(n, 0.06 if bridge else 0.045, 0.002, MUSIC_RATE)
            add_loop(buf, mul(osc("square", midi_hz(note), n, MUSIC_RATE, duty=0.125), env), step * STEP)
    return lowpass1_loop(buf, 5000.0)


def render_bass():
    buf = zeros(LOOP)
    straight = (0, 12, 0, 12, 0, 12, 7, 12)
    for start, length, name in chord_at_steps():
        root = CHORDS[name][0]
        bar = start // 16
        if 16 <= bar < 20:
            pattern = [(0, 3, 0), (3, 3, 0), (6, 2, 12), (8, 2, 0), (10, 2, 7), (12, 2, 12), (14, 2, 7)]
        else:
            pattern = [(2 * k, 2, straight[k]) for k in range(8)]
        for offset, steps, interval in pattern:
            if offset >= length:
                continue
            n = steps * STEP
            env = adsr(n, 0.003, 0.05, 0.85, 0.02, MUSIC_RATE)
            tone = osc("triangle", midi_hz(root + interval), n, MUSIC_RATE)
            add_loop(buf, mul(tone, env), (start + offset) * STEP)
    return buf


def drum_kit():
    r = MUSIC_RATE
    n = samples(0.22, r)
    kick = mul(osc("sine", hold_then_ramp(n, [(0.0, 170), (0.06, 48)], r), n, r), decay(n, 0.09, 0.001, r))
    kick = [k + 0.3 * c for k, c in zip(kick, mul(lowpass1(white(n, 201), 3000, r), decay(n, 0.003, 0.0002, r)))]
    n = samples(0.2, r)
    snare = mul(svf(white(n, 202), 2200.0, 0.7, "band", r), decay(n, 0.06, 0.0008, r))
    body = mul(osc("triangle", ramp(n, 220, 170), n, r), decay(n, 0.04, 0.0008, r))
    snare = [a + 0.5 * b for a, b in zip(snare, body)]
    n = samples(0.06, r)
    hat = mul(svf(white(n, 203), 7000.0, 0.8, "high", r), decay(n, 0.014, 0.0003, r))
    n = samples(0.25, r)
    open_hat = mul(svf(white(n, 204), 6500.0, 0.8, "high", r), decay(n, 0.07, 0.0005, r))
    n = samples(1.4, r)
    crash = mul(svf(white(n, 205), 4500.0, 0.6, "high", r), decay(n, 0.45, 0.001, r))
    return {"kick": kick, "snare": snare, "hat": hat, "open": open_hat, "crash": crash}


def drum_pattern(bar):
    """(step, drum, level) hits of one bar."""
    hits = []
    half_time = 16 <= bar < 20
    if half_time:
        hits += [(0, "kick", 1.0), (6, "kick", 0.8), (8, "snare", 1.0)]
    else:
        hits += [(0, "kick", 1.0), (8, "kick", 1.0), (10, "kick", 0.7), (4, "snare", 1.0), (12, "snare", 1.0)]
    for step in range(0, 16, 2):
        if step == 14 and not half_time:
            hits.append((step, "open", 0.8))
        else:
            hits.append((step, "hat", 1.0 if step % 4 == 0 else 0.7))
    if bar in (7, 15):           # small fill into the next section
        hits = [h for h in hits if h[0] < 12 or h[1] == "kick"]
        hits += [(12, "snare", 0.7), (13, "snare", 0.5), (14, "snare", 0.8), (15, "snare", 1.0)]
    if bar == BARS - 1:          # snare roll back into the top of the loop
        hits = [h for h in hits if h[0] < 8]
        hits += [(s, "snare", 0.35 + 0.65 * (s - 8) / 7) for s in range(8, 16)]
    if bar in (0, 8, 16):
        hits.append((0, "crash", 1.0))
    return hits


def render_drums(kit, pan_of):
    left, right = zeros(LOOP), zeros(LOOP)
    levels = {"kick": 0.42, "snare": 0.3, "hat": 0.09, "open": 0.07, "crash": 0.13}
    for bar in range(BARS):
        for step, drum, level in drum_pattern(bar):
            gl, gr = pan_of[drum]
            start = (bar * 16 + step) * STEP
            add_loop(left, kit[drum], start, level * levels[drum] * gl)
            add_loop(right, kit[drum], start, level * levels[drum] * gr)
    return left, right


def pan(p):
    """Equal-power left/right gains for a position from -1 (left) to 1 (right)."""
    angle = (p + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def compress_loop(channels, threshold, ratio, release, rate=MUSIC_RATE):
    """Stereo-linked peak compressor for a looping signal: tames the moments
    where kick, bass and lead coincide so the mix can sit louder. A warm-up lap
    sets the envelope as it stands at the loop point, keeping the seam clean."""
    k = math.exp(-1.0 / (release * rate))
    levels = [max(abs(l), abs(r)) for l, r in zip(*channels)]
    env = 0.0
    for v in levels:
        env = v if v > env else env * k
    gains = []
    for v in levels:
        env = v if v > env else env * k
        gains.append(1.0 if env <= threshold else (threshold / env) ** (1.0 - 1.0 / ratio))
    return [[v * g for v, g in zip(ch, gains)] for ch in channels]


def rotate(x, shift):
    shift %= len(x)
    return x[-shift:] + x[:-shift] if shift else list(x)


def menu_music():
    events = melody_events()
    lead = render_lead(events, lambda bar: 0.5 if bar >= 16 else 0.25)
    harmony_events = [e for e in events if 8 <= e[0] // 16 < 16]
    harmony = render_lead(harmony_events, lambda bar: 0.5, transform=third_below)
    arpeggio = render_arpeggio()
    bass = render_bass()
    drum_pans = {"kick": pan(0.0), "snare": pan(0.05), "hat": pan(0.3), "open": pan(0.3), "crash": pan(-0.2)}
    drums_l, drums_r = render_drums(drum_kit(), drum_pans)

    parts = [(lead, 0.26, 0.0), (harmony, 0.14, 0.35), (arpeggio, 0.20, -0.4), (bass, 0.30, 0.0)]
    left, right = drums_l, drums_r
    for sig, level, position in parts:
        gl, gr = pan(position)
        left = [a + v * level * gl for a, v in zip(left, sig)]
        right = [a + v * level * gr for a, v in zip(right, sig)]

    # Ping-pong echo of the lead, a dotted eighth apart, darker on each repeat.
    echo_src = lowpass1_loop(lead, 3000.0)
    for k, level in enumerate((0.30, 0.18, 0.10, 0.06), start=1):
        delayed = rotate(echo_src, k * 3 * STEP)
        gl, gr = pan(-0.6 if k % 2 else 0.6)
        left = [a + v * 0.30 * level * gl for a, v in zip(left, delayed)]
        right = [a + v * 0.30 * level * gr for a, v in zip(right, delayed)]

    channels = []
    for ch in (left, right):
        mean = sum(ch) / len(ch)
        channels.append([v - mean for v in ch])
    top = max(max(abs(v) for v in ch) for ch in channels)
    channels = compress_loop([gain(ch, 1.0 / top) for ch in channels], 0.35, 3.0, 0.15)
    top = max(max(abs(v) for v in ch) for ch in channels)
    return [gain(ch, db_to_amp(MUSIC_PEAK_DB) / top) for ch in channels]


# ---------------------------------------------------------------------------
# Level music: one calm loop a look, mono at a lower rate (soft timbres need
# little treble, and the files stay small). Each is written into a circular
# buffer like the menu music, so it loops without a seam.

LEVEL_RATE = 16000
LEVEL_PEAK_DB = -4.0


def loop_buffer(n):
    return [0.0] * n


def loop_reverb(x, t60, wet, damp=0.4, rate=LEVEL_RATE):
    """The small reverb run over two laps of a loop, keeping the second: the
    tail of the end rings on into the start, so the seam stays clean."""
    n = len(x)
    wetted = reverb(list(x) + list(x), t60, wet, damp, rate, tail_s=0.0)
    return wetted[n:2 * n]


def loop_echo(x, delay, repeats, feedback, cutoff, rate=LEVEL_RATE):
    """Repeats of a looping signal `delay` samples apart, each softer and
    darker; the repeats past the end wrap round to the start."""
    out = list(x)
    tap = list(x)
    for k in range(1, repeats + 1):
        tap = lowpass1_loop(tap, cutoff, rate)
        shifted_tap = rotate(tap, k * delay)
        level = feedback ** k
        out = [a + level * b for a, b in zip(out, shifted_tap)]
    return out


def highpass1_loop(x, cutoff, rate=LEVEL_RATE):
    return [v - low for v, low in zip(x, lowpass1_loop(x, cutoff, rate))]


def level_master(x, rms_db):
    """Centres a loop, tames its peaks and sets its level: the RMS reaches rms_db
    unless that would push the peak past LEVEL_PEAK_DB."""
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    top = max(abs(v) for v in x)
    x = gain(x, 1.0 / top)
    x = compress_loop([x, x], 0.5, 2.5, 0.25, LEVEL_RATE)[0]
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    top = max(abs(v) for v in x)
    return gain(x, min(db_to_amp(LEVEL_PEAK_DB) / top, db_to_amp(rms_db) / rms))


def bar_events(bars, step):
    """(start sample, length in samples, midi note or None) from bars written
    like the menu theme ("A4:4 D5:4 ..." in sixteenths, 16 to a bar)."""
    events = []
    for bar, text in enumerate(bars):
        at = bar * 16
        for token in text.split():
            name, length = token.split(":")
            length = int(length)
            events.append((at * step, length * step, None if name == "r" else parse_note(name)))
            at += length
        if at != (bar + 1) * 16:
            raise ValueError("bar %d does not fill 16 steps" % (bar + 1))
    return events


# The meadow: a calm night tune in D major at about 104 beats a minute, 16 bars
# (36.8 s). A breathy flute over a harp's arpeggios, a soft pad and bass, a
# shaker and a heartbeat kick, crickets in the grass.
MEADOW_STEP = 2300
MEADOW_CHORDS = "D Bm G A D F#m G A Bm G D A G A Bm A".split()
MEADOW_TONES = {"D": (50, (62, 66, 69)), "Bm": (47, (59, 62, 66)), "G": (43, (55, 59, 62)),
                "A": (45, (57, 61, 64)), "F#m": (42, (54, 57, 61))}
MEADOW_TUNE = [
    "A4:4 D5:4 F#5:6 E5:2", "D5:4 B4:4 F#4:8", "G4:4 B4:4 D5:4 E5:4", "C#5:6 B4:2 A4:8",
    "A4:4 D5:4 F#5:4 A5:4", "A5:6 F#5:2 E5:4 C#5:4", "D5:4 E5:4 G5:4 F#5:2 E5:2", "E5:12 r:4",
    "F#5:4 D5:4 B4:6 C#5:2", "D5:4 B4:4 G4:8", "A4:4 D5:4 F#5:4 E5:2 D5:2", "E5:6 C#5:2 A4:8",
    "B4:4 D5:4 G5:6 F#5:2", "E5:4 C#5:4 A5:6 G5:2", "F#5:4 D5:4 B4:4 C#5:4", "D5:2 C#5:2 B4:2 C#5:2 A4:8",
]


def flute_note(note, n, rate, seed):
    """A soft flute: a sine with a touch of its octave, a slow swell, vibrato
    after a moment and a breath of noise at the start."""
    freq = vibrato(n, midi_hz(note), 0.006, 5.0, delay=0.25, rate=rate)
    body = osc("sine", freq, n, rate)
    octave = osc("sine", [2 * f for f in freq], n, rate)
    env = adsr(n, 0.06, 0.2, 0.8, 0.12, rate)
    breath = mul(svf(white(n, seed), 2 * midi_hz(note), 2.0, "band", rate), decay(n, 0.08, 0.01, rate))
    return [e * (b + 0.18 * o) + 0.25 * br for e, b, o, br in zip(env, body, octave, breath)]


def harp_note(note, n, rate):
    tone = [a + 0.35 * b for a, b in zip(osc("sine", midi_hz(note), n, rate), osc("triangle", midi_hz(note), n, rate))]
    return mul(tone, decay(n, 0.32, 0.003, rate))


def meadow_music():
    rate, step = LEVEL_RATE, MEADOW_STEP
    bar = 16 * step
    n = len(MEADOW_CHORDS) * bar
    lead, harp, pad, bass, perc = (loop_buffer(n) for _ in range(5))
    for k, (start, length, note) in enumerate(bar_events(MEADOW_TUNE, step)):
        if note is not None:
            add_loop(lead, flute_note(note, length + samples(0.1, rate), rate, 300 + k), start)
    pattern = (0, 1, 2, 3, 4, 3, 2, 1)  # up two octaves of the chord and back, in eighths
    for b, name in enumerate(MEADOW_CHORDS):
        root, tones = MEADOW_TONES[name]
        ladder = [tones[0] - 12, tones[0], tones[1], tones[2], tones[0] + 12]
        for k, idx in enumerate(pattern):
            add_loop(harp, harp_note(ladder[idx], samples(1.2, rate), rate), b * bar + k * 2 * step)
        held = bar + samples(0.8, rate)
        for t in tones:
            voice = [a + c for a, c in zip(osc("triangle", midi_hz(t) * 1.003, held, rate),
                                           osc("triangle", midi_hz(t) * 0.997, held, rate))]
            add_loop(pad, mul(voice, adsr(held, 0.7, 0.3, 0.8, 0.8, rate)), b * bar)
        for beat in (0, 8):
            m = 8 * step
            add_loop(bass, mul(osc("sine", midi_hz(root - 12), m, rate), adsr(m, 0.01, 0.3, 0.6, 0.1, rate)),
                     b * bar + beat * step)
    pad = lowpass1_loop(pad, 1200.0, rate)
    # a shaker on the off-beats and a soft kick like a heartbeat on the bar
    m = samples(0.09, rate)
    shaker = mul(svf(white(m, 311), 5200.0, 0.9, "high", rate), decay(m, 0.025, 0.004, rate))
    m = samples(0.3, rate)
    kick = mul(osc("sine", hold_then_ramp(m, [(0.0, 120), (0.08, 52)], rate), m, rate), decay(m, 0.1, 0.002, rate))
    for b in range(len(MEADOW_CHORDS)):
        for eighth in range(8):
            add_loop(perc, shaker, b * bar + (eighth * 2 + 1) * step, 0.5 if eighth % 2 else 0.35)
        if b >= 4:
            add_loop(perc, kick, b * bar, 0.8)
            add_loop(perc, kick, b * bar + 8 * step, 0.45)
    # crickets: short trains of chirps at a few places in the grass
    crickets = loop_buffer(n)
    rnd = Noise(321)
    at = 0
    while at < n:
        at += int(bar * (0.55 + 0.9 * (rnd.next() * 0.5 + 0.5)))
        chirp_n = samples(0.018, rate)
        chirp = mul(osc("sine", 4200.0 + 300.0 * rnd.next(), chirp_n, rate), decay(chirp_n, 0.006, 0.002, rate))
        for c in range(3 + int(2.5 * (rnd.next() + 1))):
            add_loop(crickets, chirp, at + c * samples(0.045, rate))
    echo_of_lead = loop_echo(lead, 3 * step, 2, 0.35, 2500.0)
    mixed = [0.34 * l + 0.22 * h + 0.1 * p + 0.26 * bs + 0.26 * pc + 0.15 * cr
             for l, h, p, bs, pc, cr in zip(echo_of_lead, harp, pad, bass, perc, crickets)]
    mixed = loop_reverb(mixed, 1.6, 0.35, 0.45)
    return [level_master(highpass1_loop(mixed, 30.0, rate), -19.0)]


# The caverns: slow and wide in A minor, 12 bars of 3 s (36 s). A deep drone
# that breathes, a dark pad, crystal bells ringing into a long echo, water
# dripping from the roof with its echo coming back off the walls, and the low
# murmur of water far off.
CAVES_STEP = 3000
CAVES_CHORDS = "Am Am F F Dm Dm Em Em Am Am G E".split()
CAVES_TONES = {"Am": (57, 60, 64), "F": (53, 57, 60, 64), "Dm": (50, 57, 62, 65), "Em": (52, 55, 59, 62),
               "G": (55, 59, 62), "E": (52, 56, 59)}
CAVES_BELLS = [
    "E6:8 r:4 A5:4", "C6:12 r:4", "r:4 F5:4 A5:4 C6:4", "E6:16",
    "D6:8 r:4 A5:4", "F5:12 r:4", "r:4 G5:4 B5:4 D6:4", "B5:16",
    "A5:8 r:4 E6:4", "C6:8 B5:8", "r:4 B5:4 D6:4 G5:4", "G#5:12 r:4",
]


def drip(pitch, rate):
    """A drop meeting still water: a tiny click and a plink that chirps upward."""
    n = samples(0.12, rate)
    plink = mul(osc("sine", ramp(n, pitch, pitch * 1.9), n, rate), decay(n, 0.022, 0.0006, rate))
    m = samples(0.01, rate)
    click = mul(highpass1(white(m, int(pitch)), 2000.0, rate), decay(m, 0.002, 0.0002, rate))
    return mix_into(plink, click, 0, 0.3)


def caves_music():
    rate, step = LEVEL_RATE, CAVES_STEP
    bar = 16 * step
    n = len(CAVES_CHORDS) * bar
    drone, pad, bells, drips, murmur = (loop_buffer(n) for _ in range(5))
    # the drone: A1 and E2, swelling and ebbing twice a loop
    for note, level in ((33, 1.0), (40, 0.5), (45, 0.25)):
        f = midi_hz(note)
        for i in range(n):
            t = i / rate
            drone[i] += level * (math.sin(TWO_PI * f * t) + 0.3 * math.sin(TWO_PI * 2 * f * t + 0.7))
    breath = [0.7 + 0.3 * math.sin(TWO_PI * 2 * i / n) for i in range(n)]
    drone = mul(lowpass1_loop(drone, 400.0, rate), breath)
    for b, name in enumerate(CAVES_CHORDS):
        held = bar + samples(1.5, rate)
        for t in CAVES_TONES[name]:
            voice = [x + y for x, y in zip(osc("saw", midi_hz(t - 12) * 1.004, held, rate),
                                           osc("saw", midi_hz(t - 12) * 0.996, held, rate))]
            add_loop(pad, mul(voice, adsr(held, 1.4, 0.5, 0.75, 1.5, rate)), b * bar)
    pad = lowpass1_loop(lowpass1_loop(pad, 700.0, rate), 900.0, rate)
    for start, length, note in bar_events(CAVES_BELLS, step):
        if note is not None:
            m = samples(2.5, rate)
            add_loop(bells, fm_bell(midi_hz(note), 3.5, 1.6, m, 0.55, rate), start)
    bells = loop_echo(bells, 6 * step, 4, 0.5, 2200.0)
    # drips: at uneven times, on notes of the A minor pentatonic, each with its echoes off the far walls
    rnd = Noise(404)
    pitches = [midi_hz(nn) for nn in (81, 84, 86, 88, 91, 93)]
    at = samples(0.6, rate)
    while at < n:
        p = pitches[int((rnd.next() * 0.5 + 0.5) * len(pitches)) % len(pitches)]
        add_loop(drips, drip(p, rate), at, 0.6 + 0.4 * (rnd.next() * 0.5 + 0.5))
        at += int(rate * (0.9 + 1.6 * (rnd.next() * 0.5 + 0.5)))
    drips = loop_echo(drips, samples(0.41, rate), 4, 0.5, 1800.0)
    # water far off: noise through a low band, slowly rising and falling
    noise = [rnd.next() for _ in range(n)]
    murmur = mul(svf(lowpass1_loop(noise, 500.0, rate), 260.0, 0.8, "band", rate),
                 [0.6 + 0.4 * math.sin(TWO_PI * 3 * i / n + 1.0) for i in range(n)])
    murmur = lowpass1_loop(murmur, 500.0, rate)
    spaced = [0.12 * p + 0.28 * bl + 0.65 * d for p, bl, d in zip(pad, bells, drips)]
    spaced = loop_reverb(spaced, 2.8, 0.6, 0.35)
    mixed = [s_ + 0.2 * dr + 0.5 * m_ for s_, dr, m_ in zip(spaced, drone, murmur)]
    return [level_master(highpass1_loop(mixed, 28.0, rate), -20.0)]


LEVEL_MUSIC = {"meadowMusic": meadow_music, "cavesMusic": caves_music}
MUSIC = {"menuMusic": menu_music}
ALL_NAMES = list(RECIPES) + list(MUSIC) + list(LEVEL_MUSIC)


def render(name, out_dir):
    path = os.path.join(out_dir, name + ".wav")
    if name in RECIPES:
        fn, peak, loud = RECIPES[name]
        write_wav(path, [finish(fn(), peak, loud)], EFFECT_RATE)
    elif name in LEVEL_MUSIC:
        write_wav(path, LEVEL_MUSIC[name](), LEVEL_RATE)
    else:
        write_wav(path, MUSIC[name](), MUSIC_RATE)
    return path


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "audio"))
    parser = argparse.ArgumentParser(description="Render the game's sounds and menu music to WAV files.")
    parser.add_argument("--only", metavar="NAME", action="append",
                        help="render only this sound (may be repeated)")
    parser.add_argument("--out", metavar="DIR", default=default_out,
                        help="output folder (default: assets/audio)")
    parser.add_argument("--list", action="store_true", help="list the sound names and exit")
    args = parser.parse_args(argv)

    if args.list:
        print("\n".join(ALL_NAMES))
        return 0
    names = args.only or ALL_NAMES
    unknown = [n for n in names if n not in ALL_NAMES]
    if unknown:
        parser.error("unknown sound %s; known: %s" % (", ".join(unknown), ", ".join(ALL_NAMES)))
    os.makedirs(args.out, exist_ok=True)
    for name in names:
        print("rendered", render(name, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
