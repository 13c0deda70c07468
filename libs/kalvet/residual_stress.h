#pragma once
// The residual-stress object behind a kalvet handle. The program reaches it only
// through the plain exports of kalvet.h; the class itself is exported too so that
// its steps can be checked one by one.
//
// Units: lengths in m, stress intensity factors in MPa m^0.5, stresses, E and K'
// in MPa. All arithmetic is in double precision, in the order written: several
// constants (3.14, 6.28, 6.28318) are the model's own roundings, not pi.
#include <cstdint>
#include <memory>

#if defined(KALVET_BUILD)
#define KALVET_CLASS_API __attribute__((visibility("default")))
#else
#define KALVET_CLASS_API
#endif

namespace zemlo::kalvet {

// One entry of the point table.
struct ResidualStressPoint {
    double stress = 0.0;   // residual stress at the point (MPa), 0 or negative
    double position = 0.0; // crack length at which the point was added (m)
    double zoneEnd = 0.0;  // crack length up to which its reversed plastic zone reaches (m)
};

class KALVET_CLASS_API Kalvet {
public:
    enum CurveType { Monotonic = 0, Cyclic = 1 };

    static constexpr std::int32_t kInitialCapacity = 20000;
    // Smallest table that keeps room for the two entries of a step.
    static constexpr std::int32_t kMinimumCapacity = 6;

    // The table starts with initialCapacity entries (20000 in the program; a
    // smaller table lets compaction and growth be checked quickly).
    // std::invalid_argument below kMinimumCapacity; std::bad_alloc without memory.
    explicit Kalvet(std::int32_t initialCapacity = kInitialCapacity);
    ~Kalvet();
    Kalvet(const Kalvet &) = delete;
    Kalvet &operator=(const Kalvet &) = delete;

    // One growth step: the residual K at the crack length a. Arguments that the
    // model cannot use (a value that is not finite, or E, K', n', Sy' or r not
    // above 0) give 0 and leave the object as it was. A crack length below the
    // one of the previous step is taken as that length (a crack does not heal).
    // Throws std::bad_alloc when the table must grow and memory is lacking.
    double ResidualSIF(double a, double kMaxIn, double kMinIn, double kMaxPrev,
                       double kMinPrev, double E, double nu, double kPrime, double nPrime,
                       double sy, double r);

    // Local stress at distance x ahead of a tip blunted to r, for the SIF k.
    double NStress(CurveType curve, double k, double x, double E, double nu,
                          double kPrime, double nPrime, double sy, double r);
    // Residual stress at distance x for one load state; may move kPeak and aPeak.
    double Stress(double kHigh, double kCycle, double kDrop, double x, double E, double nu,
                  double kPrime, double nPrime, double sy, double r);
    // Extent of the reversed plastic zone of one load state.
    double getXf(double kHigh, double kCycle, double kDrop, double E, double nu, double kPrime,
                 double nPrime, double sy, double r);
    // Appends one or two entries for the current step.
    void addPoint(double E, double nu, double kPrime, double nPrime, double sy, double r);
    // Antiderivative in x of the linear stress m x + b under the weight kernel of a
    // crack of depth aTip; 0 beyond the tip.
    static double Wfunction(double m, double b, double aTip, double x);
    // Residual SIF at the last entry's position: over the segments whose zone
    // reaches it, the weight-function integral of each segment's linear stress,
    // the difference of Wfunction at its two ends written so that the two
    // terms' common part does not cancel in rounding (see segmentTerm).
    double Kr() const;
    // Packs to the front the entries whose zone reaches past the tip and whose
    // stress is below -10 MPa.
    void clear();
    // Enlarges the table by half (capacity / 2 * 3), keeping every entry.
    void increase();
    // Open segments whose shares the last step took from their block's held
    // polynomial rather than forming them one by one.
    std::int32_t heldSegments() const { return open_.heldSegments; }

    // State, in this order. The steps keep a list of the segments still open
    // (below) in step with the table; entries written from outside take effect
    // in Kr(), clear() and increase(), not in a later ResidualSIF().
    std::unique_ptr<ResidualStressPoint[]> segments;
    std::int32_t capacity = 0;
    std::int32_t growThreshold = 0;
    double kPeak = 0.0;
    double kMaxAtPoint = 0.0;
    double kRangeAtPoint = 0.0;
    double kMinDropAtPoint = 0.0;
    double carriedStress = 0.0;
    double kMax = 0.0;
    double kMin = 0.0;
    double kRange = 0.0;
    double kMinDrop = 0.0;
    double kResidual = 0.0;
    double aAtPoint = 0.0;
    double aPeak = 0.0;
    double aCurrent = 0.0;
    std::int32_t pointCount = 1;
    std::int32_t stepCount = 0;

private:
    // Caches of results already worked out. They never change a value: each is
    // keyed on everything its result depends on and only saves repeating the work.
    struct MaterialKey {
        double E, nu, kPrime, nPrime, sy, r;
        bool operator==(const MaterialKey &) const = default;
    };
    // Powers s^(1 + 1/n') at the upper levels of the stress bisection, where
    // the same midpoints come back call after call. Node 1 is the first
    // midpoint; node 2i follows a step down from node i, node 2i + 1 a step up.
    static constexpr std::uint32_t kPowerNodes = 1u << 14;
    std::unique_ptr<double[]> powers_;
    double powerExponent_ = 0.0;
    // The peak field at the tip, asked for by every stress evaluation of a step.
    struct PeakField {
        bool valid = false;
        double k = 0.0, x = 0.0, value = 0.0;
        MaterialKey material{};
    } peakField_;
    // Plastic zones of the last few k (a step asks for each of its k many times).
    struct PlasticZone {
        bool valid = false;
        double k = 0.0, sy = 0.0, r = 0.0, rho = 0.0, delta = 0.0;
    };
    static constexpr int kZones = 8;
    PlasticZone zones_[kZones];
    int nextZone_ = 0;
    // The factor of the stress-strain curve in the energy balance, by curve.
    struct CurveFactor {
        bool valid = false;
        double kPrime = 0.0, nPrime = 0.0, value = 0.0;
    } curveFactors_[2];
    // The last zone extent: a step that adds a pair asks for the same one twice.
    struct ZoneExtent {
        bool valid = false;
        double kHigh = 0.0, kCycle = 0.0, kDrop = 0.0, kPeakIn = 0.0, aPeakIn = 0.0,
               aCurrentIn = 0.0;
        MaterialKey material{};
        double extent = 0.0, kPeakOut = 0.0, aPeakOut = 0.0;
    } zoneExtent_;

