#!/usr/bin/env python3
"""Fits the coefficient sets 1 to 3 of the semi-elliptical cylinder cracks to
published geometry factors, and writes the coefficient table of the library.

    python3 tools/cylinder_fit/fit_cylinder.py [--quick]

Inputs:  data/cylinder-sif/*.csv (geometry factors G0, G1 at the deepest
         point A and the surface point C; see data/cylinder-sif/SOURCES.md)
         tools/cylinder_fit/published.py (sets given as they stand)
Outputs: libs/zemlosif/cylinder_coefficients.h (generated C++ table)
         tools/cylinder_fit/fit_report.txt (deviations and checks)

Conventions. F0 and F1 are the tabulated G values themselves (K divided by
sigma0*sqrt(pi*a/Q)); G1 is for the rising stress sigma0*x/a. The axial sets
1 to 3 take F1 for the rising stress (F1 = G1); the circumferential sets and
all t/Ri = 0.1 sets take it for the falling stress sigma0*(1 - x/a)
(F1 = G0 - G1). Only a/c <= 1 is used. Ratios that no table holds get values
interpolated linearly in t/Ri between the two bracketing tables, at the
(a/c, a/t) points that both tables hold.

Forms (x = a/t, alpha = a/c):
  internal axial   A, sets 1-2  coefficients A + B exp(C alpha), powers x^0,1,2,4
                   A, set 3     quintic in alpha (x^4: quartic)
                   C, all       alpha * sum e_k x^k, e_k quartic in alpha;
                                set 2 F0: e_k = A + B exp(C alpha + D alpha^2)
  external axial   A, sets 1-3  A + B exp(C alpha + D alpha^2); F1 has x^3 in set 1 only;
                                set 3 F1's x^4 coefficient is the published polynomial
                   C, sets 1-3  (1 - exp(r alpha)) (b0 + b1 alpha + b2 alpha^2);
                                set 1 F1's x^4 coefficient a polynomial with powers 0-3, 5, 6
  circumferential  sum_{k<=6} c_k x^k, c_k cubic in alpha; the terms x^k alpha^j kept are
                   chosen by generalised cross-validation among truncated bases
                   (k <= K, j <= J, k + j <= T); the others are 0.

Every fit is a least-squares fit to the input points plus one point between each pair of
neighbouring a/c of an a/t row (monotone cubic interpolation in log a/c; see densify): the
tables double a/c from step to step, and without these points the polynomials in alpha swing
wildly between a/c = 0.5 and 1. Polynomial forms drop their highest powers of alpha (those
coefficients are 0) where that keeps the fit from straying between the grid points. The
nonlinear parameters (the rates of the exponentials) are fitted by Levenberg-Marquardt from
a few starting values, the linear ones by QR least squares for each trial.

--quick uses one starting value and fewer iterations (for trying changes; the coefficients
in the repository come from a run without it).
"""
import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import published as P  # noqa: E402
from lsq import lstsq, levenberg_marquardt  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
DATA = os.path.join(ROOT, 'data', 'cylinder-sif')
OUT_H = os.path.join(ROOT, 'libs', 'zemlosif', 'cylinder_coefficients.h')
OUT_REPORT = os.path.join(HERE, 'fit_report.txt')

QUICK = '--quick' in sys.argv

# ---------------------------------------------------------------- evaluation

def eval_alpha(fn, al):
    v = 0.0
    for j, p in enumerate(fn.get('poly', [])):
        v += p * al ** j
    if 'recip' in fn:
        n, p, q = fn['recip']
        v += n / (al ** p + q)
    if 'exp' in fn:
        e, c, d = fn['exp']
        v += sum(ej * al ** j for j, ej in enumerate(e)) * math.exp(c * al + d * al * al)
    return v


def pre_value(pre, al):
    return {'none': 1.0, 'alpha': al, 'sqrt': math.sqrt(al)}[pre]


def eval_factor(fac, x, al):
    return pre_value(fac['pre'], al) * sum(eval_alpha(fn, al) * x ** k for k, fn in fac['coef'].items())


def shape_q(al):
    return 1.0 + 1.464 * al ** 1.65

# ---------------------------------------------------------------------- data

