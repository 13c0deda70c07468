"""Fit targets of one coefficient set and the fine-grid check of a fitted set.

Targets. Every set is fitted to the geometry factors G0, G1 (G1 for the rising stress sigma0*x/a)
at the grid points (point, a/t, a/c), a/c <= 1, from three sources:

  own       the published table of the set's t/Ri, or, for a ratio no table holds, the linear
            interpolation in t/Ri between the two bracketing tables;
  limit     the a/t = 0 row, which is the same for every t/Ri (taken whole from the t/Ri = 0.1
            tables, the only ones that hold it for every a/c);
  borrowed  the a/c columns that the set's table (or one of its two bracketing tables) lacks,
            taken from the nearest t/Ri whose table has them, so that no set extrapolates in a/c.

Fine-grid check. Over a/t = 0.02 to 0.8 (step 0.02) and a/c = 0.03125 to 1 (four steps per doubling
of a/c, so the grid points are on it), for every point (A, C) and factor (G0, G1): the value must be
positive and lie within the band that its neighbouring targets span, widened by 10 % or 0.02,
whichever is larger. The neighbours of (x, alpha) are, in each of the four quadrants around it, the
nearest targets (see neighbours). Circumferential
cracks are checked only where a cylinder can hold them: the crack (2c) shorter than the
circumference of the surface it starts from.
"""
import csv
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
DATA = os.path.join(ROOT, 'data', 'cylinder-sif')

FILES = {
    ('axial', 'internal'): ('axial_internal', '12'),
    ('axial', 'external'): ('axial_external', '13'),
    ('circ', 'internal'): ('circumferential_internal', '14'),
    ('circ', 'external'): ('circumferential_external', '15'),
}
TABLE_RATIOS = [0.1, 0.2, 1.0 / 3.0, 1.0]
RATIO_TEXT = {0.1: '0.1', 0.2: '0.2', 1.0 / 3.0: '0.33333', 1.0: '1.0'}
ALPHA_GRID = [0.03125, 0.0625, 0.125, 0.25, 0.5, 1.0]

FINE_X = [0.02 * i for i in range(1, 41)]
FINE_ALPHA = [0.03125 * 2.0 ** (i / 4.0) for i in range(21)]
BAND_REL = 0.10
BAND_ABS = 0.02

_cache = {}


def load_table(orient, side, ratio):
    """(point, a/t, a/c) -> (G0, G1) of one published table, a/c <= 1."""
    key = (orient, side, ratio)
    if key in _cache:
        return _cache[key]
    stem, tab = FILES[(orient, side)]
    path = os.path.join(DATA, '%s_tRi-%s_api579-2016-%s.csv' % (stem, RATIO_TEXT[ratio], tab))
    out = {}
    with open(path, newline='') as f:
        rows = [r for r in csv.reader(f) if r and not r[0].startswith('#')]
    assert rows[0] == ['a_over_t', 'a_over_c', 'point', 'G0', 'G1'], path
    for r in rows[1:]:
        x, al, pt, g0, g1 = float(r[0]), float(r[1]), r[2], float(r[3]), float(r[4])
        if al <= 1.0:
            out[(pt, x, al)] = (g0, g1)
    _cache[key] = out
    return out


def limit_row(orient, side):
    return {k: v for k, v in load_table(orient, side, 0.1).items() if k[1] == 0.0}


def _filled(orient, side, ratio, keys):
    """The table at `ratio` over `keys`: its own values and, in every a/c column it lacks (no
    value with a/t > 0 at that point and a/c), the values of the nearest tabulated t/Ri that has
    them. {key: ((G0, G1), own)}; a single point missing within a column stays missing."""
    own = load_table(orient, side, ratio)
    columns = {(pt, al) for (pt, x, al) in own if x > 0.0}
    out = {}
    by_distance = sorted(TABLE_RATIOS, key=lambda r: (abs(r - ratio), r))
    for key in keys:
        if key in own:
            out[key] = (own[key], True)
        elif (key[0], key[2]) not in columns:
            for r in by_distance:
                t = load_table(orient, side, r)
                if key in t:
                    out[key] = (t[key], False)
                    break
    return out