    // Segments that may still count in the residual K, in table order, with
    // their ends and the stresses there. A segment of zero length never counts,
    // and one whose zone ends at or before the tip never counts again, since
    // the tip only moves forward; such a segment adds exactly nothing to a
    // step's sum, and it is packed out of the list once enough of them have
    // gathered. Kept in step with the table by addPoint, clear and increase;
    // Kr() itself always walks the whole table.
    //
    // The list is held column by column, so that a step forms the shares of
    // several segments at a time, each the one Kr() forms, to the bit.
    //
    // Most of the list lies well behind the tip, where a step moves the tip by
    // a small part of the distance to the segments. The list is cut into
    // blocks of kBlock segments. A block far enough behind the tip is held: its
    // sum is taken at kNodes tips spread over the stretch the tip may advance
    // before the block has to be formed again, and kept as the coefficients
    // of the polynomial through them. A step evaluates each held block's
    // polynomial in place of its segments; a segment of a held block whose
    // zone closes is taken out with its own values at those tips; a block the
    // tip has left behind its stretch is formed afresh. The blocks near the
    // tip are summed segment by segment. A tip behind the last one summed
    // lets every block go (closed segments may count again); a tip with ends
    // of the list ahead of it sums every segment one by one, as Kr() does.
    struct OpenSegments {
        static constexpr int kColumns = 6;
        static constexpr std::int32_t kBlock = 64;
        static constexpr int kNodes = 16; // of a held block
        std::unique_ptr<double[]> store;
        std::int32_t stride = 0; // room of each column
        double *lo = nullptr;      // positions of the two ends
        double *hi = nullptr;
        double *zoneEnd = nullptr; // zone end of the lower entry
        double *sLo = nullptr;     // stresses at the two ends
        double *sHi = nullptr;
        double *rootLo = nullptr;  // sqrt(aTip - lo), or -1 where the previous segment's upper end is this one's lower end
        std::unique_ptr<std::int32_t[]> ownLow; // the segments whose lower root is their own
        std::int32_t ownLowCount = 0;
        std::int32_t count = 0;
        std::int32_t closed = 0; // closed segments still in the list, as of the last sum
        double highest = 0;      // the largest upper end in the list

        // The blocks, column by column: coefficients[k * room + b] is the k-th
        // Chebyshev coefficient of block b's sum over the tips centre to
        // centre + reach. A block that is not held has zeros there.
        struct Blocks {
            static constexpr int kDoubleColumns = kNodes + 6;
            static constexpr int kCountColumns = 2;
            std::int32_t room = 0;
            std::unique_ptr<double[]> store;        // the columns of doubles below
            std::unique_ptr<std::int32_t[]> counts; // closed, held
            double *coefficients = nullptr;
            double *centre = nullptr;  // tip at which the block was formed
            double *scale = nullptr;   // 1 / reach; 0 for a block not held
            double *reach = nullptr;   // how far the tip may advance from centre
            double *watch = nullptr;   // the block needs a look once the tip reaches this
            double *scanned = nullptr; // tip at which its closings were last taken out
            double *maxEnd = nullptr;  // the largest upper end of its segments
            std::int32_t *closed = nullptr; // closed segments of a held block
            std::int32_t *held = nullptr;
            void bind();
        } blocks;
        double nodeAt[kNodes] = {};               // the tips, as parts of the stretch
        double fromValues[kNodes][kNodes] = {};   // values at the tips to coefficients
        double lastTip = 0;
        double tipStep = 0; // the tip's recent advance per sum
        bool tipKnown = false;
        std::int32_t heldSegments = 0; // open segments of held blocks at the last sum

        void allocate(std::int32_t room);
        void append(double lo, double hi, double zoneEnd, double stressLo, double stressHi);
        void packOutClosed(double aTip);
        void reset();
        double sum(double aTip);

    private:
        void setUpNodes();
        void startBlock(std::int32_t b, double firstHi);
        void releaseBlock(std::int32_t b);
        void releaseAllBlocks();
        bool worthHolding(std::int32_t b, double aTip) const;
        void nodeMoves(double reach, double *ahead) const;
        void addFromValues(std::int32_t b, const double *values, double sign);
        void formBlock(std::int32_t b, double aTip);
        void refreshBlock(std::int32_t b, double aTip);
        double sumTerms(std::int32_t from, std::int32_t to, double aTip, std::int32_t &shut);
    };
    OpenSegments open_;

    double peakStressAtTip(const MaterialKey &m);
    double openSegmentsKr();
    void reopenAllSegments();
    void openSegment(std::int32_t i);
};

} // namespace zemlo::kalvet