FILES = {
    ('axial', 'internal'): ('axial_internal', '12'),
    ('axial', 'external'): ('axial_external', '13'),
    ('circ', 'internal'): ('circumferential_internal', '14'),
    ('circ', 'external'): ('circumferential_external', '15'),
}
TABLE_RATIOS = [0.1, 0.2, 1.0 / 3.0, 1.0]
RATIO_TEXT = {0.1: '0.1', 0.2: '0.2', 1.0 / 3.0: '0.33333', 1.0: '1.0'}


def load_table(orient, side, ratio):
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
    return out


def table_for(orient, side, ratio):
    """Tabulated values at ratio, or linear interpolation in t/Ri between the bracketing tables."""
    for r in TABLE_RATIOS:
        if abs(r - ratio) < 1e-9:
            return load_table(orient, side, r), 'table t/Ri = %s' % RATIO_TEXT[r]
    lo = max(r for r in TABLE_RATIOS if r < ratio)
    hi = min(r for r in TABLE_RATIOS if r > ratio)
    tl, th = load_table(orient, side, lo), load_table(orient, side, hi)
    w = (ratio - lo) / (hi - lo)
    out = {}
    for key in tl:
        if key in th:
            out[key] = tuple(a + w * (b - a) for a, b in zip(tl[key], th[key]))
    return out, 'interpolated between t/Ri = %s and %s' % (RATIO_TEXT[lo], RATIO_TEXT[hi])


def samples(table, point, factor, falling):
    """[(x, alpha, target)] for one point and factor."""
    out = []
    for (pt, x, al), (g0, g1) in sorted(table.items()):
        if pt != point:
            continue
        if factor == 'F0':
            v = g0
        else:
            v = g0 - g1 if falling else g1
        out.append((x, al, v))
    return out

# -------------------------------------------------------------------- models
# A term is (power of x, kind, option):
#   ('poly', degrees)   linear in the coefficients of alpha^j, j in degrees
#   ('aexp1', None)     A + B exp(C alpha)
#   ('aexp2', None)     A + B exp(C alpha + D alpha^2)
#   ('omexp', None)     (1 - exp(r alpha)) (b0 + b1 alpha + b2 alpha^2)
#   ('fixed', fn)       a given alpha function


NONLIN = {'aexp1': 1, 'aexp2': 2, 'omexp': 1}
BOUNDS = {'aexp1': ([-60.0], [20.0]), 'aexp2': ([-60.0, -30.0], [20.0, 30.0]), 'omexp': ([-80.0], [-0.01])}


def term_columns(kind, opt, th, al):
    if kind == 'poly':
        return [al ** j for j in opt]
    if kind == 'aexp1':
        return [1.0, math.exp(th[0] * al)]
    if kind == 'aexp2':
        return [1.0, math.exp(th[0] * al + th[1] * al * al)]
    if kind == 'omexp':
        f = 1.0 - math.exp(th[0] * al)
        return [f, f * al, f * al * al]
    return []


def term_fn(kind, opt, th, beta):
    if kind == 'poly':
        p = [0.0] * (max(opt) + 1)
        for j, b in zip(opt, beta):
            p[j] = b
        return {'poly': p}
    if kind == 'aexp1':
        return {'poly': [beta[0]], 'exp': ([beta[1]], th[0], 0.0)}
    if kind == 'aexp2':
        return {'poly': [beta[0]], 'exp': ([beta[1]], th[0], th[1])}
    if kind == 'omexp':
        return {'poly': list(beta), 'exp': ([-b for b in beta], th[0], 0.0)}
    return opt