def targets(orient, side, ratio):
    """{(point, a/t, a/c): (G0, G1, source)} for a set of t/Ri = ratio, and a description."""
    keys = set()
    for r in TABLE_RATIOS:
        keys |= {k for k in load_table(orient, side, r) if k[1] > 0.0}
    exact = [r for r in TABLE_RATIOS if abs(r - ratio) < 1e-9]
    if exact:
        brackets = [(exact[0], 1.0)]
        how = 'table t/Ri = %s' % RATIO_TEXT[exact[0]]
    else:
        lo = max(r for r in TABLE_RATIOS if r < ratio)
        hi = min(r for r in TABLE_RATIOS if r > ratio)
        w = (ratio - lo) / (hi - lo)
        brackets = [(lo, 1.0 - w), (hi, w)]
        how = 'interpolated between t/Ri = %s and %s' % (RATIO_TEXT[lo], RATIO_TEXT[hi])
    filled = [(_filled(orient, side, r, keys), w) for r, w in brackets]
    out = {}
    for key in sorted(keys):
        if not all(key in f for f, _ in filled):
            continue
        g0 = sum(w * f[key][0][0] for f, w in filled)
        g1 = sum(w * f[key][0][1] for f, w in filled)
        own = all(f[key][1] for f, _ in filled)
        out[key] = (g0, g1, 'own' if own else 'borrowed')
    for key, (g0, g1) in limit_row(orient, side).items():
        out[key] = (g0, g1, 'limit')
    return out, how


def holdable(orient, side, ratio, x, alpha):
    """True where a cylinder of t/Ri = ratio can hold the crack: a circumferential crack must be
    shorter than the circumference of its surface (2c < 2 pi R, c = x t / alpha)."""
    if orient != 'circ':
        return True
    r_over_t = 1.0 / ratio + (1.0 if side == 'external' else 0.0)
    return x / alpha < math.pi * r_over_t


def _index(x, alpha):
    """Position in grid steps: a/t in steps of 0.2, a/c in doublings."""
    return x / 0.2, math.log(alpha / ALPHA_GRID[0], 2.0)


def neighbours(tg, point, which, x, alpha):
    """Target values around (x, alpha) for factor `which` (0: G0, 1: G1): in each of the four
    quadrants (a/t at or below / at or above x, a/c at or below / at or above alpha) the targets
    nearest to it, in grid steps summed over both directions (all of them on a tie). On a grid
    point that holds a target, that target alone."""
    px, pa = _index(x, alpha)
    vals = []
    for sx in (-1, 1):
        for sa in (-1, 1):
            best, near = None, []
            for (pt, tx, tal), v in tg.items():
                if pt != point:
                    continue
                ix, ia = _index(tx, tal)
                if (ix - px) * sx < -1e-9 or (ia - pa) * sa < -1e-9:
                    continue
                d = abs(ix - px) + abs(ia - pa)
                if best is None or d < best - 1e-9:
                    best, near = d, [v[which]]
                elif d < best + 1e-9:
                    near.append(v[which])
            vals += near
    return vals


def band(vals):
    lo, hi = min(vals), max(vals)
    return lo - max(BAND_REL * abs(lo), BAND_ABS), hi + max(BAND_REL * abs(hi), BAND_ABS)


def check_factor(values, tg, point, which, domain):
    """[(excess, x, alpha, value, lo, hi)] over the fine grid, worst first; excess > 0 breaks the
    rule (outside the band by that much, or not positive). `values(x, alpha)` gives the fit."""
    out = []
    for x in FINE_X:
        for al in FINE_ALPHA:
            if not domain(x, al):
                continue
            v = values(x, al)
            lo, hi = band(neighbours(tg, point, which, x, al))
            excess = max(lo - v, v - hi, 1e-9 - v)
            out.append((excess, x, al, v, lo, hi))
    out.sort(key=lambda e: -e[0])
    return out
