"""Coefficient sets of the semi-elliptical cylinder cracks that are published
as they stand (not fitted here): the complete t/Ri = 0.1 set of all four
operations, the point-A set of the internal axial crack at t/Ri = 0.25, and
the x^4 coefficient of F1 at point A of the external axial crack at t/Ri = 1.

Representation shared with the fitting tool and the generated C++ table.

An "alpha function" (one coefficient of a power of x, as a function of the
aspect ratio alpha = a/c) is a dict with any of the keys
    poly:  [p0, p1, ...]          sum p_j * alpha^j          (up to degree 6)
    recip: (n, p, q)              n / (alpha^p + q)
    exp:   ([e0, e1, e2], c, d)   (e0 + e1*alpha + e2*alpha^2) * exp(c*alpha + d*alpha^2)
and its value is the sum of the parts present.

A "factor" (F0 or F1 of one point) is a dict
    pre:   'none' | 'alpha' | 'sqrt'   factor in front of the sum
    coef:  {power of x: alpha function}
so F = pre(alpha) * sum_k coef[k](alpha) * x^k with x = a/t.
"""


def poly(*p):
    return {'poly': list(p)}


def circ_table(rows):
    """Rows k = 0..6 of cubic coefficients in alpha -> factor."""
    return {'pre': 'none', 'coef': {k: poly(*r) for k, r in enumerate(rows)}}


# ---- circumferential cracks, t/Ri = 0.1 (F1 for the falling stress) -------
INT_CIRC_SET0 = {
    'A': {
        'F0': circ_table([
            [1.170256, -0.39315, -0.03125, 0.140427],
            [3.747853, -21.019, 22.81862, -5.38229],
            [-64.0097, 347.6325, -378.041, 92.31589],
            [333.8602, -1745.89, 1935.787, -501.077],
            [-717.989, 3701.856, -4147.32, 1099.08],
            [694.0283, -3551.24, 4002.15, -1072.79],
            [-248.834, 1267.425, -1432.71, 385.6768]]),
        'F1': circ_table([
            [0.590776, -0.82796, 0.967992, -0.46034],
            [3.53772, -18.2607, 24.20462, -9.66737],
            [-65.7178, 351.6811, -499.051, 215.5199],
            [337.5954, -1796.09, 2580.72, -1129.12],
            [-725.347, 3854.896, -5565.9, 2444.79],
            [706.2263, -3751.32, 5428.672, -2388.15],
            [-256.861, 1363.244, -1974.82, 869.2543]]),
    },
    'C': {
        'F0': circ_table([
            [0.011058, 3.377148, -4.99163, 2.572542],
            [-5.46369, 33.75834, -72.5743, 44.98871],
            [87.62185, -549.339, 1181.135, -732.615],
            [-414.624, 2658.778, -5714.78, 3551.337],
            [873.3431, -5660.12, 12157.49, -7561.17],
            [-847.985, 5534.216, -11867.9, 7378.695],
            [309.5864, -2030.71, 4343.966, -2697.75]]),
        'F1': circ_table([
            [0.044709, 2.695792, -4.03327, 2.100337],
            [-6.14853, 36.472, -74.0624, 44.42374],
            [100.161, -599.91, 1217.231, -729.974],
            [-480.051, 2923.109, -5929.42, 3560.378],
            [1013.6575, -6229.94, 12641.58, -7597.15],
            [-981.023, 6072.724, -12326.7, 7410.39],
            [355.6262, -2215.11, 4497.331, -2703.68]]),
    },
}

EXT_CIRC_SET0 = {
    'A': {
        'F0': circ_table([
            [1.192829, -0.54273, 0.220347, 0.015222],
            [3.563544, -18.849, 18.1819, -2.69989],
            [-63.1984, 337.5253, -350.248, 73.33172],
            [338.0722, -1744.23, 1869.438, -439.232],
            [-728.687, 3717.632, -4012.05, 957.9265],
            [706.891, -3579.03, 3850.706, -907.629],
            [-254.855, 1280.268, -1362.08, 309.3127]]),
        'F1': circ_table([
            [0.611802, -0.91323, 1.10288, -0.53399],
            [3.166852, -16.4868, 20.82952, -7.62888],
            [-62.1536, 336.9773, -470.031, 197.1264],
            [323.2365, -1733.98, 2447.991, -1042.59],
            [-687.439, 3685.362, -5209.38, 2218.022],
            [659.8639, -3535.15, 4976.939, -2105.6],
            [-235.888, 1260.771, -1760.84, 736.9179]]),
    },
    'C': {
        'F0': circ_table([
            [0.231398, 1.751883, -1.78971, 0.868628],
            [-10.2876, 69.07899, -140.067, 81.88641],
            [124.3224, -815.742, 1690.596, -1011.16],
            [-540.701, 3572.694, -7467.1, 4509.69],
            [1087.079, -7202.43, 15125.34, -9185.11],
            [-1019.52, 6773.932, -14270.5, 8695.112],
            [360.5974, -2403.59, 5076.326, -3100.31]]),
        'F1': circ_table([
            [0.089104, 2.422031, -3.53216, 1.82625],
            [-7.1553, 42.50435, -84.9101, 50.2904],
            [108.1692, -645.631, 1298.319, -773.512],
            [-508.51, 3078.417, -6199.63, 3703.913],
            [1063.789, -6481.23, 13063.53, -7817.37],
            [-1022.43, 6258.331, -12621.7, 7559.951],
            [368.0495, -2261.54, 4563.613, -2735.22]]),
    },
}