class Model:
    def __init__(self, pre, terms):
        self.pre = pre
        self.terms = terms
        self.nth = sum(NONLIN.get(kind, 0) for _, kind, _ in terms)

    def max_degree(self):
        return max([max(opt) for _, kind, opt in self.terms if kind == 'poly'], default=0)

    def truncated(self, J):
        return Model(self.pre, [(k, kind, [j for j in opt if j <= J] if kind == 'poly' else opt)
                                for k, kind, opt in self.terms])

    def split(self, theta):
        out, i = [], 0
        for _, kind, _ in self.terms:
            n = NONLIN.get(kind, 0)
            out.append(theta[i:i + n])
            i += n
        return out

    def design(self, pts, theta):
        ths = self.split(theta)
        A, y = [], []
        for x, al, v in pts:
            pre = pre_value(self.pre, al)
            row = []
            fixed = 0.0
            for (k, kind, opt), th in zip(self.terms, ths):
                if kind == 'fixed':
                    fixed += pre * eval_alpha(opt, al) * x ** k
                else:
                    row += [pre * x ** k * c for c in term_columns(kind, opt, th, al)]
            A.append(row)
            y.append(v - fixed)
        return A, y

    def solve(self, pts, theta):
        A, y = self.design(pts, theta)
        beta, res, lev, dropped = lstsq(A, y)
        return beta, res, lev, dropped

    def factor(self, theta, beta):
        ths = self.split(theta)
        coef, i = {}, 0
        for (k, kind, opt), th in zip(self.terms, ths):
            if kind == 'fixed':
                coef[k] = opt
                continue
            n = len(term_columns(kind, opt, th, 0.5))
            coef[k] = term_fn(kind, opt, th, beta[i:i + n])
            i += n
        return {'pre': self.pre, 'coef': coef}

    def starts(self):
        if self.nth == 0:
            return [[]]
        vals = [[-20.0], [-6.0], [-2.0], [0.7]] if not QUICK else [[-6.0]]
        out = []
        for v in vals:
            th = []
            for _, kind, _ in self.terms:
                if kind in ('aexp1', 'aexp2'):
                    th += [v[0]] + ([0.0] if kind == 'aexp2' else [])
                elif kind == 'omexp':
                    th += [-abs(v[0]) * 2.0]
            out.append(th)
        return out

    def bounds(self):
        lo, hi = [], []
        for _, kind, _ in self.terms:
            if kind in BOUNDS:
                lo += BOUNDS[kind][0]
                hi += BOUNDS[kind][1]
        return lo, hi


def fit_model(model, pts):
    """Least squares over the linear coefficients, Levenberg-Marquardt over the nonlinear ones."""
    best = None
    lo, hi = model.bounds()
    for th0 in model.starts():
        if model.nth:
            th, _ = levenberg_marquardt(lambda t: model.solve(pts, t)[1], th0, lo, hi,
                                        iters=60 if QUICK else 300)
        else:
            th = []
        beta, res, lev, dropped = model.solve(pts, th)
        sse = sum(e * e for e in res)
        if best is None or sse < best[0]:
            best = (sse, th, beta, res, lev, dropped)
    sse, th, beta, res, lev, dropped = best
    fac = model.factor(th, beta)
    dev = max(abs(eval_factor(fac, x, al) - v) for x, al, v in pts)
    return fac, dev, dropped


def circ_fit(pts):
    """Truncated cubic-in-alpha by polynomial-in-x basis, chosen by generalised cross-validation.

    Candidates: terms x^k alpha^j with k <= K, j <= J, k + j <= T; at least quadratic in x where
    three or more depths are given; at least 3 more points than terms. A candidate whose values
    on a fine grid of the fitted domain dip more than a tenth of the data span below the smallest
    input (an oscillation in a gap of the grid) is passed over.
    """
    xs = sorted({x for x, _, _ in pts})
    als = sorted({al for _, al, _ in pts})
    ys = [v for _, _, v in pts]
    inputs, pts = pts, densify(pts)
    floor = min(ys) - 0.1 * (max(ys) - min(ys))
    n = len(pts)
    best = None
    for K in range(min(2, len(xs) - 1), min(4, len(xs) - 1) + 1):
        for J in range(0, min(3, len(als) - 1) + 1):
            for T in range(max(K, J), K + J + 1):
                basis = [(k, j) for k in range(K + 1) for j in range(J + 1) if k + j <= T]
                p = len(basis)
                if p > n - 3:
                    continue
                A = [[x ** k * al ** j for k, j in basis] for x, al, _ in pts]
                beta, res, lev, dropped = lstsq(A, [v for _, _, v in pts])
                if dropped:
                    continue
                coef = {}
                for (k, j), b in zip(basis, beta):
                    coef.setdefault(k, {'poly': [0.0] * 4})['poly'][j] = b
                fac = {'pre': 'none', 'coef': coef}
                viol = between_violation(fac, inputs)
                if fine_min(fac, min(als)) < floor:
                    viol = max(viol, 1e9)
                gcv = len(pts) * sum(e * e for e in res) / (len(pts) - p) ** 2
                key = (viol > 1.0, gcv if viol <= 1.0 else viol)
                if best is None or key < best[0]:
                    best = (key, fac, (K, J, T))
    key, fac, kjt = best
    dev = max(abs(eval_factor(fac, x, al) - v) for x, al, v in inputs)
    return fac, dev, kjt, key


