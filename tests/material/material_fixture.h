#pragma once
// The current material on a recording picture and a recording view of the
// form's controls, with a scripted desktop.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"

#include <vector>

namespace zemlo::material::testing {

constexpr int kRed = 255;
constexpr int kCurve = 192 + 65536 * 192;

struct MaterialFixture {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    platform::RecordingControlView view;
    // The picture box of a pane: 400 x 280 pixels on the screen.
    platform::RecordingSurface picture{400, 280};

    MaterialFixture()
    {
        state.layoutScale = {1.0f, 1.0f, 1.0f};
        // The start-up values of the nominal constants.
        state.nominal.c = 6.9e-12;
        state.nominal.n = 3.0f;
        state.nominal.kth = 4.0f;
        state.nominal.kc = 80.0f;
        state.colours.material = 0xC0E0FF;
        view.at("frm_dN").text = "Material:  Fatigue  Data";
        view.at("frm_Cyc").text = "Material:  Cyclic Curve";
        view.at("dN_CGlaw", 0).text = "1";
        view.at("dN_CGlaw", 1).text = "of  3";
        for (int i = 0; i <= 4; ++i)
            view.at("dN_distr", i).text = "T" + std::to_string(i);
    }
};

// The purple of the loading diagrams' bars and teeth.
inline constexpr int kPurple = 128 + 65536 * 128;

// The operations of a kind (and, for lines, of a colour) in the order drawn.
inline std::vector<platform::DrawOp> opsOf(const std::vector<platform::DrawOp> &ops, platform::DrawOp::Kind kind,
                                           int colour = -1)
{
    std::vector<platform::DrawOp> out;
    for (const auto &op : ops)
        if (op.kind == kind && (colour < 0 || op.colour == colour))
            out.push_back(op);
    return out;
}

inline const platform::DrawOp *textOp(const std::vector<platform::DrawOp> &ops, const std::string &text)
{
    for (const auto &op : ops)
        if (op.kind == platform::DrawOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace zemlo::material::testing
