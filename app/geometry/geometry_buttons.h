#pragma once
// The option-button arrays of the geometry frame, by which a job open
// chooses a button of the frame.

namespace zemlo::geometry {

enum class GeometryButtons {
    WeldType,       // chk_der, index weld type − 2
    ComponentClass, // chk_der1, index class − 1
    CylinderSide,   // chk_der2, index side − 1
    CylinderCase,   // chk_der3, index case − 1
    PlateCrackCase, // chk_szc, index crack case − 1
    WeldCrackCase,  // chk_weld, index crack case − 1
    Specimen,       // chk_ct, index specimen type − 1
};

} // namespace zemlo::geometry
