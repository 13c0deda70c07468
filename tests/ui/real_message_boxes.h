#pragma once
// Real message boxes on the offscreen windows: while one of these lives the
// program's host is the Qt desktop, and every message box that opens is
// answered by the test user with its OK button (or its default button when
// it has no OK) and kept (text and title), optionally saved as a picture.
#include "platform/gui/qt_host.h"
#include "platform/files/host.h"
#include "support/test_user.h"

#include <vector>

namespace zemlo::ui::testing {

class RealMessageBoxes {
public:
    using Shown = zemlo::testing::Seen;
    explicit RealMessageBoxes(QWidget &parent) : host_(&parent) {}

private:
    platform::gui::QtHost host_;
    platform::HostScope scope_{host_};
    zemlo::testing::TestUser user_{zemlo::testing::TestUser::Boxes::Ok};

public:
    std::vector<Shown> &shown = user_.seen;      // the boxes answered (text, title)
    QString &pictureName = user_.pictureName;   // the next box is saved under this name
};

} // namespace zemlo::ui::testing
