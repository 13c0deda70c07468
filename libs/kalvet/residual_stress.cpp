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

} // namespace

double Kalvet::Wfunction(double m, double b, double aTip, double x)
{
    if (aTip >= x)
        return weightTerm(m, b, aTip, x, std::sqrt(aTip - x));
    return 0;
}

namespace {

// Adds segment i (entry i to entry i + 1) to the sum. The root at a segment's
// upper end serves again as the next segment's lower end.
struct SegmentSum {
    const ResidualStressPoint *table;
    double aTip;
    double sum = 0;
    std::int32_t rootIndex = -1;
    double root = 0;

    // False when the segment does not count.
    bool add(std::int32_t i)
    {
        const ResidualStressPoint &lo = table[i];
        const ResidualStressPoint &hi = table[i + 1];
        if (lo.position == hi.position)
            return false;
        if (!(lo.zoneEnd > aTip))
            return false;
        const double m = (hi.stress - lo.stress) / (hi.position - lo.position);
        const double b = hi.stress - hi.position * m;
        double upper = 0;
        double lower = 0;
        if (aTip >= hi.position) {
            const double rootHi = std::sqrt(aTip - hi.position);
            upper = weightTerm(m, b, aTip, hi.position, rootHi);
            if (aTip >= lo.position)
                lower = weightTerm(m, b, aTip, lo.position,
                                   rootIndex == i ? root : std::sqrt(aTip - lo.position));
            root = rootHi;
            rootIndex = i + 1;
        } else if (aTip >= lo.position) {
            lower = weightTerm(m, b, aTip, lo.position, std::sqrt(aTip - lo.position));
        }
        sum = sum + (upper - lower);
        return true;
    }
};

} // namespace

double Kalvet::Kr() const
{
    SegmentSum total{segments.get(), segments[pointCount - 1].position};
    for (std::int32_t i = 0; i <= pointCount - 2; ++i)
        total.add(i);
    return total.sum;
}

void Kalvet::openSegment(std::int32_t i)
{
    const ResidualStressPoint &lo = segments[i];
    const ResidualStressPoint &hi = segments[i + 1];
    if (lo.position == hi.position)
        return;
    const double m = (hi.stress - lo.stress) / (hi.position - lo.position);
    const double b = hi.stress - hi.position * m;
    open_.append(lo.position, hi.position, lo.zoneEnd, m, 3 * b + m * lo.position,
                 3 * b + m * hi.position);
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
    open_.count = 0;
    open_.ownLowCount = 0;
    open_.closed = 0;
    for (std::int32_t i = 0; i <= pointCount - 2; ++i)
        openSegment(i);
}

// Room for `room` segments and the eight places a sum may run past the last one.
void Kalvet::OpenSegments::allocate(std::int32_t room)
{
    stride = room + 16;
    const std::size_t column = static_cast<std::size_t>(stride);
    auto larger = std::make_unique<double[]>(kColumns * column);
    auto largerOwn = std::make_unique<std::int32_t[]>(column);
    double *columns[kColumns];
    for (int c = 0; c < kColumns; ++c)
        columns[c] = larger.get() + static_cast<std::size_t>(c) * column;
    if (store) {
        const double *const old[kColumns] = {lo, hi, zoneEnd, m, cLo, cHi, rootLo};
        for (int c = 0; c < kColumns; ++c)
            std::copy(old[c], old[c] + count, columns[c]);
        std::copy(ownLow.get(), ownLow.get() + ownLowCount, largerOwn.get());
    }
    store = std::move(larger);
    ownLow = std::move(largerOwn);
    lo = columns[0];
    hi = columns[1];
    zoneEnd = columns[2];
    m = columns[3];
    cLo = columns[4];
    cHi = columns[5];
    rootLo = columns[6];
}

void Kalvet::OpenSegments::append(double loIn, double hiIn, double zoneEndIn, double mIn,
                                  double cLoIn, double cHiIn)
{
    const std::int32_t j = count++;
    lo[j] = loIn;
    hi[j] = hiIn;
    zoneEnd[j] = zoneEndIn;
    m[j] = mIn;
    cLo[j] = cLoIn;
    cHi[j] = cHiIn;
    // The root at an end shared with the previous segment is the same number:
    // it is taken from there (marked -1 here, as no root is negative).
    const bool shares = j > 0 && loIn == hi[j - 1];
    rootLo[j] = shares ? -1.0 : 0.0;
    if (!shares)
        ownLow[ownLowCount++] = j;
    if (j == 0 || hiIn > highest)
        highest = hiIn;
}