# ---- axial cracks, t/Ri = 0.1: c0 + c1*X + c2*X^2 with X = x^2 ------------
# (F1 for the falling stress; point C carries sqrt(alpha) in front)
def axial0(pre, c0, c1, c2):
    return {'pre': pre, 'coef': {0: c0, 2: c1, 4: c2}}


INT_AX_SET0 = {
    'A': {
        'F0': axial0('none', poly(1.1449, -0.6699, 1.0464, -0.5202),
                     poly(3.84, -10.531, 6.931),
                     {'poly': [-8.519, 20.456, -13.027], 'recip': (1.0, 0.983, 0.061)}),
        'F1': axial0('none', poly(0.4732, -0.4967, 0.7576, -0.4417),
                     poly(2.415, -6.901, 5.928, -1.291),
                     {'poly': [-6.251, 13.282, -8.097], 'recip': (1.0, 0.92, 0.09)}),
    },
    'C': {
        'F0': axial0('sqrt', poly(1.2959, -0.2935, 0.1203),
                     poly(0.1256, 27.96, -143.547, 293.879, -270.492, 92.502),
                     {'poly': [-2.065, 1.15], 'recip': (1.0, 0.927, 0.2)}),
        'F1': axial0('sqrt', poly(1.2519, -0.8104, 0.4901),
                     poly(0.3311, 15.433, -81.361, 167.357, -153.789, 52.309),
                     {'poly': [-1.879, 1.087], 'recip': (1.0, 1.05, 0.299)}),
    },
}

EXT_AX_SET0 = {
    'A': {
        'F0': axial0('none', poly(1.1492, -0.4322, 0.2984),
                     poly(4.0, -8.98, 5.29),
                     {'poly': [-7.44, 14.559, -8.305], 'recip': (1.0, 1.094, 0.066)}),
        'F1': axial0('none', poly(0.484, -0.5211, 0.788, -0.453),
                     poly(2.4478, -5.0937, 2.85),
                     {'poly': [-5.69, 9.653, -5.062], 'recip': (1.0, 1.006, 0.097)}),
    },
    'C': {
        'F0': axial0('sqrt', poly(1.2964, -0.2532, 0.0895),
                     poly(-0.111, 25.953, -115.107, 210.832, -177.848, 56.833),
                     poly(1.405, -3.746, 2.262)),
        'F1': axial0('sqrt', poly(1.2531, -0.7814, 0.4668),
                     poly(0.2128, 14.4065, -67.574, 129.93, -115.252, 38.6732),
                     poly(0.7704, -1.3817, 0.58529)),
    },
}


# ---- internal axial crack, t/Ri = 0.25, point A (F1 for the rising stress)
def a_plus_b_exp(a, b, c):
    return {'poly': [a], 'exp': ([b], c, 0.0)}


INT_AX_SET1_A = {
    'F0': {'pre': 'none', 'coef': {
        0: a_plus_b_exp(1.01, 0.0998, -13.15),
        1: a_plus_b_exp(0.055, 0.366, -31.17),
        2: a_plus_b_exp(-0.057, 3.269, -3.859),
        4: a_plus_b_exp(-0.149, 0.061, 1.354)}},
    'F1': {'pre': 'none', 'coef': {
        0: a_plus_b_exp(6.594, -5.944, -0.012),
        1: a_plus_b_exp(-0.136, 0.436, -8.663),
        2: a_plus_b_exp(0.269, 0.787, -4.562),
        4: a_plus_b_exp(1.552, -1.538, 0.0434)}},
}

# ---- external axial crack, t/Ri = 1.0, point A: x^4 coefficient of F1 -----
# As printed: (1.00553 - 8.68986 a + 35.59049 a^2 - 85.96909 a^3)
#             + a^4 (118.96622 - 84.66299 a + 23.75335 a^2).
# At alpha = 1 it gives -0.00635, where the stated value there is 0.99365:
# the two disagree by exactly 1. The candidates tried are the polynomial as
# printed and the polynomial with 1 added to one of its seven coefficients
# (each of which gives 0.99365 at alpha = 1); the fit keeps the polynomial
# as printed and reports how well each candidate would let the set match
# the t/Ri = 1 table.
EXT_AX_SET3_D4_PRINTED = [1.00553, -8.68986, 35.59049, -85.96909, 118.96622, -84.66299, 23.75335]


def ext_ax_set3_d4_candidates():
    out = [('as printed', list(EXT_AX_SET3_D4_PRINTED))]
    for j in range(7):
        p = list(EXT_AX_SET3_D4_PRINTED)
        p[j] += 1.0
        out.append(('1 added to the alpha^%d coefficient' % j, p))
    return out


# ---- geometry factors printed for t/Ri = 0.1 under a uniform unit stress,
# t = 10 mm: (alpha, a/t) -> (fA, fC), fA = F0/sqrt(Q) at A, fC likewise at C.
SET0_CHECK = {
    'IntCircSem': {(0.5, 0.2): (0.89039, 0.69469), (1.0, 0.2): (0.59561, 0.62575), (0.2, 0.5): (1.31228, 0.66385)},
    'ExtCircSem': {(0.5, 0.2): (0.89805, 0.71708), (1.0, 0.2): (0.59275, 0.68451), (0.2, 0.5): (1.44289, 0.70690)},
    'IntAxSem': {(0.5, 0.2): (0.84160, 0.71038), (1.0, 0.2): (0.64379, 0.72604), (0.2, 0.5): (1.40601, 0.74749)},
    'ExtAxSem': {(0.5, 0.2): (0.85915, 0.72198), (1.0, 0.2): (0.65452, 0.73558), (0.2, 0.5): (1.55928, 0.75370)},
}
