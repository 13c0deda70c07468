#!/usr/bin/env python3
"""Fits the coefficient sets 1 to 3 of the semi-elliptical cylinder cracks to
published geometry factors, checks them, and writes the coefficient table of the library.

    python3 tools/cylinder_fit/fit_cylinder.py [--quick]

Inputs:  data/cylinder-sif/*.csv (geometry factors G0, G1 at the deepest point A and the
         surface point C; see data/cylinder-sif/SOURCES.md)
         tools/cylinder_fit/published.py (sets given as they stand)
Outputs: libs/zemlosif/cylinder_coefficients.h (generated C++ table)
         tools/cylinder_fit/fit_report.txt (deviations, checks, worst points)
Exit status 1 when a set breaks the fine-grid check (both files are written all the same).

Conventions. G0 and G1 are the tabulated factors (K divided by sigma0*sqrt(pi*a/Q)); G1 is for
the rising stress sigma0*x/a. Every set is fitted as G0 and G1. The axial sets 1 to 3 store F1 =
G1 (rising); the circumferential sets store F1 = G0 - G1, the factor of the falling stress
sigma0*(1 - x/a), like the t/Ri = 0.1 sets. Only a/c <= 1 is used.

Targets (targets.py): the set's own table or the linear interpolation in t/Ri between the two
bracketing tables; the a/t = 0 limit row (the same for every t/Ri), weighted LIMIT_W so that the
fit passes through it; and the a/c columns that the table (or a bracketing table) lacks, borrowed
from the nearest t/Ri that has them (weight BORROW_W), so that no set extrapolates in a/c.
Circumferential targets outside the cracks the cylinder can hold weigh UNHELD_W. Every weight is
divided by the square of the target's tolerance (10 % or 0.02, at most DEV_LIMIT). Between
neighbouring a/c of every a/t row one more point is added (monotone cubic interpolation in log a/c,
see densify): the tables double a/c from step to step.

Forms (x = a/t, alpha = a/c):
  internal axial   A, set 1     published, kept as given
                   A, set 2     coefficients A + B exp(C alpha), powers x^0,1,2,4
                   A, set 3     quintic in alpha (x^4: quartic)
                   C, all       alpha * sum e_k x^k, e_k quartic in alpha;
                                set 2 F0: e_k = A + B exp(C alpha + D alpha^2)
  external axial   A, sets 1-3  A + B exp(C alpha + D alpha^2); F1 has x^3 in set 1 only;
                                set 3 F1's x^4 coefficient is the published polynomial
                   C, sets 1-3  (1 - exp(r alpha)) (b0 + b1 alpha + b2 alpha^2);
                                set 1 F1's x^4 coefficient a polynomial with powers 0-3, 5, 6
  circumferential  sum_{k<=6} c_k x^k, c_k cubic in alpha; the terms x^k alpha^j kept are
                   chosen among truncated bases (k <= K, j <= J, k + j <= T) in the order of
                   their generalised cross-validation score: the first that passes the check
                   and keeps within the deviation limits; the others are 0.

Every fit is a weighted least-squares fit; polynomial forms keep the degree in alpha (at most the
form's) that passes with the least deviation; the terms above it are 0. The nonlinear parameters (the rates of the exponentials) are fitted by
Levenberg-Marquardt from a few starting values, the linear ones by QR least squares for each
trial.

Fine-grid check (targets.py): every G0 and G1 positive at A and C over a/t 0.02 to 0.8 and a/c
0.03125 to 1, and within 10 % (or 0.02) of the range its neighbouring targets span. A fit that
breaks it, or leaves a target's tolerance, is replaced by a least-largest-error fit over the
targets and the fine-grid bands (see checked). Where the form cannot pass (the internal axial
point C, see form_bound) the report says so and shows the worst points.

--quick uses one starting value and fewer iterations (for trying changes; the coefficients
in the repository come from a run without it).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import published as P  # noqa: E402
import targets as T  # noqa: E402
from lsq import lstsq, levenberg_marquardt  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT_H = os.path.join(ROOT, 'libs', 'zemlosif', 'cylinder_coefficients.h')
OUT_REPORT = os.path.join(HERE, 'fit_report.txt')

QUICK = '--quick' in sys.argv

OWN_W = 1.0        # weight of a published (or interpolated) target
LIMIT_W = 20.0     # weight of the a/t = 0 limit row
BORROW_W = 0.5     # weight of a target borrowed from the nearest t/Ri
UNHELD_W = 0.1     # relative weight of a target outside the cracks the cylinder can hold
DENSE_W = 0.5      # weight of an interpolated point between a/c, relative to its two ends
ROUNDS = 100       # refits at most (linear forms)
ROUNDS_NONLINEAR = 10  # refits at most (forms with exponentials)
POSITIVE = 0.25   # see band_grid
MARGIN = 0.97     # a minimax fit aims at this share of each band, so as to end inside it
CANDIDATES = 20   # circumferential bases refined at most, in the order of their score
FIXED_W = 0.1      # relative weight of the other points in a minimax fit
LIMIT_TOL = 1.0    # error allowed at the a/t = 0 row in a minimax fit, in tolerances
# Largest deviation from the set's own targets allowed when choosing among candidate forms
DEV_LIMIT = {'A': 0.03, 'C': 0.06}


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

WEIGHT = {'own': OWN_W, 'limit': LIMIT_W, 'borrowed': BORROW_W}


def points(tg, point, which, domain, limit):
    """[(x, alpha, target, weight)] of factor `which` (0: G0, 1: G1) at one point, and for each
    its source ('own' or 'limit') if it is a core target (on a crack the cylinder can hold), else
    None. The weight
    is that of the source over the square of the target's tolerance (see tolerance); a target
    outside the cracks the cylinder can hold weighs UNHELD_W of that."""
    pts, core = [], []
    for (pt, x, al), v in sorted(tg.items()):
        if pt != point:
            continue
        held = domain(x, al)
        t = tolerance(v[which], limit) / limit
        pts.append((x, al, v[which], WEIGHT[v[2]] * (1.0 if held else UNHELD_W) / (t * t)))
        core.append(v[2] if held and v[2] != 'borrowed' else None)
    return pts, core


def tolerance(v, limit):
    """The error a target allows: that of the check (10 % or 0.02), at most `limit`."""
    return min(max(T.BAND_REL * abs(v), T.BAND_ABS), limit)


def deviation(fac, tg, point, which, source):
    d = [abs(eval_factor(fac, x, al) - v[which]) for (pt, x, al), v in tg.items()
         if pt == point and v[2] == source]
    return max(d) if d else None


def band_grid(tg, point, which, domain):
    """The fine grid of the check with, at every point, (x, alpha, lo, hi, aim lo, aim hi): the
    band the value must keep to and the band a refit aims at, which keeps a value whose band
    reaches down to 0 at least POSITIVE times its least neighbour, so that a fit that cannot keep
    to every band does not give up being positive first."""
    out = []
    for x in T.FINE_X:
        for al in T.FINE_ALPHA:
            if not domain(x, al):
                continue
            vals = T.neighbours(tg, point, which, x, al)
            lo_w, hi_w = T.band(vals)
            lo = min(vals)
            aim = lo_w if lo_w > 0.0 else POSITIVE * lo
            out.append((x, al, max(lo_w, 1e-9), hi_w, aim, hi_w))
    return out


def breaks(fac, grid):
    """[(excess, x, alpha, value, lo, hi)] of the fine-grid points outside their band."""
    out = []
    for x, al, lo, hi, _, _ in grid:
        v = eval_factor(fac, x, al)
        e = max(lo - v, v - hi)
        if e > 0.0:
            out.append((e, x, al, v, lo, hi))
    out.sort(key=lambda b: (-b[0], b[1], b[2]))
    return out


def negatives(out):
    """How many of the points outside their band (see breaks) are not positive."""
    return sum(1 for b in out if b[3] <= 0.0)


def checked(fit_once, pts, core, grid, limit, rounds=None, step=2):
    """fit_once(points, state) -> (factor, state): a fit that keeps to the fine-grid check.

    The plain weighted fit is kept if it passes the check and every core target lies within its
    tolerance (10 % or 0.02 as in the check, at most `limit`). Otherwise the fit is turned into a
    least-largest-error (minimax) one by Lawson's reweighting, over the core targets (error in
    tolerances) and the fine-grid points (distance from the middle of the band in half-widths of
    the band), so that an error of at most 1 everywhere means a fit within every tolerance and
    every band (every `step`-th a/t of the grid, and all above 0.7); the other points keep a small
    fixed weight. It stops at the first fit that keeps to every band and tolerance, or after
    `rounds` (ROUNDS) refits, and returns the best fit met: the least largest amount (in G) by
    which a value leaves its band or a core target its tolerance, among those with the fewest
    values that are not positive."""
    n = len(core)
    rows = [(x, al, v, (LIMIT_TOL if c == 'limit' else 1.0) * tolerance(v, limit))
            for (x, al, v, _), c in zip(pts, core) if c is not None]
    rows += [(x, al, 0.5 * (lo + hi), MARGIN * 0.5 * (hi - lo)) for x, al, _, _, lo, hi in grid
             if round(x / 0.02) % step == 0 or x > 0.7]
    ncore = sum(1 for c in core if c is not None)
    fixed = [(x, al, v, FIXED_W * w) for i, (x, al, v, w) in enumerate(pts) if i >= n or core[i] is None]
    mult = [1.0] * len(rows)
    fac, state = fit_once(pts, None)
    best = None
    for r in range((ROUNDS if rounds is None else rounds) + 1):
        out = breaks(fac, grid)
        err = [abs(eval_factor(fac, x, al) - v) / t for x, al, v, t in rows]
        over = max([0.0] + [(e - 1.0) * t for e, (_, _, _, t) in zip(err[:ncore], rows)] + [e for e, *_ in out])
        key = (negatives(out), over)
        if best is None or key < best[0]:
            best = (key, fac)
        if over <= 0.0:
            break
        if r:
            mult = [m * max(e, 1e-3) for m, e in zip(mult, err)]
        s = sum(mult)
        mult = [m * len(mult) / s for m in mult]
        data = [(x, al, v, m / (t * t)) for (x, al, v, t), m in zip(rows, mult)]
        fac, state = fit_once(data + fixed, state)
    return best[1]


def densify(pts):
    """The points plus one point between each pair of neighbouring a/c of every a/t row, at the
    geometric mean of the two a/c, valued by monotone (Fritsch-Carlson) cubic interpolation in
    log(a/c) and weighted DENSE_W times the lesser weight of the two. The tables are sampled at
    a/c doubling from step to step; these points keep a polynomial in alpha from swinging between
    the grid values without moving it off them."""
    rows = {}
    for x, al, v, w in pts:
        rows.setdefault(x, []).append((al, v, w))
    extra = []
    for x in sorted(rows):
        row = sorted(rows[x])
        if len(row) < 2:
            continue
        t = [math.log(a) for a, _, _ in row]
        y = [v for _, v, _ in row]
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
            extra.append((x, math.exp(0.5 * (t[i] + t[i + 1])), v, DENSE_W * min(row[i][2], row[i + 1][2])))
    return pts + extra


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
        for x, al, v, w in pts:
            pre = pre_value(self.pre, al)
            sw = math.sqrt(w)
            row = []
            fixed = 0.0
            for (k, kind, opt), th in zip(self.terms, ths):
                if kind == 'fixed':
                    fixed += pre * eval_alpha(opt, al) * x ** k
                else:
                    row += [pre * x ** k * c for c in term_columns(kind, opt, th, al)]
            A.append([sw * c for c in row])
            y.append(sw * (v - fixed))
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



def fit_model(model, pts, state=None):
    """Least squares over the linear coefficients, Levenberg-Marquardt over the nonlinear ones
    (from the model's starting values, or from `state`, the rates of an earlier fit).
    Returns the factor, the rates and the dependent columns set to 0."""
    best = None
    lo, hi = model.bounds()
    if state is None:
        starts, iters = model.starts(), (60 if QUICK else 300)
    else:
        starts, iters = [state], (20 if QUICK else 40)
    for th0 in starts:
        if model.nth:
            th, _ = levenberg_marquardt(lambda t: model.solve(pts, t)[1], th0, lo, hi, iters=iters)
        else:
            th = []
        beta, res, lev, dropped = model.solve(pts, th)
        sse = sum(e * e for e in res)
        if best is None or sse < best[0]:
            best = (sse, th, beta, dropped)
    sse, th, beta, dropped = best
    return model.factor(th, beta), th, dropped


def basis_fit(basis, pts):
    """Weighted least squares over the terms x^k alpha^j of `basis`: the factor, the weighted
    sum of squares and the dependent columns."""
    A, y = [], []
    for x, al, v, w in pts:
        sw = math.sqrt(w)
        A.append([sw * x ** k * al ** j for k, j in basis])
        y.append(sw * v)
    beta, res, lev, dropped = lstsq(A, y)
    coef = {}
    for (k, j), b in zip(basis, beta):
        coef.setdefault(k, {'poly': [0.0] * 4})['poly'][j] = b
    return {'pre': 'none', 'coef': coef}, sum(e * e for e in res), dropped


def circ_fit(pts, core, grid, dev_of, limit):
    """Truncated cubic-in-alpha by polynomial-in-x basis. Candidates: terms x^k alpha^j with
    k <= K, j <= J, k + j <= T; at least quadratic in x; at least 3 more targets than terms.
    They are tried in the order of their generalised cross-validation score (plain fit), each
    refitted until it passes the fine-grid check; the first that passes and deviates from its
    own targets by no more than `limit` is kept (else the one that comes closest: no value that
    is not positive, then the least sum of its excesses over the bands and of its deviation over
    `limit`)."""
    xs = sorted({x for x, _, _, _ in pts})
    als = sorted({al for _, al, _, _ in pts})
    dense = densify(pts)
    n = len(dense)
    cands = []
    for K in range(2, min(5, len(xs) - 1) + 1):
        for J in range(0, min(3, len(als) - 1) + 1):
            for Tk in range(max(K, J), K + J + 1):
                basis = [(k, j) for k in range(K + 1) for j in range(J + 1) if k + j <= Tk]
                p = len(basis)
                if p > len(pts) - 3:
                    continue
                _, sse, dropped = basis_fit(basis, dense)
                if dropped:
                    continue
                cands.append((n * sse / (n - p) ** 2, (K, J, Tk), basis))
    cands.sort()
    best = None
    for gcv, kjt, basis in cands[:CANDIDATES]:
        fac = checked(lambda p, st, basis=basis: (basis_fit(basis, p)[0], None), dense, core, grid, limit)
        out = breaks(fac, grid)
        dev = dev_of(fac)
        key = (negatives(out), bool(out) or dev > limit, sum(e for e, *_ in out) + max(0.0, dev - limit), dev)
        if best is None or key < best[0]:
            best = (key, fac, kjt)
        if not out and dev <= limit:
            break
    return best[1], best[2]


def fit_poly_select(model, pts, core, grid, dev_of, limit):
    """Polynomial-in-alpha forms: every degree (at most the form's), each refitted until it passes
    the fine-grid check; kept is the one that passes with the least deviation from its own
    targets (else the one that comes closest, as in circ_fit); the terms above its degree are 0.
    Returns the factor and the degree kept."""
    best = None
    dense = densify(pts)
    for J in range(1, model.max_degree() + 1):
        m = model.truncated(J)
        if fit_model(m, dense)[2]:
            continue
        fac = checked(lambda p, st, m=m: fit_model(m, p)[:2], dense, core, grid, limit)
        out = breaks(fac, grid)
        dev = dev_of(fac)
        key = (negatives(out), bool(out) or dev > limit, sum(e for e, *_ in out) + max(0.0, dev - limit), dev)
        if best is None or key < best[0]:
            best = (key, fac, J)
    return best[1], best[2]


def fit_factor(model, pts, core, grid, dev_of, limit):
    """One factor of an axial set: polynomial forms by degree, the others by Levenberg-Marquardt,
    both refitted until they pass the fine-grid check. Returns the factor and a note."""
    if model.max_degree() > 0:
        fac, J = fit_poly_select(model, pts, core, grid, dev_of, limit)
        return fac, ('polynomials in alpha kept to degree %d (terms above are 0)' % J
                     if J < model.max_degree() else None)
    fac = checked(lambda p, st: fit_model(model, p, st)[:2], densify(pts), core, grid, limit, ROUNDS_NONLINEAR, 4)
    return fac, None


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
FACTORS = ('G0', 'G1')

report = []


def say(*a):
    line = ' '.join(str(v) for v in a)
    print(line, flush=True)
    report.append(line)


def difference(f, g):
    """f - g of two factors that are polynomials in alpha with no prefactor."""
    coef = {}
    for k in sorted(set(f['coef']) | set(g['coef'])):
        a = f['coef'].get(k, {'poly': []})['poly']
        b = g['coef'].get(k, {'poly': []})['poly']
        n = max(len(a), len(b))
        coef[k] = {'poly': [(a[j] if j < len(a) else 0.0) - (b[j] if j < len(b) else 0.0) for j in range(n)]}
    return {'pre': 'none', 'coef': coef}


def g_factors(st, falling):
    """{(point, 'G0'/'G1'): function (x, alpha) -> value} of a set in its stored convention."""
    out = {}
    for point in ('A', 'C'):
        f0, f1 = st[point]['F0'], st[point]['F1']
        out[(point, 'G0')] = lambda x, al, f0=f0: eval_factor(f0, x, al)
        if falling:
            out[(point, 'G1')] = lambda x, al, f0=f0, f1=f1: eval_factor(f0, x, al) - eval_factor(f1, x, al)
        else:
            out[(point, 'G1')] = lambda x, al, f1=f1: eval_factor(f1, x, al)
    return out


class Ctx:
    """The targets and check grids of one set."""

    def __init__(self, orient, side, ratio):
        self.orient, self.side, self.ratio = orient, side, ratio
        self.tg, self.how = T.targets(orient, side, ratio)
        self.domain = domain = lambda x, al: T.holdable(orient, side, ratio, x, al)  # noqa: E731
        self.grid = {(pt, f): band_grid(self.tg, pt, i, domain) for pt in ('A', 'C') for i, f in enumerate(FACTORS)}

    def pts(self, point, factor):
        return points(self.tg, point, FACTORS.index(factor), self.domain, DEV_LIMIT[point])

    def dev_of(self, point, factor, source='own'):
        i = FACTORS.index(factor)
        return lambda fac: deviation(fac, self.tg, point, i, source) or 0.0


def fit_set(name, ctx, s, d4=None, only=None):
    """{(point, 'G0'/'G1'): factor} of set s fitted to ctx, and notes. `only` limits the fit to
    one (point, factor)."""
    facs, notes = {}, []
    for point in ('A', 'C'):
        for factor in FACTORS:
            if only and (point, factor) != only:
                continue
            (pts, core), grid = ctx.pts(point, factor), ctx.grid[(point, factor)]
            dev_of, limit = ctx.dev_of(point, factor), DEV_LIMIT[point]
            if ctx.orient == 'circ':
                fac, kjt = circ_fit(pts, core, grid, dev_of, limit)
                notes.append('%s %s: terms x^k alpha^j with k<=%d, j<=%d, k+j<=%d' % (point, factor, *kjt))
            else:
                key = (point, 'F0' if factor == 'G0' else 'F1')
                model = (int_axial_models(s) if name == 'IntAxSem' else ext_axial_models(s, d4))[key]
                if model is None:
                    fac = P.INT_AX_SET1_A[key[1]]
                    notes.append('%s %s: published coefficients, kept as given' % (point, factor))
                else:
                    fac, note = fit_factor(model, pts, core, grid, dev_of, limit)
                    if note:
                        notes.append('%s %s: %s' % (point, factor, note))
            facs[(point, factor)] = fac
    return facs, notes


def stored(facs, falling):
    """The set in its stored convention (F1 = G0 - G1 for the falling reference)."""
    st = {}
    for point in ('A', 'C'):
        g0, g1 = facs[(point, 'G0')], facs[(point, 'G1')]
        st[point] = {'F0': g0, 'F1': difference(g0, g1) if falling else g1}
    return st


def assess(name, s, ctx, st, falling, exempt=()):
    """Report lines of one set: deviations from its own targets, from the a/t = 0 row and from
    the borrowed targets, and the fine-grid check. Returns (summary row, check passed)."""
    gf = g_factors(st, falling)
    row = {}
    passed = True
    for point in ('A', 'C'):
        parts = []
        for source, label in (('own', 'own table'), ('limit', 'a/t = 0 row'), ('borrowed', 'borrowed')):
            devs = []
            for i, factor in enumerate(FACTORS):
                d = [abs(gf[(point, factor)](x, al) - v[i]) for (pt, x, al), v in ctx.tg.items()
                     if pt == point and v[2] == source]
                devs.append(max(d) if d else None)
            if devs[0] is None:
                continue
            parts.append('%s G0 %.4f G1 %.4f' % (label, devs[0], devs[1]))
            row[(point, source)] = max(devs)
        say('  %s: largest deviation from the %s' % (point, '; '.join(parts)))
    for point in ('A', 'C'):
        for factor in FACTORS:
            grid = ctx.grid[(point, factor)]
            fn = gf[(point, factor)]
            bad = []
            margin = None
            for x, al, lo, hi, _, _ in grid:
                v = fn(x, al)
                e = max(lo - v, v - hi)
                margin = e if margin is None else max(margin, e)
                if e > 0.0:
                    bad.append((e, x, al, v, lo, hi))
            ex = (point, factor) in exempt
            if bad:
                bad.sort(key=lambda b: (-b[0], b[1], b[2]))
                say('  check %s %s: %d of %d fine-grid points outside their band%s; worst:' %
                    (point, factor, len(bad), len(grid), ' (published coefficients, not held to the rule)' if ex else ''))
                for e, x, al, v, lo, hi in bad[:5]:
                    say('    a/t %.2f a/c %.5f: %.4f, band %.4f to %.4f' % (x, al, v, lo, hi))
                if not ex:
                    passed = False
            row[(point, factor, 'check')] = (len(bad), len(grid), margin, ex)
    return row, passed


def form_bound(ctx, point, factor, degree=4):
    """For the forms alpha * (polynomial of `degree` in alpha) at each a/t row on its own: the
    least largest error achievable over the row's targets (in tolerances) and the fine-grid
    points of that row (in half-widths of their band), by Lawson's reweighting. A value above 1
    shows that no coefficients of that form can pass the check on that row, so none can pass it
    over the whole grid (which only adds conditions)."""
    i = FACTORS.index(factor)
    out = []
    for x in sorted({x for (pt, x, al) in ctx.tg if pt == point}):
        rows = [(al, v[i], tolerance(v[i], DEV_LIMIT[point])) for (pt, tx, al), v in sorted(ctx.tg.items())
                if pt == point and tx == x]
        rows += [(al, 0.5 * (lo + hi), 0.5 * (hi - lo)) for gx, al, lo, hi, _, _ in ctx.grid[(point, factor)]
                 if abs(gx - x) < 1e-9]
        w = [1.0] * len(rows)
        for _ in range(400):
            A = [[math.sqrt(wi) * al ** (j + 1) / t for j in range(degree + 1)] for (al, v, t), wi in zip(rows, w)]
            beta = lstsq(A, [math.sqrt(wi) * v / t for (al, v, t), wi in zip(rows, w)])[0]
            e = [abs(al * sum(b * al ** j for j, b in enumerate(beta)) - v) / t for al, v, t in rows]
            w = [wi * max(ei, 1e-9) for wi, ei in zip(w, e)]
            w = [wi * len(w) / sum(w) for wi in w]
        out.append((x, max(e)))
    return out


def main():
    say('Fit of the cylinder coefficient sets 1-3 (generated by tools/cylinder_fit/fit_cylinder.py)')
    say('Deviations are largest |fitted - target| in G units (G1 for the rising stress sigma0*x/a),')
    say('over the grid points a/c <= 1: "own" the set\'s table (or its interpolation in t/Ri), "a/t = 0"')
    say('the limit row, "borrowed" the points taken from the nearest t/Ri. Fine-grid check: a/t 0.02..0.8,')
    say('a/c 0.03125..1; value positive and within 10 %% (or 0.02) of its neighbours\' range.'.replace('%%', '%'))
    say('')
    say('Published t/Ri = 0.1 sets against the printed fA, fC (uniform stress):')
    for name, pts in P.SET0_CHECK.items():
        worst = 0.0
        for (al, x), (fa, fc) in pts.items():
            q = math.sqrt(shape_q(al))
            ga = eval_factor(SET0[name]['A']['F0'], x, al) / q
            gc = eval_factor(SET0[name]['C']['F0'], x, al) / q
            worst = max(worst, abs(ga - fa), abs(gc - fc))
        say('  %-10s largest difference %.2e' % (name, worst))
        assert worst < 6e-6, name

    sets, rows, failed = {}, {}, []
    for name, orient, side, ratios, falling in OPS:
        sets[(name, 0)] = SET0[name]
        for s in (1, 2, 3):
            say('')
            ctx = Ctx(orient, side, ratios[s])
            if name == 'ExtAxSem' and s == 3:
                facs, notes = fit_set(name, ctx, s, [0.0] * 7, only=None)
                cand = []
                pts = [(x, al, v[1]) for (pt, x, al), v in sorted(ctx.tg.items()) if pt == 'A' and v[2] == 'own']
                for label, d4 in P.ext_ax_set3_d4_candidates():
                    f = fit_set(name, ctx, s, d4, only=('A', 'G1'))[0][('A', 'G1')]
                    sse = sum((eval_factor(f, x, al) - v) ** 2 for x, al, v in pts)
                    dev = max(abs(eval_factor(f, x, al) - v) for x, al, v in pts)
                    say('%s set 3 candidate x^4 coefficient of F1 at A (%s): value at alpha=1 %.5f, '
                        'rms deviation of F1 at A %.5f, largest %.5f, F1(A; alpha=1, x=0.8) = %.4f' %
                        (name, label, eval_alpha({'poly': d4}, 1.0), math.sqrt(sse / len(pts)), dev,
                         eval_factor(f, 0.8, 1.0)))
                    cand.append((sse, label, f))
                sse, label, f = cand[0]
                facs[('A', 'G1')] = f
                say('%s set 3 keeps the polynomial as printed; F1 of point A at alpha=1, x=0.8: %.4f (published 0.81)' %
                    (name, eval_factor(f, 0.8, 1.0)))
            else:
                facs, notes = fit_set(name, ctx, s)
            st = stored(facs, falling)
            n_own = sum(1 for v in ctx.tg.values() if v[2] == 'own')
            n_bor = sum(1 for v in ctx.tg.values() if v[2] == 'borrowed')
            say('%s set %d (t/Ri = %g, %s; %d own, %d a/t = 0 and %d borrowed targets; F1 stored %s):' %
                (name, s, ratios[s], ctx.how, n_own, sum(1 for v in ctx.tg.values() if v[2] == 'limit'),
                 n_bor, 'falling' if falling else 'rising'))
            exempt = [('A', 'G0'), ('A', 'G1')] if (name, s) == ('IntAxSem', 1) else []
            rows[(name, s)], ok = assess(name, s, ctx, st, falling, exempt)
            if name == 'IntAxSem' and s != 2 and rows[(name, s)][('C', 'G0', 'check')][0]:
                say('  C G0: least largest error that alpha * (quartic in alpha) can reach on each a/t row')
                say('        alone, in tolerances (above 1: the form cannot pass the check there): ' +
                    ', '.join('a/t %g: %.3f' % (x, e) for x, e in form_bound(ctx, 'C', 'G0')))
            for n in notes:
                say('  ' + n)
            if not ok:
                failed.append('%s set %d' % (name, s))
            sets[(name, s)] = st

    say('')
    say('The t/Ri = 0.1 sets as published, against the same targets and check (for comparison only):')
    for name, orient, side, ratios, falling in OPS:
        say('%s set 0:' % name)
        assess(name, 0, Ctx(orient, side, 0.1), SET0[name], True, exempt=[(p, f) for p in 'AC' for f in FACTORS])

    say('')
    say('Summary (largest deviation in G; fine-grid check: points outside the band / points checked):')
    say('%-10s %3s  %8s %8s  %8s %8s  %s' % ('operation', 'set', 'A own', 'C own', 'A a/t=0', 'C a/t=0', 'check'))
    for name, _, _, _, _ in OPS:
        for s in (1, 2, 3):
            r = rows[(name, s)]
            chk = []
            for p in 'AC':
                for f in FACTORS:
                    nb, ng, margin, ex = r[(p, f, 'check')]
                    chk.append('%s %s %d/%d%s' % (p, f, nb, ng, '*' if ex else ''))
            say('%-10s %3d  %8.4f %8.4f  %8.4f %8.4f  %s' % (name, s, r[('A', 'own')], r[('C', 'own')],
                                                          r[('A', 'limit')], r[('C', 'limit')], ', '.join(chk)))
    say('(* published coefficients, kept as given and not held to the check)')
    say('')
    if failed:
        say('FAILED the fine-grid check: ' + ', '.join(failed))
    else:
        say('Every fitted set passes the fine-grid check.')
    write_header(sets)
    with open(OUT_REPORT, 'w') as f:
        f.write('\n'.join(report) + '\n')
    return 1 if failed else 0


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
    sys.exit(main())