def fine_min(fac, al_lo):
    lo = float('inf')
    for i in range(41):
        x = 0.8 * i / 40
        for j in range(33):
            al = al_lo + (1 - al_lo) * j / 32
            lo = min(lo, eval_factor(fac, x, al))
    return lo


def densify(pts):
    """The input points plus one point between each pair of neighbouring a/c of every a/t row,
    at the geometric mean of the two a/c, valued by monotone (Fritsch-Carlson) cubic
    interpolation in log(a/c). The tables are sampled at a/c doubling from step to step; these
    points keep a polynomial in alpha from swinging between the grid values (a/c = 0.5 to 1
    above all) without moving it off the tabulated values."""
    rows = {}
    for x, al, v in pts:
        rows.setdefault(x, []).append((al, v))
    extra = []
    for x, row in rows.items():
        row.sort()
        if len(row) < 2:
            continue
        t = [math.log(a) for a, _ in row]
        y = [v for _, v in row]
        n = len(t)
        h = [t[i + 1] - t[i] for i in range(n - 1)]
        d = [(y[i + 1] - y[i]) / h[i] for i in range(n - 1)]
        m = [d[0]] + [0.0] * (n - 2) + [d[-1]]
        for i in range(1, n - 1):
            if d[i - 1] * d[i] > 0:
                w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
                m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])
        for i in range(n - 1):
            v = 0.5 * (y[i] + y[i + 1]) + 0.125 * h[i] * (m[i] - m[i + 1])
            extra.append((x, math.exp(0.5 * (t[i] + t[i + 1])), v))
    return pts + extra


def between_violation(fac, pts, tol_abs=0.02, tol_rel=0.08):
    """How far the fit strays between neighbouring input points.

    At the midpoint of every pair of neighbouring inputs (in log alpha along a row of equal
    a/t, in a/t along a row of equal alpha) the fit is compared with the mean of the two
    inputs; the result is the largest |fit - mean| / (tol_abs + tol_rel |mean|), so a value
    above 1 marks an oscillation between the grid points.
    """
    worst = 0.0
    rows_x, rows_a = {}, {}
    for x, al, v in pts:
        rows_x.setdefault(x, []).append((al, v))
        rows_a.setdefault(al, []).append((x, v))
    for x, row in rows_x.items():
        row.sort()
        for (a0, v0), (a1, v1) in zip(row, row[1:]):
            m = 0.5 * (v0 + v1)
            worst = max(worst, abs(eval_factor(fac, x, math.sqrt(a0 * a1)) - m) / (tol_abs + tol_rel * abs(m)))
    for al, row in rows_a.items():
        row.sort()
        for (x0, v0), (x1, v1) in zip(row, row[1:]):
            m = 0.5 * (v0 + v1)
            worst = max(worst, abs(eval_factor(fac, 0.5 * (x0 + x1), al) - m) / (tol_abs + tol_rel * abs(m)))
    return worst


def fit_poly_select(make, max_degree, pts):
    """Polynomial-in-alpha forms, fitted to the densified points: the degree (at most the
    form's) with the least deviation from the inputs among those that do not stray between
    the grid points (the least straying one when all stray); the terms above it are 0.
    Returns the factor, its deviation and the degree kept."""
    best = None
    dense = densify(pts)
    for J in range(1, max_degree + 1):
        model = make(J)
        fac, _, dropped = fit_model(model, dense)
        if dropped:
            continue
        dev = max(abs(eval_factor(fac, x, al) - v) for x, al, v in pts)
        viol = between_violation(fac, pts)
        key = (viol > 1.0, dev if viol <= 1.0 else viol)
        if best is None or key < best[0]:
            best = (key, fac, dev, J)
    return best[1], best[2], best[3]


# ------------------------------------------------------------- set forms


def P4(*ks):
    return [(k, 'poly', [0, 1, 2, 3, 4]) for k in ks]


def int_axial_models(s):
    """(point, factor) -> Model for sets 1 to 3 of the internal axial crack (None: published)."""
    m = {}
    if s == 1:
        m[('A', 'F0')] = m[('A', 'F1')] = None
    elif s == 2:
        m[('A', 'F0')] = m[('A', 'F1')] = Model('none', [(k, 'aexp1', None) for k in (0, 1, 2, 4)])
    else:
        quint = [(k, 'poly', [0, 1, 2, 3, 4, 5]) for k in (0, 1, 2)] + [(4, 'poly', [0, 1, 2, 3, 4])]
        m[('A', 'F0')] = m[('A', 'F1')] = Model('none', quint)
    m[('C', 'F1')] = Model('alpha', P4(0, 1, 2, 4))
    m[('C', 'F0')] = Model('alpha', [(k, 'aexp2', None) for k in (0, 1, 2, 4)]) if s == 2 \
        else Model('alpha', P4(0, 1, 2, 4))
    return m


