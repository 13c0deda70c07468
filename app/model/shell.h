#pragma once
// Application shell: the job's texts, colours, units, data folders and the
// window-wide interface state.
#include "model/common.h"

namespace zemlo::model {

struct JobInfo {
    std::string subject;
    std::string makerLabel;
};

// Colours are red + 256 × green + 65536 × blue.
struct Colours {
    int32 geometry = 0;
    int32 loading = 0;
    int32 material = 0;
    int32 miscellanea = 0;
    int32 diagrams = 0;
    int32 savedGeometry = 0;
    int32 savedLoading = 0;
    int32 savedMaterial = 0;
    int32 savedMiscellanea = 0;
    int32 savedDiagrams = 0;
    int32 barFill = 0;
    int32 displayColourCount = 0; // -1 above 256 colours
    int32 pressedLabelColour = 0;
};

struct UnitSystem {
    enum : int16 { SI = 1, US = 2 };
};

// Display factors and labels; quantities are held in SI and multiplied by a
// factor for display. The start values are those of SI units.
struct Units {
    float lengthFactor = 1.0f;
    float stressFactor = 1.0f;
    float sifFactor = 1.0f;
    float forceFactor = 1.0f;
    float loadFactor = 1.0f;
    float growthConstantFactor = 1.0f;
    std::string lengthLabel = "mm";
    std::string rateLengthLabel = "m";
    std::string stressLabelBracketed = "[MPa]";
    std::string stressLabel = "MPa";
    std::string forceLabelBracketed = "[kN]";
    std::string forceLabel = "kN";
    std::string lengthFormat = "####0.0####";
    int16 system = UnitSystem::SI;
};

// Kind of data that the Data Services frame serves.
struct DataKind {
    enum : int16 { Loading = 1, Material = 2, CrackLoadingTable = 3, KTable = 4 };
};

// Data folders.
struct DataPaths {
    std::array<std::string, 5> folder{}; // by DataKind 1..4
    std::string currentFolder;
    std::string workFolder;              // with a trailing separator
    std::string tableFolder;
    std::string lastTableFolder;
    std::string crackLoadingFolder;
    std::string residualStressFolder;
};

struct ToolTipMode {
    enum : int16 { Show = 0, Hide = 1 };
};
// What the second window shows.
struct ShowMode {
    enum : int16 { AkResults = 1, AnResults = 2, GeometryView = 3, TableEditor = 4, McsResults = 5, Distribution = 6 };
};

// Window-wide interface state.
struct UiState {
    int16 idle = 1;          // 1 = no calculation running and the Colors frame closed
    int16 beepOnError = 1;
    int16 toolTipMode = ToolTipMode::Show;
    int16 lifeUnit = 2;      // LifeUnit::Blocks
    int16 dataServicesKind = DataKind::Loading;
    int16 showMode = 0;
    int16 drawTarget = 0;
};

// Screen layout factors, set by start-up.
struct LayoutScale {
    float x = 0.0f;
    float y = 0.0f;
    float font = 0.0f;
    // The factors the drawings use: one not set yet (0 before start-up has
    // laid the window out) counts as 1.
    float yOrOne() const { return y > 0 ? y : 1.0f; }
    float fontOrOne() const { return font > 0 ? font : 1.0f; }
};

} // namespace zemlo::model
