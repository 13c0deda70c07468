#pragma once
// Component and crack geometry: codes, the committed and the working geometry,
// the dimensions per component class, the welded-joint data and the name tables.
#include "model/common.h"

namespace zemlo::model {

struct GeometryClass {
    enum : int16 { Plate = 1, WeldedJoint = 2, Cylinder = 3, StandardSpecimen = 4, EmbeddedCrack = 5 };
};
// Plate: 1 to 5; welded joint: SemiElliptical and Edge; the embedded crack: Embedded.
struct CrackCase {
    enum : int16 { SemiElliptical = 1, Edge = 2, Central = 3, DoubleEdge = 4, Corner = 5, Embedded = 6 };
};
// 2 to 5 are weld-toe cracks, Cruciform a root crack.
struct WeldType {
    enum : int16 { ButtWeld = 2, CoverPlate = 3, Stiffener = 4, Gusset = 5, Cruciform = 6 };
};
struct CylinderSide {
    enum : int16 { Internal = 1, External = 2 };
};
struct CylinderCrackCase {
    enum : int16 { AxialSemiElliptical = 1, DoubleAxial = 2, CircumferentialSemiElliptical = 3, Circumferential = 4 };
};
struct CornerPlane {
    enum : int16 { OutOfPlane = 1, InPlane = 2 };
};
struct EdgeSupport {
    enum : int16 { FreeEdges = 0, FrontConstrained = 1, BackConstrained = 2 };
};
struct SpecimenType {
    enum : int16 { CompactTension = 1, RoundCompactTension = 2 };
};
// Layout of the next geometry sketch (UiState.drawTarget).
struct DrawTarget {
    enum : int16 { MainWindow = 1, GeometryView = 2, ResultDiagram = 3 };
};

// Per-class arrays are indexed 0..6 by GeometryClass, per-weld arrays 0..6 by WeldType.
using PerClass = std::array<double, 7>;
using PerWeld = std::array<float, 7>;

// The committed geometry that the computation reads.
struct Geometry {
    float tOverRi = 0.1f;
    double width = 100.0;     // W; a cylinder's inner radius Ri
    double thickness = 10.0;  // t; a specimen's B
    int16 tOverRiIndex = 0;   // 0..3, coefficient set of the semi-elliptical cylinder cracks
    int16 weldType = WeldType::ButtWeld;
    int16 componentClass = GeometryClass::Plate;
    int16 cylinderSide = CylinderSide::Internal;
    int16 cylinderCase = CylinderCrackCase::AxialSemiElliptical;
    int16 crackCase = CrackCase::SemiElliptical;
    int16 edgeSupport = EdgeSupport::FreeEdges;
    int16 cornerPlane = CornerPlane::OutOfPlane;
    int16 specimenType = SpecimenType::CompactTension;
    int16 ellipticalCrack = 1; // 1 = the crack has a depth and an aspect ratio
    int16 loadScale = 1;       // 1000 for specimens loaded in kN
};

// The elliptical-crack flag that the committed codes give: 1 when the crack
// has a depth and an aspect ratio (the embedded crack, a plate or welded
// joint with crack case 1, a plate corner crack, a cylinder with crack case 1
// or 3), else 0.
inline int16 EllipticalCrackFlag(int16 componentClass, int16 crackCase, int16 cylinderCase)
{
    switch (componentClass) {
    case GeometryClass::EmbeddedCrack:
        return 1;
    case GeometryClass::Plate:
        return crackCase == CrackCase::SemiElliptical || crackCase == CrackCase::Corner ? 1 : 0;
    case GeometryClass::WeldedJoint:
        return crackCase == CrackCase::SemiElliptical ? 1 : 0;
    case GeometryClass::Cylinder:
        return cylinderCase == CylinderCrackCase::AxialSemiElliptical ||
                       cylinderCase == CylinderCrackCase::CircumferentialSemiElliptical
                   ? 1
                   : 0;
    default:
        return 0;
    }
}

// A crack that grows in depth and in length, whose a-N records carry the
// half-length c: a plate's semi-elliptical or corner crack, a cylinder crack
// with the elliptical flag set, and the embedded crack. The writer and the
// readers of the a-N file decide the c column by this one rule.
inline bool TwoDimensionalCrack(int16 componentClass, int16 crackCase, int16 ellipticalCrack)
{
    switch (componentClass) {
    case GeometryClass::Plate:
        return crackCase == CrackCase::SemiElliptical || crackCase == CrackCase::Corner;
    case GeometryClass::Cylinder:
        return ellipticalCrack == 1;
    case GeometryClass::EmbeddedCrack:
        return true;
    default:
        return false;
    }
}

// The working copy of the codes that the geometry frames edit and the sketches draw
// (corner plane stands before edge support here).
struct DisplayGeometry {
    int16 weldType = 0;
    int16 componentClass = 0;
    int16 cylinderSide = 0;
    int16 cylinderCase = 0;
    int16 crackCase = 0;
    int16 cornerPlane = 0;
    int16 edgeSupport = 0;
    int16 specimenType = 0;
    int16 ellipticalCrack = 0;