def ext_axial_models(s, d4=None):
    m = {}
    m[('A', 'F0')] = Model('none', [(k, 'aexp2', None) for k in (0, 1, 2, 4)])
    if s == 1:
        m[('A', 'F1')] = Model('none', [(k, 'aexp2', None) for k in (0, 1, 2, 3, 4)])
    elif s == 2:
        m[('A', 'F1')] = Model('none', [(k, 'aexp2', None) for k in (0, 1, 2, 4)])
    else:
        m[('A', 'F1')] = Model('none', [(k, 'aexp2', None) for k in (0, 1, 2)]
                               + [(4, 'fixed', {'poly': list(d4)})])
    m[('C', 'F0')] = Model('none', [(k, 'omexp', None) for k in (0, 1, 2, 3, 4)])
    g = [(k, 'omexp', None) for k in (0, 1, 2)]
    g.append((4, 'poly', [0, 1, 2, 3, 5, 6]) if s == 1 else (4, 'omexp', None))
    m[('C', 'F1')] = Model('none', g)
    return m

# ------------------------------------------------------------------- driver

OPS = [
    # name, orientation, side, ratios of sets 0..3, falling F1 in sets 1-3
    ('IntAxSem', 'axial', 'internal', [0.1, 0.25, 0.5, 1.0], False),
    ('ExtAxSem', 'axial', 'external', [0.1, 0.25, 0.5, 1.0], False),
    ('IntCircSem', 'circ', 'internal', [0.1, 0.2, 0.4, 0.6], True),
    ('ExtCircSem', 'circ', 'external', [0.1, 0.2, 0.4, 0.6], True),
]
SET0 = {'IntAxSem': P.INT_AX_SET0, 'ExtAxSem': P.EXT_AX_SET0,
        'IntCircSem': P.INT_CIRC_SET0, 'ExtCircSem': P.EXT_CIRC_SET0}

report = []


def say(*a):
    line = ' '.join(str(v) for v in a)
    print(line, flush=True)
    report.append(line)


def fit_set(name, orient, side, ratio, s, falling, d4=None):
    table, how = table_for(orient, side, ratio)
    out = {}
    devs = {}
    notes = []
    for point in ('A', 'C'):
        for factor in ('F0', 'F1'):
            pts = samples(table, point, factor, falling)
            if orient == 'circ':
                fac, dev, kjt, loo = circ_fit(pts)
                notes.append('%s %s: %d points, terms x^k alpha^j with k<=%d, j<=%d, k+j<=%d' %
                             (point, factor, len(pts), *kjt))
            else:
                model = (int_axial_models(s) if name == 'IntAxSem' else ext_axial_models(s, d4))[(point, factor)]
                if model is None:
                    fac = P.INT_AX_SET1_A[factor]
                    dev = max(abs(eval_factor(fac, x, al) - v) for x, al, v in pts)
                    notes.append('%s %s: published coefficients, kept as given' % (point, factor))
                elif model.max_degree() > 0:
                    fac, dev, J = fit_poly_select(model.truncated, model.max_degree(), pts)
                    if J < model.max_degree():
                        notes.append('%s %s: polynomials in alpha kept to degree %d (terms above are 0)' %
                                     (point, factor, J))
                else:
                    fac, _, dropped = fit_model(model, densify(pts))
                    dev = max(abs(eval_factor(fac, x, al) - v) for x, al, v in pts)
                    if dropped:
                        notes.append('%s %s: dependent columns set to 0: %s' % (point, factor, dropped))
            viol = between_violation(fac, pts)
            if viol > 1.0:
                notes.append('%s %s: strays between grid points (%.2f of the tolerance)' % (point, factor, viol))
            out[(point, factor)] = fac
            devs[(point, factor)] = (dev, len(pts))
    return out, devs, how, notes, table


def sse_of(fac, pts):
    return sum((eval_factor(fac, x, al) - v) ** 2 for x, al, v in pts)


