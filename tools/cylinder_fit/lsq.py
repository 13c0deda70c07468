"""Small dense least squares in pure Python (no numpy).

lstsq(A, y) solves min |A b - y| by a QR factorisation (modified Gram-Schmidt
with one re-orthogonalisation pass, columns scaled to unit length first) and
returns the solution, the residuals and the leverages h_ii. Columns that are numerically
dependent on earlier ones get a zero coefficient and are reported.
"""
import math


def lstsq(A, y, rank_tol=1e-10):
    m = len(A)
    n = len(A[0]) if m else 0
    cols = [[A[i][j] for i in range(m)] for j in range(n)]
    scale = []
    for c in cols:
        s = math.sqrt(sum(v * v for v in c))
        scale.append(s if s > 0 else 1.0)
    cols = [[v / s for v in c] for c, s in zip(cols, scale)]
    Q = []          # orthonormal columns kept
    R = {}          # R[(i, j)] for kept i, j
    kept = []       # indices of kept columns
    dropped = []
    for j, c in enumerate(cols):
        v = list(c)
        rcol = [0.0] * len(Q)
        for _ in range(2):
            for qi, q in enumerate(Q):
                d = sum(a * b for a, b in zip(q, v))
                rcol[qi] += d
                v = [a - d * b for a, b in zip(v, q)]
        nv = math.sqrt(sum(a * a for a in v))
        if nv < rank_tol:
            dropped.append(j)
            continue
        for qi in range(len(Q)):
            R[(qi, len(Q))] = rcol[qi]
        R[(len(Q), len(Q))] = nv
        Q.append([a / nv for a in v])
        kept.append(j)
    r = len(Q)
    qty = [sum(a * b for a, b in zip(q, y)) for q in Q]
    z = [0.0] * r
    for i in reversed(range(r)):
        s = qty[i] - sum(R[(i, k)] * z[k] for k in range(i + 1, r))
        z[i] = s / R[(i, i)]
    b = [0.0] * n
    for i, j in enumerate(kept):
        b[j] = z[i] / scale[j]
    fit = [sum(A[i][j] * b[j] for j in range(n)) for i in range(m)]
    res = [y[i] - fit[i] for i in range(m)]
    lev = [sum(Q[k][i] ** 2 for k in range(r)) for i in range(m)]
    return b, res, lev, dropped


def solve_small(M, v):
    """Gaussian elimination with partial pivoting for a small square system."""
    n = len(v)
    a = [list(M[i]) + [v[i]] for i in range(n)]
    for k in range(n):
        p = max(range(k, n), key=lambda i: abs(a[i][k]))
        if abs(a[p][k]) < 1e-300:
            return None
        a[k], a[p] = a[p], a[k]
        for i in range(k + 1, n):
            f = a[i][k] / a[k][k]
            for j in range(k, n + 1):
                a[i][j] -= f * a[k][j]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (a[i][n] - sum(a[i][j] * x[j] for j in range(i + 1, n))) / a[i][i]
    return x


def levenberg_marquardt(resid, theta0, lower, upper, iters=200):
    """Minimises |resid(theta)|^2 over a box; resid returns a list."""
    th = list(theta0)
    r = resid(th)
    sse = sum(e * e for e in r)
    lam = 1e-3
    for _ in range(iters):
        J = []
        for k in range(len(th)):
            h = 1e-6 * max(1.0, abs(th[k]))
            t2 = list(th)
            t2[k] += h
            r2 = resid(t2)
            J.append([(a - b) / h for a, b in zip(r2, r)])
        n = len(th)
        JtJ = [[sum(a * b for a, b in zip(J[i], J[j])) for j in range(n)] for i in range(n)]
        Jtr = [sum(a * b for a, b in zip(J[i], r)) for i in range(n)]
        improved = False
        for _ in range(12):
            M = [[JtJ[i][j] + (lam * (JtJ[i][i] + 1e-12) if i == j else 0.0) for j in range(n)] for i in range(n)]
            d = solve_small(M, [-g for g in Jtr])
            if d is None:
                lam *= 10
                continue
            t2 = [min(max(a + b, lo), hi) for a, b, lo, hi in zip(th, d, lower, upper)]
            r2 = resid(t2)
            s2 = sum(e * e for e in r2)
            if s2 < sse:
                rel = (sse - s2) / max(sse, 1e-300)
                th, r, sse = t2, r2, s2
                lam = max(lam / 3, 1e-12)
                improved = True
                break
            lam *= 10
        if not improved or rel < 1e-12:
            break
    return th, sse
