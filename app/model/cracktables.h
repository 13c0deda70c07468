#pragma once
// Crack loading, residual stress and K-table: the tables of stress (or of
// geometry factor) against position, and the table editor's working table.
#include "model/common.h"

namespace zemlo::model {

struct TableMode {
    enum : int16 { Absolute = 0, Relative = 1 };
};
struct TableChangeState {
    enum : int16 { Invalid = -1, Unchanged = 0, Changed = 1 };
};
struct CrackLoadingKind {
    enum : int16 { Linear = 1, Table = 2 };
};
struct CrackLoadingDisplay {
    enum : int16 { Linear = 1, Table = 2, Residual = 3 };
};
struct SifMethod {
    enum : int16 { WeightFunction = 0, KTable = 1 };
};
struct TableEditorPhase {
    enum : int16 { Browse = 0, BrowseAfterEdit = 1, Edit = 2 };
};

// Elements 0..151 of a table's point arrays; points occupy 1..count.
constexpr int TablePointCapacity = 152;
using TableArray = std::array<double, TablePointCapacity>;

// The fields that the crack-loading and the residual-stress tables share.
struct StressTable {
    TableArray x{};       // positions: mm (Absolute) or relative to t or W
    TableArray value{};   // stresses, relative stresses or geometry factors
    int16 count = 0;
    int16 coordinateMode = TableMode::Relative;
    int16 valueMode = TableMode::Relative;
    float sref = 0.0f;    // reference stress of relative values, MPa
    std::string name;
};

// The accepted crack-loading table (or K-table); starts as the linear loading.
struct CrackLoading : StressTable {
    int16 kind = CrackLoadingKind::Linear;
    int16 sifMethod = SifMethod::WeightFunction;

    CrackLoading()
    {
        x[1] = 0.0;
        x[2] = 1.0;
        value[1] = 1.0;
        value[2] = 1.0;
        count = 2;
        sref = 50.0f;
        name = "Linear";
    }
};

// The accepted residual-stress table; count 0 = no table yet.
struct ResidualStress : StressTable {
    ResidualStress()
    {
        sref = 100.0f;
        name = "???";
    }
};

// The table editor's working table and view state.
struct TableEditor {
    TableArray value{};   // element 0 of x stays 0
    TableArray x{};
    int16 count = 2;
    int16 coordinateMode = TableMode::Relative;
    int16 valueMode = TableMode::Relative;
    int16 currentRow = 0;
    int16 firstRow = 1;
    int16 tab = 1;
    std::string name = "???";
    int16 display = CrackLoadingDisplay::Linear;
    std::string xHeading = "x / t";
    std::string valueHeading = "S / Sref";
    std::string relativeXHeading = "x / t    ";
    std::string relativeXCaption = " (x/t)";
    std::array<float, 2> xTitlePos{};
    float valueTitleX = 0.0f;
    float valueTitleY = 0.0f;
    int16 kTableState = TableChangeState::Unchanged;
    int16 crackLoadingState = TableChangeState::Unchanged;
    int16 residualState = TableChangeState::Unchanged;
    bool editCurrent = false;
    float valueFactor = 1.0f;
    float coordFactor = 1.0f; // Units.lengthFactor at start (1 in SI)
    int16 phase = TableEditorPhase::Browse;

    TableEditor()
    {
        x[2] = 1.0;
        value[1] = 1.0;
        value[2] = 1.0;
    }
};

} // namespace zemlo::model