def compare_with_set0(name, orient, side, falling_sets, fitted_forms):
    """Fit the t/Ri = 0.1 table with this operation's set forms and compare with the published set."""
    s0 = SET0[name]
    table, _ = table_for(orient, side, 0.1)
    lines = []
    grid = sorted({(x, al) for (pt, x, al) in table if x > 0 and al >= 0.0625})
    for point in ('A', 'C'):
        for factor in ('F0', 'F1'):
            # published set 0 in the convention of the sets being compared
            def pub(x, al):
                f0 = eval_factor(s0[point]['F0'], x, al)
                f1 = eval_factor(s0[point]['F1'], x, al)
                if factor == 'F0':
                    return f0
                return f1 if falling_sets else f0 - f1
            raw = [abs(v / pub(x, al) - 1) * 100 for x, al, v in samples(table, point, factor, falling_sets)
                   if (x, al) in grid]
            res = []
            for label, fac in fitted_forms(point, factor, table):
                d = [abs(eval_factor(fac, x, al) / pub(x, al) - 1) * 100 for x, al in grid
                     if (point, x, al) in table]
                res.append('%s max %.1f%% mean %.1f%%' % (label, max(d), sum(d) / len(d)))
            lines.append('  %s %s: table vs published max %.1f%% mean %.1f%%; fitted: %s' %
                         (point, factor, max(raw), sum(raw) / len(raw), '; '.join(res)))
    return lines


def main():
    say('Fit of the cylinder coefficient sets 1-3 (generated by tools/cylinder_fit/fit_cylinder.py)')
    say('Deviation = largest |fitted - input| over the input points (a/c <= 1), absolute, in G units.')
    # check the published set 0 against the printed geometry factors
    say('')
    say('Published t/Ri = 0.1 sets against the printed fA, fC (uniform stress):')
    for name, (pts) in P.SET0_CHECK.items():
        worst = 0.0
        for (al, x), (fa, fc) in pts.items():
            q = math.sqrt(shape_q(al))
            ga = eval_factor(SET0[name]['A']['F0'], x, al) / q
            gc = eval_factor(SET0[name]['C']['F0'], x, al) / q
            worst = max(worst, abs(ga - fa), abs(gc - fc))
        say('  %-10s largest difference %.2e' % (name, worst))
        assert worst < 6e-6, name

    sets = {}
    for name, orient, side, ratios, falling in OPS:
        sets[(name, 0)] = SET0[name]
        for s in (1, 2, 3):
            say('')
            if name == 'ExtAxSem' and s == 3:
                table, _ = table_for(orient, side, 1.0)
                cand = []
                for label, d4 in P.ext_ax_set3_d4_candidates():
                    res = fit_set(name, orient, side, ratios[s], s, falling, d4)
                    pts = samples(table, 'A', 'F1', False)
                    sse = sse_of(res[0][('A', 'F1')], pts)
                    f = eval_factor(res[0][('A', 'F1')], 0.8, 1.0)
                    say('%s set 3 candidate x^4 coefficient of F1 at A (%s): value at alpha=1 %.5f, '
                        'rms deviation of F1 at A %.5f, largest %.5f, F1(A; alpha=1, x=0.8) = %.4f' %
                        (name, label, eval_alpha({'poly': d4}, 1.0), math.sqrt(sse / len(pts)),
                         res[1][('A', 'F1')][0], f))
                    cand.append((sse, label, res, f))
                cand.sort(key=lambda c: c[0])
                sse, label, res, f = cand[0]
                say('%s set 3 keeps the candidate "%s"; F1 of point A at alpha=1, x=0.8: %.4f (published 0.81)' %
                    (name, label, f))
            else:
                res = fit_set(name, orient, side, ratios[s], s, falling)
            fac, devs, how, notes, _ = res
            say('%s set %d (t/Ri = %g, %s, F1 %s):' % (name, s, ratios[s], how, 'falling' if falling else 'rising'))
            worst = 0.0
            for key, (dev, n) in devs.items():
                say('  %s %s: %2d points, largest deviation %.5f' % (key[0], key[1], n, dev))
                worst = max(worst, dev)
            say('  largest deviation of the set: %.5f' % worst)
            for n in notes:
                say('  ' + n)
            sets[(name, s)] = {'A': {'F0': fac[('A', 'F0')], 'F1': fac[('A', 'F1')]},
                               'C': {'F0': fac[('C', 'F0')], 'F1': fac[('C', 'F1')]}}
            sanity(name, s, sets[(name, s)])

    say('')
    say('The procedure applied to the t/Ri = 0.1 tables, against the published t/Ri = 0.1 sets')
    say('(per cent, at the table points with a/t >= 0.2 and a/c >= 0.0625):')
    for name, orient, side, ratios, falling in OPS:
        say(name + ':')

        def forms(point, factor, table, name=name, orient=orient, falling=falling):
            out = []
            if orient == 'circ':
                out.append(('form of sets 1-3', circ_fit(samples(table, point, factor, True))[0]))
            else:
                for s in (2, 3):
                    models = int_axial_models(s) if name == 'IntAxSem' else ext_axial_models(s, [0.0] * 7)
                    model = models[(point, factor)]
                    if name == 'ExtAxSem' and s == 3 and (point, factor) == ('A', 'F1'):
                        continue
                    pts = samples(table, point, factor, False)
                    if model.max_degree() > 0:
                        fac = fit_poly_select(model.truncated, model.max_degree(), pts)[0]
                    else:
                        fac = fit_model(model, pts)[0]
                    out.append(('form of set %d' % s, fac))
            return out
        for line in compare_with_set0(name, orient, side, falling, forms):
            say(line)

    write_header(sets)
    with open(OUT_REPORT, 'w') as f:
        f.write('\n'.join(report) + '\n')


