#include "kalvet/residual_stress.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

namespace zemlo::kalvet {

namespace {

bool usableInputs(double a, double kMaxIn, double kMinIn, double kMaxPrev, double kMinPrev,
                  double E, double nu, double kPrime, double nPrime, double sy, double r)
{
    for (const double v : {a, kMaxIn, kMinIn, kMaxPrev, kMinPrev, E, nu, kPrime, nPrime, sy, r})
        if (!std::isfinite(v))
            return false;
    // These divide or sit under a root in the stress rule.
    return E > 0 && kPrime > 0 && nPrime > 0 && sy > 0 && r > 0;
}

} // namespace

Kalvet::Kalvet(std::int32_t initialCapacity)
{
    if (initialCapacity < kMinimumCapacity)
        throw std::invalid_argument("kalvet: point table too small");
    // Every entry starts at zero, entry 0 included.
    segments = std::make_unique<ResidualStressPoint[]>(static_cast<std::size_t>(initialCapacity));
    capacity = initialCapacity;
    growThreshold = initialCapacity - 4;
    powers_ = std::make_unique<double[]>(kPowerNodes);
    open_.allocate(initialCapacity);
}

Kalvet::~Kalvet()
{
    segments.reset();
    capacity = 0;
}

double Kalvet::ResidualSIF(double a, double kMaxIn, double kMinIn, double kMaxPrev,
                           double kMinPrev, double E, double nu, double kPrime, double nPrime,
                           double sy, double r)
{
    if (!usableInputs(a, kMaxIn, kMinIn, kMaxPrev, kMinPrev, E, nu, kPrime, nPrime, sy, r))
        return 0.0;

    if (stepCount == 0) {
        aCurrent = a;
        aAtPoint = a;
        aPeak = a;
        segments[0].position = a;
        segments[0].zoneEnd = a;
    } else if (a < aCurrent) {
        // Distances behind the tip would be negative and the stress rule has no
        // meaning there; the crack keeps the length it had.
        a = aCurrent;
    }

    kMax = kMaxIn;
    kMin = kMinIn;
    kRange = std::abs(kMax - kMin);
    kMinDrop = kMinPrev - kMin;
    if (kMinDrop < 0)
        kMinDrop = 0;

    // The three clamps run in this order on the residual K of the previous step.
    if (kMax < 0) {
        kMax = 0;
        kResidual = 0;
    }
    if (kMax + kResidual <= 0) {
        kMax = 0;
        kResidual = 0;
    }
    if (kRange + kResidual <= 0) {
        kRange = 0;
        kResidual = 0;
    }

    aCurrent = a;

    // From the arguments as passed. A zero denominator follows IEEE division: a
    // positive numerator gives +inf and adds the point, 0/0 gives NaN and does not.
    if ((kMaxPrev - kMinIn) / (kMaxIn - kMinPrev) * 100 >= 5)
        addPoint(E, nu, kPrime, nPrime, sy, r);

    kResidual = openSegmentsKr();
    if (!std::isfinite(kResidual))
        kResidual = 0;

    if (pointCount > growThreshold) {
        clear();
        if (pointCount > growThreshold)
            increase();
    }

    if (stepCount < std::numeric_limits<std::int32_t>::max())
        stepCount = stepCount + 1;
    return kResidual;
}

double Kalvet::NStress(CurveType curve, double k, double x, double E, double nu, double kPrime,
                       double nPrime, double sy, double r)
{
    if (k == 0)
        return 0;
    const double xs = x + r / 2;
    const double sr = k / std::sqrt(3.14 * r);

    if (sr <= sy)
        return k / std::sqrt(6.28 * (xs + r / 2)) * (1 + 0.5 * r / (xs + r / 2));

    // Plastic zone size and its blunting, which depend on k, Sy' and r alone and
    // are asked for again and again with the same few k within a step.
    double rho = 0;
    double delta = 0;
    PlasticZone *zone = nullptr;
    for (PlasticZone &z : zones_)
        if (z.valid && z.k == k && z.sy == sy && z.r == r) {
            zone = &z;
            break;
        }
    if (zone) {
        rho = zone->rho;
        delta = zone->delta;
    } else {
        double lo = r / 2;
        double hi = 0.1;
        for (int i = 0; i < 10; ++i) {
            rho = (lo + hi) / 2;
            if (k / std::sqrt(6.28 * rho) - 2 * sy < 0)
                hi = rho;
            else
                lo = rho;
        }

        const double h = (rho - r / 2) / 9;
        double sum = 0;
        for (int i = 0; i <= 9; ++i)
            sum = sum + k / std::sqrt(6.28 * (r / 2 + i * h)) * h;
        delta = sum / (2 * sy);

        PlasticZone &slot = zones_[nextZone_];
        nextZone_ = (nextZone_ + 1) % kZones;
        slot = {true, k, sy, r, rho, delta};
    }

    const double magnification =
        1 + (std::sqrt(1 + delta / rho) - 1) * std::pow((rho + delta) / (xs + rho + delta), 1.5);

    const double s1 = k / std::sqrt(6.28318 * xs) * (1 + r / (2 * xs));
    const double s2 = k / std::sqrt(6.28318 * xs) * (1 - r / (2 * xs));

    const double se = std::sqrt(s1 * s1 - s1 * s2 + s2 * s2) * magnification;
    const double W = (s1 * s1 + s2 * s2) / E;
    const double q = (s1 + s2) / se;

    const double ce = q * q * (1 - 2 * nu) / (3 * E) + 2 * (1 + nu) / (3 * E);
    CurveFactor &factor = curveFactors_[curve == Monotonic ? 0 : 1];
    if (!(factor.valid && factor.kPrime == kPrime && factor.nPrime == nPrime)) {
        factor.value = curve == Monotonic ? std::pow(1 / kPrime, 1 / nPrime)
                                          : 2 * std::pow(1 / (2 * kPrime), 1 / nPrime);
        factor.kPrime = kPrime;
        factor.nPrime = nPrime;
        factor.valid = true;
    }
    const double cp = factor.value;

    // Energy balance on the stress-strain curve; the exponent is the same each time.
    const double exponent = 1 + 1 / nPrime;
    if (!(exponent == powerExponent_)) {
        std::fill(powers_.get(), powers_.get() + kPowerNodes, -1.0);
        powerExponent_ = exponent;
    }
    double sLo = 0;
    double sHi = 10000;
    std::uint64_t node = 1;
    while (sHi - sLo > 0.01) {
        const double s = (sLo + sHi) / 2;
        double power;
        if (node < kPowerNodes) {
            double &slot = powers_[node];
            if (slot < 0)
                slot = std::pow(s, exponent);
            power = slot;
        } else {
            power = std::pow(s, exponent);
        }
        if (cp * power + ce * (s * s) - W > 0) {
            sHi = s;
            node = 2 * node;
        } else {
            sLo = s;
            node = 2 * node + 1;
        }
    }
    const double s = (sLo + sHi) / 2;

    // q cannot exceed 2; a rounding just above it must not turn into a NaN.
    double rest = 4 - q * q;
    if (rest < 0)
        rest = 0;
    return s * q / 2 + std::sqrt(rest) * s / 3.4641016151377544;
}

double Kalvet::Stress(double kHigh, double kCycle, double kDrop, double x, double E, double nu,
                      double kPrime, double nPrime, double sy, double r)
{
    const double sA = NStress(Monotonic, kHigh, x, E, nu, kPrime, nPrime, sy, r);
    const double sB = peakStressAtTip({E, nu, kPrime, nPrime, sy, r});
    double peak;
    if (sA > sB) {
        kPeak = kHigh;
        aPeak = aCurrent;
        peak = sA;
    } else {
        peak = sB;
    }
    return peak - NStress(Cyclic, kCycle, x, E, nu, kPrime, nPrime, sy, r) +
           NStress(Cyclic, kDrop, x, E, nu, kPrime, nPrime, sy, r);
}

double Kalvet::peakStressAtTip(const MaterialKey &m)
{
    const double x = aCurrent - aPeak;
    PeakField &memo = peakField_;
    if (!(memo.valid && memo.k == kPeak && memo.x == x && memo.material == m)) {
        memo.value = NStress(Monotonic, kPeak, x, m.E, m.nu, m.kPrime, m.nPrime, m.sy, m.r);
        memo.k = kPeak;
        memo.x = x;
        memo.material = m;
        memo.valid = true;
    }
    return memo.value;
}

double Kalvet::getXf(double kHigh, double kCycle, double kDrop, double E, double nu,
                     double kPrime, double nPrime, double sy, double r)
{
    // The result and the peak it leaves depend only on the arguments, the peak
    // on entry and the tip position.
    const MaterialKey material{E, nu, kPrime, nPrime, sy, r};
    ZoneExtent &memo = zoneExtent_;
    if (memo.valid && memo.kHigh == kHigh && memo.kCycle == kCycle && memo.kDrop == kDrop &&
        memo.kPeakIn == kPeak && memo.aPeakIn == aPeak && memo.aCurrentIn == aCurrent &&
        memo.material == material) {
        kPeak = memo.kPeakOut;
        aPeak = memo.aPeakOut;
        return memo.extent;
    }
    memo.kHigh = kHigh;
    memo.kCycle = kCycle;
    memo.kDrop = kDrop;
    memo.kPeakIn = kPeak;
    memo.aPeakIn = aPeak;
    memo.aCurrentIn = aCurrent;
    memo.material = material;

    const double ratio = kCycle / sy;
    double lo = ratio * ratio * 0.009952229299363057;
    double hi = 2 * lo;
    double x = 0;
    for (int i = 0; i < 10; ++i) {
        x = (lo + hi) / 2;
        if (Stress(kHigh, kCycle, kDrop, x, E, nu, kPrime, nPrime, sy, r) < 0)
            lo = x;
        else
            hi = x;
    }

    memo.extent = x;
    memo.kPeakOut = kPeak;
    memo.aPeakOut = aPeak;
    memo.valid = true;
    return x;
}

void Kalvet::addPoint(double E, double nu, double kPrime, double nPrime, double sy, double r)
{
    if (kMax <= 0 || kRange <= 0)
        return;
    const std::int32_t n = pointCount;
    // The table always has room for the two entries of a step, unless an earlier
    // enlargement ran out of memory: then it is tried again before anything is written.
    if (n + 2 > capacity)
        increase();

    ResidualStressPoint *const table = segments.get();

    carriedStress = Stress(kMaxAtPoint, kRangeAtPoint, kMinDropAtPoint, aCurrent - aAtPoint, E,
                           nu, kPrime, nPrime, sy, r);
    if (table[n - 1].stress > carriedStress)
        carriedStress = table[n - 1].stress;
    // Written so that a NaN cannot be carried into the table either.
    if (!(carriedStress <= 0))
        carriedStress = 0;

    table[n].position = aCurrent;
    const double tipStress = Stress(kMax, kRange, 0, 0, E, nu, kPrime, nPrime, sy, r);
    table[n].zoneEnd = getXf(kMax, kRange, kMinDrop, E, nu, kPrime, nPrime, sy, r) + aCurrent;

    if (carriedStress > tipStress) {
        table[n].stress = carriedStress;
        kMaxAtPoint = kMax;
        kRangeAtPoint = kRange;
        kMinDropAtPoint = kMinDrop;
        aAtPoint = table[n].position;

        double stress = Stress(kMax, kRange, kMinDrop, 0, E, nu, kPrime, nPrime, sy, r);
        if (!(stress <= 0))
            stress = 0;
        table[n + 1].stress = stress;
        table[n + 1].position = table[n].position;
        table[n + 1].zoneEnd = getXf(kMax, kRange, kMinDrop, E, nu, kPrime, nPrime, sy, r) + aCurrent;
        pointCount = n + 2;
        openSegment(n - 1);
        openSegment(n);
    } else {
        table[n].stress = carriedStress;
        table[n].zoneEnd = table[n - 1].zoneEnd;
        pointCount = n + 1;
        openSegment(n - 1);
    }
}

namespace {

constexpr double kWeight = 0.7980868844676221; // sqrt(2 / 3.14)

// The weight-function antiderivative with the root sqrt(aTip - x) given.
inline double weightTerm(double m, double b, double aTip, double x, double root)
{
    return -kWeight * root * (3 * b + m * x + 2 * aTip * m);
}

// One segment's share of the residual K, the tip at or past both of its ends
// (at distances dHi <= dLo, roots rootHi and rootLo): the integral of its linear
// stress under the weight kernel. As a difference of the antiderivative at the
// two ends, the terms of a short segment far behind the tip are larger than
// their difference by about dLo / length, and as many digits are lost to
// rounding; with rootLo - rootHi = length / (rootHi + rootLo) the same integral is
//     kWeight length q (3 sHi - (sHi - sLo) (2 rootHi + rootLo) q),  q = 1 / (rootHi + rootLo),
// where every stress is 0 or negative and nothing cancels. The sums of a step
// use this form, in this order of operations, so that every way of forming
// them agrees to the rounding of the sum.
inline double segmentTerm(double length, double stressLo, double stressHi, double rootHi,
                          double rootLo)
{
    const double q = 1 / (rootHi + rootLo);
    return kWeight * length * q * (3 * stressHi - (stressHi - stressLo) * ((2 * rootHi + rootLo) * q));
}

// The share of a segment from xLo to xHi at the tip aTip, wherever the tip lies:
// beyond xHi as above; between the ends the antiderivative at the lower end
// alone (the upper one is 0 at and beyond the tip); before xLo nothing.
inline double segmentShare(double xLo, double xHi, double stressLo, double stressHi, double aTip)
{
    if (aTip >= xHi)
        return segmentTerm(xHi - xLo, stressLo, stressHi, std::sqrt(aTip - xHi),
                           std::sqrt(aTip - xLo));
    if (aTip >= xLo) {
        const double m = (stressHi - stressLo) / (xHi - xLo);
        const double dLo = aTip - xLo;
        return kWeight * std::sqrt(dLo) * (3 * stressLo + 2 * m * dLo);
    }
    return 0;
}

} // namespace

double Kalvet::Wfunction(double m, double b, double aTip, double x)
{
    if (aTip >= x)
        return weightTerm(m, b, aTip, x, std::sqrt(aTip - x));
    return 0;
}

double Kalvet::Kr() const
{
    const ResidualStressPoint *const table = segments.get();
    const double aTip = table[pointCount - 1].position;
    double sum = 0;
    for (std::int32_t i = 0; i <= pointCount - 2; ++i) {
        const ResidualStressPoint &lo = table[i];
        const ResidualStressPoint &hi = table[i + 1];
        if (lo.position == hi.position || !(lo.zoneEnd > aTip))
            continue;
        sum = sum + segmentShare(lo.position, hi.position, lo.stress, hi.stress, aTip);
    }
    return sum;
}

void Kalvet::openSegment(std::int32_t i)
{
    const ResidualStressPoint &lo = segments[i];
    const ResidualStressPoint &hi = segments[i + 1];
    if (lo.position == hi.position)
        return;
    open_.append(lo.position, hi.position, lo.zoneEnd, lo.stress, hi.stress);
}

double Kalvet::openSegmentsKr()
{
    const double aTip = segments[pointCount - 1].position;
    const double sum = open_.sum(aTip);
    // Closed segments add nothing; they are packed out once they are a quarter
    // of the list, so that a step does not move the whole list each time one closes.
    if (open_.closed > 64 && open_.closed > open_.count / 4)
        open_.packOutClosed(aTip);
    return sum;
}

void Kalvet::reopenAllSegments()
{
    open_.reset();
    for (std::int32_t i = 0; i <= pointCount - 2; ++i)
        openSegment(i);
}

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A held block serves while the tip has advanced by no more than this
// fraction of the block's distance from the tip when it was formed. Its sum
// is analytic there, its nearest singularity (the root at the block's last
// end) five half-lengths of the interval away from the interval's middle, so
// the interpolation error falls by a factor of about 9.9 a node and is below
// the rounding of the sum with kNodes nodes.
constexpr double kReachFraction = 0.5;
// A block is held only where, at the tip's recent pace, it can serve at least
// this many steps: forming it costs kNodes sums of its segments.
constexpr double kStepsHeld = 64;

// Nodes of a held block.
constexpr int kHeldNodes = 16;

using Doubles8 = double __attribute__((vector_size(64)));
using Integers8 = std::int64_t __attribute__((vector_size(64)));

__attribute__((always_inline)) inline Doubles8 load8(const double *p)
{
    Doubles8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

__attribute__((always_inline)) inline Doubles8 splat8(double x)
{
    return Doubles8{x, x, x, x, x, x, x, x};
}

__attribute__((always_inline)) inline Doubles8 rootsOf(Doubles8 d)
{
    Doubles8 r;
    for (int l = 0; l < 8; ++l)
        r[l] = std::sqrt(d[l] >= 0 ? d[l] : 0.0);
    return r;
}

__attribute__((always_inline)) inline double total8(Doubles8 sums)
{
    return ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
}

// segmentTerm on eight lanes, operation for operation.
__attribute__((always_inline)) inline Doubles8 segmentTerms(Doubles8 length, Doubles8 stressLo,
                                                            Doubles8 stressHi, Doubles8 rootHi,
                                                            Doubles8 rootLo)
{
    const Doubles8 q = 1 / (rootHi + rootLo);
    return kWeight * length * q * (3 * stressHi - (stressHi - stressLo) * ((2 * rootHi + rootLo) * q));
}

// The shares of the open segments, eight at a time, each exactly as Kr()
// forms it (segmentTerm): the wider instruction sets only run the same
// operations on more lanes, roots and quotients are correctly rounded and no
// product is fused into an addition. The tip lies at or past every end, as it
// does in a run. `rootBefore` is the root at the upper end of the segment
// before the first one.
__attribute__((always_inline)) inline double sumSegments(const double *lo, const double *hi,
                                                         const double *zoneEnd, const double *sLo,
                                                         const double *sHi, const double *rootLo,
                                                         std::int32_t n8, double aTip,
                                                         double rootBefore, std::int32_t &closed)
{
    const Doubles8 tip = splat8(aTip);
    const Doubles8 zero = {};
#if !defined(__clang__)
    const Integers8 lastLaneFirst = {7, 8, 9, 10, 11, 12, 13, 14};
#endif
    Doubles8 sums = {};
    Integers8 shut = {};
    Doubles8 previousUpper = {0, 0, 0, 0, 0, 0, 0, rootBefore};
    for (std::int32_t j = 0; j < n8; j += 8) {
        const Doubles8 segHi = load8(hi + j);
        const Doubles8 rootUpper = rootsOf(tip - segHi);
        // The upper root of the segment before each one: lane 7 of the last
        // eight, then lanes 0 to 6 of these.
#if defined(__clang__)
        const Doubles8 before =
            __builtin_shufflevector(previousUpper, rootUpper, 7, 8, 9, 10, 11, 12, 13, 14);
#else
        const Doubles8 before = __builtin_shuffle(previousUpper, rootUpper, lastLaneFirst);
#endif
        previousUpper = rootUpper;
        const Doubles8 own = load8(rootLo + j);
        const Doubles8 rootLower = own < zero ? before : own;
        const Doubles8 term = segmentTerms(segHi - load8(lo + j), load8(sLo + j), load8(sHi + j),
                                           rootUpper, rootLower);
        const Integers8 isOpen = load8(zoneEnd + j) > tip;
        sums += isOpen ? term : zero;
        shut += isOpen + 1; // a comparison gives -1 for true
    }
    std::int64_t count = 0;
    for (int l = 0; l < 8; ++l)
        count += shut[l];
    closed = static_cast<std::int32_t>(count);
    return total8(sums);
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
double sumOpenSegments(const double *lo, const double *hi, const double *zoneEnd, const double *sLo,
                       const double *sHi, const double *rootLo, std::int32_t n8, double aTip,
                       double rootBefore, std::int32_t &closed)
{
    return sumSegments(lo, hi, zoneEnd, sLo, sHi, rootLo, n8, aTip, rootBefore, closed);
}

// The sums of the n segments (n a multiple of 8) whose zone ends beyond the
// tip `centre`, with the tip moved on from there by each of the kHeldNodes
// distances ahead[i]; every end lies behind the centre. The distance of an
// end from a moved tip is taken as its distance from the centre plus the
// move, so that no rounding of the moved tip's position enters it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
void sumAtNodes(const double *lo, const double *hi, const double *zoneEnd, const double *sLo,
                const double *sHi, std::int32_t n, double centre, const double *ahead,
                double *values)
{
    const Doubles8 zero = {};
    const Doubles8 tip = splat8(centre);
    for (int i = 0; i < kHeldNodes; ++i) {
        const Doubles8 move = splat8(ahead[i]);
        Doubles8 sums = {};
        for (std::int32_t j = 0; j < n; j += 8) {
            const Doubles8 segLo = load8(lo + j);
            const Doubles8 segHi = load8(hi + j);
            const Doubles8 term =
                segmentTerms(segHi - segLo, load8(sLo + j), load8(sHi + j),
                             rootsOf((tip - segHi) + move), rootsOf((tip - segLo) + move));
            sums += load8(zoneEnd + j) > tip ? term : zero;
        }
        values[i] = total8(sums);
    }
}

// The held blocks 0 .. n8 - 1 at the tip, eight blocks at a time, each from
// its Chebyshev coefficients by Clenshaw's recurrence. A block that is not
// held has zero coefficients and scale and adds 0.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
double sumHeldBlocks(const double *coefficients, std::int32_t room, const double *centre,
                     const double *scale, std::int32_t n8, double aTip)
{
    const Doubles8 tip = splat8(aTip);
    const Doubles8 one = splat8(1.0);
    Doubles8 sums = {};
    for (std::int32_t b = 0; b < n8; b += 8) {
        // The tip's place in the block's interval, from -1 to 1.
        const Doubles8 t = 2 * ((tip - load8(centre + b)) * load8(scale + b)) - one;
        const Doubles8 twoT = 2 * t;
        Doubles8 next = {};
        Doubles8 after = {};
        for (int k = kHeldNodes - 1; k >= 1; --k) {
            const Doubles8 current =
                load8(coefficients + static_cast<std::size_t>(k) * room + b) + twoT * next - after;
            after = next;
            next = current;
        }
        sums += load8(coefficients + b) + t * next - after;
    }
    return total8(sums);
}

} // namespace

void Kalvet::OpenSegments::setUpNodes()
{
    // Chebyshev nodes of the first kind on 0 .. 1 and the map from the values
    // there to the coefficients, the first one halved.
    constexpr double pi = 3.14159265358979323846;
    for (int i = 0; i < kNodes; ++i) {
        const double angle = pi * (i + 0.5) / kNodes;
        nodeAt[i] = (1 + std::cos(angle)) / 2;
        for (int k = 0; k < kNodes; ++k)
            fromValues[k][i] = (k == 0 ? 1.0 : 2.0) / kNodes * std::cos(k * angle);
    }
}

void Kalvet::OpenSegments::Blocks::bind()
{
    const std::size_t column = static_cast<std::size_t>(room);
    double *const d = store.get();
    coefficients = d;
    centre = d + kNodes * column;
    scale = centre + column;
    reach = scale + column;
    watch = reach + column;
    scanned = watch + column;
    maxEnd = scanned + column;
    closed = counts.get();
    held = closed + column;
}

void Kalvet::OpenSegments::reset()
{
    releaseAllBlocks();
    count = 0;
    ownLowCount = 0;
    closed = 0;
    // The tip may lie behind the last one summed; that is not an advance.
    tipKnown = false;
}

// Room for `room` segments and the eight places a sum may run past the last
// one; room for their blocks and the eight places a sum of the blocks may run
// past the last one. Nothing changes unless every part could be obtained.
void Kalvet::OpenSegments::allocate(std::int32_t room)
{
    if (!store)
        setUpNodes();
    const std::int32_t newStride = room + 16;
    const std::size_t column = static_cast<std::size_t>(newStride);
    auto larger = std::make_unique<double[]>(kColumns * column);
    auto largerOwn = std::make_unique<std::int32_t[]>(column);

    Blocks more;
    more.room = newStride / kBlock + 16;
    const std::size_t blockColumn = static_cast<std::size_t>(more.room);
    more.store = std::make_unique<double[]>(Blocks::kDoubleColumns * blockColumn);
    more.counts = std::make_unique<std::int32_t[]>(Blocks::kCountColumns * blockColumn);
    more.bind();

    double *columns[kColumns];
    for (int c = 0; c < kColumns; ++c)
        columns[c] = larger.get() + static_cast<std::size_t>(c) * column;
    if (store) {
        const double *const old[kColumns] = {lo, hi, zoneEnd, sLo, sHi, rootLo};
        for (int c = 0; c < kColumns; ++c)
            std::copy(old[c], old[c] + count, columns[c]);
        std::copy(ownLow.get(), ownLow.get() + ownLowCount, largerOwn.get());

        const std::int32_t kept = std::min(blocks.room, more.room);
        for (int c = 0; c < Blocks::kDoubleColumns; ++c) {
            const double *const from = blocks.store.get() + static_cast<std::size_t>(c) * blocks.room;
            std::copy(from, from + kept, more.store.get() + c * blockColumn);
        }
        for (int c = 0; c < Blocks::kCountColumns; ++c) {
            const std::int32_t *const from =
                blocks.counts.get() + static_cast<std::size_t>(c) * blocks.room;
            std::copy(from, from + kept, more.counts.get() + c * blockColumn);
        }
    }
    store = std::move(larger);
    ownLow = std::move(largerOwn);
    blocks = std::move(more);
    stride = newStride;
    lo = columns[0];
    hi = columns[1];
    zoneEnd = columns[2];
    sLo = columns[3];
    sHi = columns[4];
    rootLo = columns[5];
}

void Kalvet::OpenSegments::append(double loIn, double hiIn, double zoneEndIn, double sLoIn,
                                  double sHiIn)
{
    const std::int32_t j = count++;
    lo[j] = loIn;
    hi[j] = hiIn;
    zoneEnd[j] = zoneEndIn;
    sLo[j] = sLoIn;
    sHi[j] = sHiIn;
    // The root at an end shared with the previous segment is the same number:
    // it is taken from there (marked -1 here, as no root is negative).
    const bool shares = j > 0 && loIn == hi[j - 1];
    rootLo[j] = shares ? -1.0 : 0.0;
    if (!shares)
        ownLow[ownLowCount++] = j;
    if (j == 0 || hiIn > highest)
        highest = hiIn;
    const std::int32_t b = j / kBlock;
    if (j % kBlock == 0)
        startBlock(b, hiIn);
    else if (hiIn > blocks.maxEnd[b])
        blocks.maxEnd[b] = hiIn;
}

void Kalvet::OpenSegments::packOutClosed(double aTip)
{
    releaseAllBlocks();
    const std::int32_t n = count;
    count = 0;
    ownLowCount = 0;
    closed = 0;
    for (std::int32_t j = 0; j < n; ++j)
        if (zoneEnd[j] > aTip)
            append(lo[j], hi[j], zoneEnd[j], sLo[j], sHi[j]);
}

void Kalvet::OpenSegments::startBlock(std::int32_t b, double firstHi)
{
    releaseBlock(b);
    blocks.maxEnd[b] = firstHi;
}

void Kalvet::OpenSegments::releaseBlock(std::int32_t b)
{
    for (int k = 0; k < kNodes; ++k)
        blocks.coefficients[static_cast<std::size_t>(k) * blocks.room + b] = 0;
    blocks.centre[b] = 0;
    blocks.scale[b] = 0;
    blocks.reach[b] = 0;
    blocks.watch[b] = kInfinity;
    blocks.scanned[b] = 0;
    blocks.closed[b] = 0;
    blocks.held[b] = 0;
}

void Kalvet::OpenSegments::releaseAllBlocks()
{
    const std::int32_t n = (count + kBlock - 1) / kBlock;
    for (std::int32_t b = 0; b < n; ++b)
        if (blocks.held[b])
            releaseBlock(b);
}

bool Kalvet::OpenSegments::worthHolding(std::int32_t b, double aTip) const
{
    // The stretch must be wide enough for its scale 1 / reach to be a number.
    const double reach = (aTip - blocks.maxEnd[b]) * kReachFraction;
    return reach >= std::numeric_limits<double>::min() && reach >= kStepsHeld * tipStep;
}

void Kalvet::OpenSegments::nodeMoves(double reach, double *ahead) const
{
    for (int i = 0; i < kNodes; ++i)
        ahead[i] = reach * nodeAt[i];
}

void Kalvet::OpenSegments::addFromValues(std::int32_t b, const double *values, double sign)
{
    for (int k = 0; k < kNodes; ++k) {
        double c = 0;
        for (int i = 0; i < kNodes; ++i)
            c = c + fromValues[k][i] * values[i];
        double &slot = blocks.coefficients[static_cast<std::size_t>(k) * blocks.room + b];
        slot = slot + sign * c;
    }
}

void Kalvet::OpenSegments::formBlock(std::int32_t b, double aTip)
{
    releaseBlock(b);
    const double reach = (aTip - blocks.maxEnd[b]) * kReachFraction;
    const std::int32_t first = b * kBlock;
    double firstClosing = kInfinity;
    std::int32_t shut = 0;
    for (std::int32_t j = first; j < first + kBlock; ++j) {
        if (zoneEnd[j] > aTip)
            firstClosing = std::min(firstClosing, zoneEnd[j]);
        else
            ++shut;
    }
    blocks.held[b] = 1;
    blocks.centre[b] = aTip;
    blocks.scanned[b] = aTip;
    blocks.closed[b] = shut;
    if (shut == kBlock) {
        // Nothing left to count: zero, whatever the tip.
        blocks.reach[b] = kInfinity;
        return;
    }
    double ahead[kNodes];
    double values[kNodes];
    nodeMoves(reach, ahead);
    sumAtNodes(lo + first, hi + first, zoneEnd + first, sLo + first, sHi + first, kBlock, aTip,
               ahead, values);
    addFromValues(b, values, 1.0);
    blocks.reach[b] = reach;
    blocks.scale[b] = 1 / reach;
    blocks.watch[b] = std::min(firstClosing, aTip + reach);
}

// The tip has reached a held block's first closing or the end of its reach.
void Kalvet::OpenSegments::refreshBlock(std::int32_t b, double aTip)
{
    const double centre = blocks.centre[b];
    const double reach = blocks.reach[b];
    if (aTip - centre > reach) {
        if (worthHolding(b, aTip))
            formBlock(b, aTip);
        else
            releaseBlock(b);
        return;
    }
    double ahead[kNodes];
    nodeMoves(reach, ahead);
    const double scanned = blocks.scanned[b];
    double firstClosing = kInfinity;
    bool anyOpen = false;
    const std::int32_t first = b * kBlock;
    for (std::int32_t j = first; j < first + kBlock; ++j) {
        const double z = zoneEnd[j];
        if (z > aTip) {
            anyOpen = true;
            firstClosing = std::min(firstClosing, z);
        } else if (z > scanned) {
            // Closed since the last look: its share leaves the block.
            double values[kNodes];
            for (int i = 0; i < kNodes; ++i)
                values[i] = segmentTerm(hi[j] - lo[j], sLo[j], sHi[j],
                                        std::sqrt((centre - hi[j]) + ahead[i]),
                                        std::sqrt((centre - lo[j]) + ahead[i]));
            addFromValues(b, values, -1.0);
            ++blocks.closed[b];
        }
    }
    blocks.scanned[b] = aTip;
    if (!anyOpen) {
        const std::int32_t shut = blocks.closed[b];
        releaseBlock(b);
        blocks.held[b] = 1;
        blocks.centre[b] = centre;
        blocks.scanned[b] = aTip;
        blocks.closed[b] = shut;
        blocks.reach[b] = kInfinity;
        return;
    }
    blocks.watch[b] = std::min(firstClosing, centre + reach);
}

// The shares of segments from .. to - 1 one by one; `from` is a multiple of 8
// and `to` either one too or the end of the list.
double Kalvet::OpenSegments::sumTerms(std::int32_t from, std::int32_t to, double aTip,
                                      std::int32_t &shut)
{
    const std::int32_t n = count;
    const std::int32_t to8 = (to + 7) / 8 * 8;
    // The places past the last segment count as closed segments at the tip.
    for (std::int32_t j = n; j < to8; ++j) {
        lo[j] = aTip;
        hi[j] = aTip;
        zoneEnd[j] = -kInfinity;
        sLo[j] = 0;
        sHi[j] = 0;
        rootLo[j] = 0;
    }
    const std::int32_t *const own = ownLow.get();
    for (const std::int32_t *p = std::lower_bound(own, own + ownLowCount, from);
         p != own + ownLowCount && *p < to; ++p) {
        const double d = aTip - lo[*p];
        rootLo[*p] = std::sqrt(d >= 0 ? d : 0.0);
    }
    double rootBefore = 0;
    if (from > 0) {
        const double d = aTip - hi[from - 1];
        rootBefore = std::sqrt(d >= 0 ? d : 0.0);
    }
    std::int32_t counted = 0;
    const double total = sumOpenSegments(lo + from, hi + from, zoneEnd + from, sLo + from,
                                         sHi + from, rootLo + from, to8 - from, aTip, rootBefore,
                                         counted);
    shut = counted - (to8 - std::min(to8, std::max(n, from)));
    return total;
}

double Kalvet::OpenSegments::sum(double aTip)
{
    static_assert(kNodes == kHeldNodes && kBlock % 8 == 0);
    const std::int32_t n = count;
    const bool wholeCrack = n == 0 || aTip >= highest;
    if (tipKnown) {
        if (aTip >= lastTip) {
            const double advance = aTip - lastTip;
            tipStep = advance > tipStep ? advance : tipStep + (advance - tipStep) / 8;
        } else {
            // Segments closed at the last tip may be open again at this one.
            releaseAllBlocks();
        }
    }
    lastTip = aTip;
    tipKnown = true;
    heldSegments = 0;

    std::int32_t shut = 0;
    if (!wholeCrack) {
        // Ends ahead of the tip (only from entries written from outside): the
        // shares one by one, as Kr() forms them.
        releaseAllBlocks();
        double total = 0;
        for (std::int32_t j = 0; j < n; ++j) {
            if (zoneEnd[j] > aTip)
                total = total + segmentShare(lo[j], hi[j], sLo[j], sHi[j], aTip);
            else
                ++shut;
        }
        closed = shut;
        return total;
    }

    const std::int32_t full = n / kBlock;
    for (std::int32_t b = 0; b < full; ++b) {
        if (blocks.held[b]) {
            if (aTip >= blocks.watch[b])
                refreshBlock(b, aTip);
        } else if (worthHolding(b, aTip)) {
            formBlock(b, aTip);
        }
    }
    const double held = sumHeldBlocks(blocks.coefficients, blocks.room, blocks.centre, blocks.scale,
                                      (full + 7) / 8 * 8, aTip);

    double terms = 0;
    std::int32_t b = 0;
    while (b < full || (b == full && b * kBlock < n)) {
        if (b < full && blocks.held[b]) {
            heldSegments += kBlock - blocks.closed[b];
            shut += blocks.closed[b];
            ++b;
            continue;
        }
        std::int32_t e = b;
        while (e < full && !blocks.held[e])
            ++e;
        const std::int32_t to = e == full ? n : e * kBlock;
        std::int32_t rangeShut = 0;
        terms += sumTerms(b * kBlock, to, aTip, rangeShut);
        shut += rangeShut;
        b = e == full ? full + 1 : e;
    }
    closed = shut;
    return held + terms;
}

void Kalvet::clear()
{
    ResidualStressPoint *const table = segments.get();
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < pointCount; ++i) {
        if (table[i].zoneEnd > aCurrent && table[i].stress < -10)
            table[kept++] = table[i];
    }
    pointCount = std::max<std::int32_t>(kept, 1);
    reopenAllSegments();
}

void Kalvet::increase()
{
    const std::int64_t grown = static_cast<std::int64_t>(capacity / 2) * 3;
    if (grown > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    auto larger = std::make_unique<ResidualStressPoint[]>(static_cast<std::size_t>(grown));
    // The segment list grows first; should the table then lack memory, the list is
    // only larger than it needs to be.
    open_.allocate(static_cast<std::int32_t>(grown));
    std::copy(segments.get(), segments.get() + capacity, larger.get());
    segments = std::move(larger);
    capacity = static_cast<std::int32_t>(grown);
    growThreshold = capacity - 4;
}

} // namespace zemlo::kalvet
