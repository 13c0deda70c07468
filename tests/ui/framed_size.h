#pragma once
// A window that a view has placed and sized keeps that place and size when
// it is fitted again to its stored place and size, as a window manager's
// framing (the first, or one after a minimise or a hide) fits it: the view's
// size is the one stored.
#include "platform/gui/controls.h"

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zemlo::ui::testing {

inline std::string rectText(const QRect &r)
{
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x " +
           std::to_string(r.height());
}

// `asked`: the outside (the frame included) that the view asks, where the
// test knows it (e.g. the main window's, for the views that cover it).
inline void expectKeepsItsSize(QWidget &window, const std::string &view, std::optional<QRect> asked = std::nullopt)
{
    const QRect set = window.geometry();
    if (asked) {
        EXPECT_EQ(rectText(window.frameGeometry()), rectText(*asked)) << view << ": not placed where the view asks";
    }
    platform::gui::setTwTop(&window, platform::gui::twTop(&window));
    EXPECT_EQ(rectText(window.geometry()), rectText(set)) << view << ": framed again, the window takes another size";
}

} // namespace zemlo::ui::testing