def sanity(name, s, st):
    """Range of the fitted factors over a fine grid of the fitted domain."""
    for point in ('A', 'C'):
        for factor in ('F0', 'F1'):
            lo, hi = 1e9, -1e9
            for i in range(0, 41):
                x = 0.8 * i / 40
                for j in range(0, 33):
                    al = 0.0625 + (1 - 0.0625) * j / 32
                    v = eval_factor(st[point][factor], x, al)
                    lo, hi = min(lo, v), max(hi, v)
            say('  %s %s over a/t 0..0.8, a/c 0.0625..1: %.4f to %.4f' % (point, factor, lo, hi))

# ------------------------------------------------------------------- output


def cnum(v):
    return repr(float(v)) if v != 0 else '0.0'


def c_alpha(fn):
    p = list(fn.get('poly', [])) + [0.0] * (7 - len(fn.get('poly', [])))
    r = fn.get('recip', (0.0, 1.0, 0.0))
    e, c, d = fn.get('exp', ([], 0.0, 0.0))
    e = list(e) + [0.0] * (3 - len(e))
    return '{{%s}, {%s}, {%s}, %s, %s}' % (', '.join(cnum(v) for v in p), ', '.join(cnum(v) for v in r),
                                           ', '.join(cnum(v) for v in e), cnum(c), cnum(d))


def c_factor(fac):
    pre = {'none': 'Prefactor::None', 'alpha': 'Prefactor::Alpha', 'sqrt': 'Prefactor::SqrtAlpha'}[fac['pre']]
    lines = ['{%s, {' % pre]
    for k in range(7):
        fn = fac['coef'].get(k)
        lines.append('            %s,' % (c_alpha(fn) if fn else 'kZero'))
    lines.append('        }}')
    return '\n'.join(lines)


def write_header(sets):
    out = ['// Generated by tools/cylinder_fit/fit_cylinder.py from data/cylinder-sif/ and',
           '// tools/cylinder_fit/published.py. Do not edit; run the script again.',
           '#pragma once',
           '#include "zemlosif/cylinder_forms.h"',
           '',
           'namespace zemlosif::cylinder {',
           '',
           'inline constexpr AlphaFunction kZero{};',
           '']
    for name, _, _, _, falling in OPS:
        out.append('// %s: sets 0 to 3' % name)
        out.append('inline constexpr CoefficientSet k%sSets[4] = {' % name)
        for s in range(4):
            st = sets[(name, s)]
            rising = (not falling) and s > 0
            out.append('    // set %d' % s)
            out.append('    {%s,' % ('Reference::Rising' if rising else 'Reference::Falling'))
            for point in ('A', 'C'):
                out.append('     {')
                for factor in ('F0', 'F1'):
                    out.append('        ' + c_factor(st[point][factor]) + ',')
                out.append('     },')
            out.append('    },')
        out.append('};')
        out.append('')
    out.append('} // namespace zemlosif::cylinder')
    with open(OUT_H, 'w') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
