/*
 * Drives the engine host of the progress panel against surfaces that record their drawing and a
 * desktop that counts its events. What the engine reports is held by the host and reaches the
 * surfaces at a flush, or at a yield that handles events, so the tests report first, flush, and
 * then read the recorded operations in order. Captions, check marks, message boxes and beeps pass
 * straight through, without waiting for a flush.
 */
#include "run/progress_host.h"

#include "engine/inverse_solvers.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

using namespace zemlo;
using platform::DrawOp;

namespace {

// The host is built on the addresses of the two surfaces, and its callbacks capture this panel. A
// Panel must therefore stay where it was built: the callbacks of a copy would still fill the lists
// of the first.
struct Panel {
    platform::RecordingSurface table{300, 20};
    platform::RecordingSurface bar{200, 10};
    std::vector<std::string> captions;
    std::vector<bool> checks;
    run::PanelEngineHost host{{&table, &bar, [this](const std::string &c) { captions.push_back(c); },
                                   [this](bool c) { checks.push_back(c); }}};
};

TEST(PanelEngineHost, EachRowReplacesTheLastOne)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope(desktop);
    Panel p;
    engine::ProgressRow start;
    start.startRow = true;
    start.size = 1.0;
    p.host.progressRow(start);
    model::RunState rs;
    p.host.yield(rs); // the first yield handles events: the row is drawn first
    EXPECT_EQ(desktop.eventPumps, 1);
    engine::ProgressRow row;
    row.blocks = 12;
    row.cycles = 500;
    row.size = 2.5;
    row.showAspect = true;
    row.aspect = 0.75;
    // In spite of its name this row holds the smaller count, 11 blocks against 12, and is reported
    // first. The flush has to draw the row reported last, so the 11 never reaches the table.
    engine::ProgressRow later = row;
    later.blocks = 11;
    p.host.progressRow(later);
    p.host.progressRow(row);
    // Shown when asked: the latest row alone replaces the one shown.
    ASSERT_EQ(p.table.ops.size(), 2u);
    p.host.flush();
    ASSERT_EQ(p.table.ops.size(), 4u);
    EXPECT_EQ(p.table.ops[0].kind, DrawOp::Kind::Clear);
    EXPECT_EQ(p.table.ops[1].text, engine::progressRowText(start));
    EXPECT_EQ(p.table.ops[2].kind, DrawOp::Kind::Clear);
    EXPECT_EQ(p.table.ops[3].kind, DrawOp::Kind::Text);
    EXPECT_EQ(p.table.ops[3].text, engine::progressRowText(row));
    EXPECT_EQ(p.table.ops[3].x1, 0.0); // top-left of the cleared table
    EXPECT_EQ(p.table.ops[3].y1, 0.0);

    p.host.progressCaption("  BLK");
    p.host.writeAnChecked(false);
    EXPECT_EQ(p.captions, std::vector<std::string>{"  BLK"});
    EXPECT_EQ(p.checks, std::vector<bool>{false});
}

TEST(PanelEngineHost, KcBarOfTheLargerKmax)
{
    // kA = 40, kC = 60, Kc = 80 on a bar 2000 units wide: 1500 units filled.
    Panel p;
    p.bar.scale(0, 0, 2000, 100);
    model::ProgramState s;
    s.runMaterial.kc = 80.0f;
    double kA = 40.0, kC = 60.0;
    engine::DrawKcProgressBar(p.host, s, kA, kC);
    p.host.flush();
    ASSERT_EQ(p.bar.ops.size(), 2u);
    EXPECT_EQ(p.bar.ops[0].kind, DrawOp::Kind::Clear);
    const DrawOp &box = p.bar.ops[1];
    EXPECT_EQ(box.kind, DrawOp::Kind::Box);
    EXPECT_TRUE(box.filledWithLineColour);
    EXPECT_EQ(box.colour, 0);
    EXPECT_DOUBLE_EQ(box.x1, 0.0);
    EXPECT_DOUBLE_EQ(box.x2, 1500.0);
    EXPECT_DOUBLE_EQ(box.y1, 0.0);
    EXPECT_DOUBLE_EQ(box.y2, 100.0);
    EXPECT_DOUBLE_EQ(box.dx2, 150.0); // three quarters of the 200 pixels
    EXPECT_EQ(p.bar.fillStyle, platform::FillStyle::Solid);

    // A Kmax that is not positive leaves the bar cleared.
    kA = 0.0;
    kC = -1.0;
    engine::DrawKcProgressBar(p.host, s, kA, kC);
    p.host.flush();
    // One operation more than the two before, the clear alone; a positive Kmax would have added a
    // box as well and made four.
    EXPECT_EQ(p.bar.ops.size(), 3u);
    p.host.flush(); // nothing new to draw
    EXPECT_EQ(p.bar.ops.size(), 3u);
}

TEST(PanelEngineHost, MessagesAndEventsGoToThePlatformHost)
{
    platform::ScriptedHost desktop;
    platform::HostScope scope(desktop);
    Panel p;
    // The answer is queued beforehand because the scripted desktop replies to the message box at
    // once, with no user to wait for.
    desktop.answers.push_back(platform::AnswerCancel);
    EXPECT_EQ(p.host.messageBox("t", platform::Buttons::OKCancel, platform::Icon::Warning, "T"), platform::AnswerCancel);
    p.host.beep();
    EXPECT_EQ(desktop.beeps, 1);
    model::RunState rs;
    const int pumps = desktop.eventPumps;
    p.host.yield(rs); // the first yield handles events
    EXPECT_EQ(desktop.eventPumps, pumps + 1);
}

} // namespace