    bool operator==(const DisplayGeometry &) const = default;
};

// The working copy takes the committed codes (the elliptical-crack flag is
// the caller's: the frames derive it, a results file brings its own).
inline void showGeometryCodes(const Geometry &g, DisplayGeometry &d)
{
    d.componentClass = g.componentClass;
    d.cylinderSide = g.cylinderSide;
    d.cylinderCase = g.cylinderCase;
    d.weldType = g.weldType;
    d.crackCase = g.crackCase;
    d.cornerPlane = g.cornerPlane;
    d.edgeSupport = g.edgeSupport;
    d.specimenType = g.specimenType;
}

// Dimensions kept for each component class, mm.
struct Dimensions {
    PerClass thickness{0.0, 10.0, 10.0, 10.0, 10.0, 100.0, 0.0};
    PerClass width{0.0, 100.0, 100.0, 100.0, 100.0, 1.0e6, 0.0};
    float gussetLength = 100.0f;
    float gussetRadius = 1.0f;
};

// Welded-joint dimensions (mm, angle in degrees) and stress concentration factors.
struct WeldGeometry {
    float theta = 30.0f;  // butt-weld angle
    float tc = 10.0f;     // cover-plate thickness
    float coverS = 6.0f;  // cover-plate weld size
    float s = 6.0f;       // weld size of the stiffener and the cruciform joint
    float tg = 10.0f;     // gusset thickness
    float h = 50.0f;      // gusset dimension h
    PerWeld scf{0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};                 // Kt by WeldType
    std::array<std::string, 7> scfSource{"", "", " (C)", " (C)", " (C)", " (C)", " (C)"};
};

// Coefficients q and p of the weld-toe magnification factor of the current weld type.
struct WeldToeMk {
    float exponent = 0.0f; // q
    float divisor = 0.0f;  // p
};

// Name tables, upper case for reports and files, mixed case for the screens.
struct GeometryNames {
    std::array<std::string, 6> componentUpper{"", "PLATE", "WELDED  JOINT", "CYLINDER", "STANDARD", "INFINITE PLATE"};
    std::array<std::string, 7> weldUpper{"", "", "BUTT WELD", "COVER PLATE", "STIFFENER", "GUSSET", "CRUCIFORM JOINT"};
    std::array<std::string, 3> cornerPlaneUpper{"", "OUT-OF-PLANE", "IN-PLANE"};
    std::array<std::string, 7> crackUpper{"", "SEMI-ELLIPTICAL", "EDGE", "CENTRAL THROUGH", "DOUBLE EDGE", "CORNER",
                                          "EMBEDED PENNY-SHAPE"};
    std::array<std::string, 3> cylinderSideUpper{"", "INTERNAL ", "EXTERNAL "};
    std::array<std::string, 6> cylinderCrackUpper{"", "AXIAL SEMI-ELL.", "DOUBLE AXIAL", "CIRCUMF. SEMI-ELL.",
                                                  "CIRCUMFERENTIAL", "AXIAL"};
    std::array<std::string, 3> specimenUpper{"", "COMPACT TENSION", "ROUND COMPACT TENSION"};
    std::array<std::string, 4> edgeSupportUpper{"", "- FRONT EDGE CONSTRAINED", "- BACK EDGE CONSTRAINED", ""};
    std::array<std::string, 7> weld{"", "", "Butt Weld", "Cover Plate", "Stiffener", "Gusset", "Cruciform Joint"};
    std::array<std::string, 7> crack{"", "Semi-Elliptical", "Edge", "Central Through", "Double Edge", "Corner", ""};
    std::array<std::string, 6> cylinderCrack{"", "Axial Semi-Ellipt.", "Double Axial", "Circumf. Semi-Ell.",
                                             "Circumferential", "Axial"};
    std::array<std::string, 3> cornerPlane{"", "Out-Of-Plane", "In-Plane"};
    std::array<std::string, 4> edgeSupport{"", "- Front Edge Constrd.", "- Back Edge Constrd.", ""};
};

// Flags of the geometry entry.
struct GeometryEdit {
    int16 dimensionChanged = 0; // 0 or 1
    int16 redefineProblem = 0;  // 0 or -1
};

} // namespace zemlo::model