void Kalvet::OpenSegments::packOutClosed(double aTip)
{
    const std::int32_t n = count;
    count = 0;
    ownLowCount = 0;
    closed = 0;
    for (std::int32_t j = 0; j < n; ++j)
        if (zoneEnd[j] > aTip)
            append(lo[j], hi[j], zoneEnd[j], m[j], cLo[j], cHi[j]);
}

namespace {

using Doubles8 = double __attribute__((vector_size(64)));
using Integers8 = std::int64_t __attribute__((vector_size(64)));

__attribute__((always_inline)) inline Doubles8 load8(const double *p)
{
    Doubles8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

__attribute__((always_inline)) inline Doubles8 rootsOf(Doubles8 d)
{
    Doubles8 r;
    for (int l = 0; l < 8; ++l)
        r[l] = std::sqrt(d[l] >= 0 ? d[l] : 0.0);
    return r;
}

// The terms of the open segments, eight at a time, each exactly as the plain
// walk of Kr() forms it: the wider instruction sets only run the same
// operations on more lanes, the roots are correctly rounded and no product is
// fused into an addition. `wholeCrack` says that the tip lies at or past every
// segment's upper end (so past both ends), as it does in a run, where no end
// lies ahead of the tip; then the two end tests are left out.
template <bool wholeCrack>
__attribute__((always_inline)) inline double sumSegments(const double *lo, const double *hi, const double *zoneEnd,
                          const double *m, const double *cLo, const double *cHi,
                          const double *rootLo, std::int32_t n8, double aTip,
                          std::int32_t &closed)
{
    const Doubles8 tip = {aTip, aTip, aTip, aTip, aTip, aTip, aTip, aTip};
    const Doubles8 zero = {};
#if !defined(__clang__)
    const Integers8 lastLaneFirst = {7, 8, 9, 10, 11, 12, 13, 14};
#endif
    const double twiceTip = 2 * aTip;
    Doubles8 sums = {};
    Integers8 shut = {};
    Doubles8 previousUpper = {};
    for (std::int32_t j = 0; j < n8; j += 8) {
        const Doubles8 segHi = load8(hi + j);
        const Doubles8 slope = load8(m + j);
        const Doubles8 tipPart = twiceTip * slope;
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
        Doubles8 upper = -kWeight * rootUpper * (load8(cHi + j) + tipPart);
        Doubles8 lower = -kWeight * rootLower * (load8(cLo + j) + tipPart);
        if constexpr (!wholeCrack) {
            upper = tip >= segHi ? upper : zero;
            lower = tip >= load8(lo + j) ? lower : zero;
        }
        const Integers8 isOpen = load8(zoneEnd + j) > tip;
        sums += isOpen ? upper - lower : zero;
        shut += isOpen + 1; // a comparison gives -1 for true
    }
    std::int64_t count = 0;
    for (int l = 0; l < 8; ++l)
        count += shut[l];
    closed = static_cast<std::int32_t>(count);
    return ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
double sumOpenSegments(const double *lo, const double *hi, const double *zoneEnd, const double *m,
                       const double *cLo, const double *cHi, const double *rootLo,
                       std::int32_t n8, double aTip, bool wholeCrack, std::int32_t &closed)
{
    if (wholeCrack)
        return sumSegments<true>(lo, hi, zoneEnd, m, cLo, cHi, rootLo, n8, aTip, closed);
    return sumSegments<false>(lo, hi, zoneEnd, m, cLo, cHi, rootLo, n8, aTip, closed);
}

} // namespace

double Kalvet::OpenSegments::sum(double aTip)
{
    const std::int32_t n = count;
    const std::int32_t n8 = (n + 7) / 8 * 8;
    // The places past the last segment count as closed segments at the tip.
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (std::int32_t j = n; j < n8; ++j) {
        lo[j] = aTip;
        hi[j] = aTip;
        zoneEnd[j] = -inf;
        m[j] = 0;
        cLo[j] = 0;
        cHi[j] = 0;
        rootLo[j] = 0;
    }
    for (std::int32_t k = 0; k < ownLowCount; ++k) {
        const std::int32_t j = ownLow[k];
        const double d = aTip - lo[j];
        rootLo[j] = std::sqrt(d >= 0 ? d : 0.0);
    }
    std::int32_t shut = 0;
    const bool wholeCrack = n == 0 || aTip >= highest;
    const double total =
        sumOpenSegments(lo, hi, zoneEnd, m, cLo, cHi, rootLo, n8, aTip, wholeCrack, shut);
    closed = shut - (n8 - n);
    return total;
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
