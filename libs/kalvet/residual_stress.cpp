#include "kalvet/residual_stress.h"

#include <algorithm>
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
    open_ = std::make_unique<OpenSegment[]>(static_cast<std::size_t>(initialCapacity));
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

    // Plastic zone size.
    double lo = r / 2;
    double hi = 0.1;
    double rho = 0;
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
    const double delta = sum / (2 * sy);

    const double magnification =
        1 + (std::sqrt(1 + delta / rho) - 1) * std::pow((rho + delta) / (xs + rho + delta), 1.5);

    const double s1 = k / std::sqrt(6.28318 * xs) * (1 + r / (2 * xs));
    const double s2 = k / std::sqrt(6.28318 * xs) * (1 - r / (2 * xs));

    const double se = std::sqrt(s1 * s1 - s1 * s2 + s2 * s2) * magnification;
    const double W = (s1 * s1 + s2 * s2) / E;
    const double q = (s1 + s2) / se;

    const double ce = q * q * (1 - 2 * nu) / (3 * E) + 2 * (1 + nu) / (3 * E);
    const double cp = curve == Monotonic ? std::pow(1 / kPrime, 1 / nPrime)
                                         : 2 * std::pow(1 / (2 * kPrime), 1 / nPrime);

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
    open_[openCount_++] = {i,         lo.position,          hi.position, lo.zoneEnd,
                           m,         3 * b + m * lo.position, 3 * b + m * hi.position};
}

double Kalvet::openSegmentsKr()
{
    // The same terms as Kr(), in the same order: -w root (3 b + m x + 2 aTip m).
    const double aTip = segments[pointCount - 1].position;
    OpenSegment *const open = open_.get();
    double sum = 0;
    std::int32_t rootIndex = -1;
    double root = 0;
    std::int32_t kept = 0;
    for (std::int32_t j = 0; j < openCount_; ++j) {
        const OpenSegment s = open[j];
        if (!(s.zoneEnd > aTip))
            continue;
        if (kept != j)
            open[kept] = s;
        ++kept;
        const double tipPart = 2 * aTip * s.m;
        double upper = 0;
        double lower = 0;
        if (aTip >= s.hi) {
            const double rootHi = std::sqrt(aTip - s.hi);
            upper = -kWeight * rootHi * (s.cHi + tipPart);
            if (aTip >= s.lo)
                lower = -kWeight * (rootIndex == s.index ? root : std::sqrt(aTip - s.lo)) *
                        (s.cLo + tipPart);
            root = rootHi;
            rootIndex = s.index + 1;
        } else if (aTip >= s.lo) {
            lower = -kWeight * std::sqrt(aTip - s.lo) * (s.cLo + tipPart);
        }
        sum = sum + (upper - lower);
    }
    openCount_ = kept;
    return sum;
}

void Kalvet::reopenAllSegments()
{
    openCount_ = 0;
    for (std::int32_t i = 0; i <= pointCount - 2; ++i)
        openSegment(i);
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
    auto largerOpen = std::make_unique<OpenSegment[]>(static_cast<std::size_t>(grown));
    std::copy(segments.get(), segments.get() + capacity, larger.get());
    std::copy(open_.get(), open_.get() + openCount_, largerOpen.get());
    segments = std::move(larger);
    open_ = std::move(largerOpen);
    capacity = static_cast<std::int32_t>(grown);
    growThreshold = capacity - 4;
}

} // namespace zemlo::kalvet
