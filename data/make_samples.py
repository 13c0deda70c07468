#!/usr/bin/env python3
"""Writes the sample data files of this folder (see SOURCES.md).

The stress histories are drawn from Python's Mersenne Twister with fixed
seeds, so running the script again gives the same files byte for byte.
"""
import math
import random

CRLF = "\r\n"


def num(v):
    """A number as the program's formatted print writes it: leading blank
    (or minus sign), no 0 before the point, one trailing blank."""
    if v == int(v) and abs(v) < 1e7:
        s = str(int(v))
    else:
        s = repr(float(v))
        if "e" in s:
            mant, exp = s.split("e")
            e = int(exp)
            s = f"{mant}E{'-' if e < 0 else '+'}{abs(e):02d}"
        if s.startswith("0."):
            s = s[1:]
        elif s.startswith("-0."):
            s = "-" + s[2:]
    return (s if s.startswith("-") else " " + s) + " "


def line(*items):
    return "".join(num(v) for v in items) + CRLF


def text(t):
    assert "," not in t, "list input ends a text at a comma"
    return t + CRLF


def material_database():
    none = [(0, .1, 0, 0, 0, 0)] * 5
    ref = "Description & Reference:"
    batches = [
        ("Steels in air - textbook Paris constants", [
            # name, R, Kc, law, segments [(Kth, n, C, gamma)], reference, cyclic
            ("Ferrite-pearlite steel", 0, 100, 0, [(6, 3, 6.9e-12, 0)],
             ref + " Barsom & Rolfe 1987: da/dN = 6.9E-12 dK^3; Kth at R=0 from Barsom & Rolfe",
             (0, 0, 210000, 0, .3, 0)),
            ("Martensitic steel", 0, 150, 0, [(6, 2.25, 1.35e-10, 0)],
             ref + " Barsom & Rolfe 1987: da/dN = 1.35E-10 dK^2.25",
             (0, 0, 210000, 0, .3, 0)),
            ("Austenitic stainless steel", 0, 150, 0, [(6, 3.25, 5.6e-12, 0)],
             ref + " Barsom & Rolfe 1987: da/dN = 5.6E-12 dK^3.25",
             (0, 0, 200000, 0, .3, 0)),
            ("Steel in air - BS 7910 simplified law", 0, 100, 0, [(2, 3, 1.65e-11, 0)],
             ref + " BS 7910 simplified law A = 5.21E-13 (N and mm) = 1.65E-11 (MPa and m); dK0 = 63 N/mm^1.5",
             (0, 0, 210000, 0, .3, 0)),
        ]),
        ("Aluminium alloys", [
            ("2024-T3 sheet (Walker)", 0, 34, 2, [(2, 3.59, 1.42e-11, .68)],
             ref + " Dowling - Mechanical Behavior of Materials: Walker constants of 2024-T3",
             (0, 0, 72400, 0, .33, 0)),
        ]),
    ]
    out = line(-5, len(batches))
    for desc, sets in batches:
        out += text(desc) + line(len(sets))
        for name, r, kc, law, segs, reference, cyc in sets:
            out += text(name) + line(r, kc) + line(law, len(segs))
            for seg in segs:
                out += line(*seg)
            out += text(reference) + line(*cyc)
            for d in none:
                out += line(*d)
    return out


def log_linear_spectrum(max_range, levels=8, exceedances_per_block=1e4):
    """Steps a straight-line (log-linear) cumulative spectrum: the range s
    is exceeded H(s) = H0 ^ (1 - s / max_range) times per block. Level i
    takes the band below its range and carries that range."""
    out = []
    for i in range(1, levels + 1):
        hi = 1 - (i - 1) / levels
        lo = 1 - i / levels
        cycles = round(exceedances_per_block ** (1 - lo) - exceedances_per_block ** (1 - hi))
        out.append((max_range * hi, cycles))
    return out


def turning_points(seed, count, mean, scale):
    """Alternating peaks and valleys about the mean; each excursion is a
    Rayleigh variate (the amplitude distribution of a narrow-band Gaussian
    process), rounded to 0.1."""
    rng = random.Random(seed)
    pts = []
    for i in range(count):
        a = scale * math.sqrt(-2 * math.log(1 - rng.random()))
        pts.append(round(mean + (a if i % 2 == 0 else -a), 1))
    # A history starts at its maximum, as the batch selection checks: the
    # sequence is turned round to begin at its highest peak.
    top = pts.index(max(pts))
    return pts[top:] + pts[:top]


def history_file(title, points, record_time):
    out = text(title) + line(len(points), record_time)
    for i in range(0, len(points), 8):
        out += line(*points[i:i + 8])
    return out


def loading_database():
    spec = log_linear_spectrum(200)
    h2 = turning_points(2, 200, 60, 40)
    h3 = turning_points(3, 60, 0, 400)
    out = line(-3, 3)
    # Batch 1: block spectrum only, with the strengths of S355 steel.
    out += text("Stress") + line(60, len(spec), 0, 0, 0)
    for r, n in spec:
        out += line(r, n)
    out += line(spec[0][0], spec[-1][0], sum(n for _, n in spec), 0, 0, 470)
    out += text("Log-linear block spectrum 8 levels") + line(0, 0, 0) + line(355, 1)
    # Batch 2: random stress history with a Rayleigh (Weibull shape 2) distribution.
    out += text("Stress") + line(10, 0, len(h2), max(h2), min(h2))
    out += line(0, 0, 0, .4, 2, 0)
    out += text("Random stress history 200 points") + line(0, 0, -1) + line(0, 0)
    # Batch 3: short strain history in micro-strain.
    out += text("Strain") + line(5, 0, len(h3), max(h3), min(h3))
    out += line(0, 0, 0, 0, 0, 0)
    out += text("Random strain history 60 points") + line(0, 0, 0) + line(0, 0)
    return out, {2: history_file("Random stress history (seed 2)", h2, 10),
                 3: history_file("Random strain history (seed 3)", h3, 5)}


def edge_crack_ktable():
    """Geometry factor F(a/W) of a single edge crack in a plate under
    tension: F = 1.12 - 0.231a + 10.55a^2 - 21.72a^3 + 30.39a^4 (a = a/W),
    within 0.5 % for a/W up to 0.6 (Tada, Paris & Irwin)."""
    pts = []
    for i in range(13):
        a = i * 0.05
        f = 1.12 - 0.231 * a + 10.55 * a**2 - 21.72 * a**3 + 30.39 * a**4
        pts.append((a, f))
    out = "NEW\r" + "Edge crack F(a/W) Tada" + "\r" + num(len(pts)) + CRLF
    for a, f in pts:
        out += fmt(a, 5) + "  " + fmt(f, 4) + CRLF
    return out


def fmt(v, decimals):
    """Pattern "###0.0##..": at least one digit each side of the point."""
    s = f"{v:.{decimals}f}".rstrip("0")
    if s.endswith("."):
        s += "0"
    return s


def write(name, content):
    with open(name, "w", newline="", encoding="cp1252") as f:
        f.write(content)


if __name__ == "__main__":
    write("zemlo.dat", material_database())
    db, histories = loading_database()
    write("zemdt.dat", db)
    for n, content in histories.items():
        write(f"zemhs.{n}", content)
    write("edge_crack.sif", edge_crack_ktable())
