#include "ui/form_about.h"

#include "layout/gui/scaling_window.h"
#include "layout/scaling.h"

#include "platform/gui/controls.h"
#include "platform/gui/build.h"
#include "platform/gui/default_button.h"
#include "platform/gui/modal.h"
#include "ui/form_main.h"
#include "ui/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace zemlo::ui {

using namespace platform::gui;

FormAbout::FormAbout(Forms &forms, QWidget *parent) : QWidget(parent, Qt::Window), forms_(forms)
{
    setObjectName("form_about");
    setWindowTitle("About Zemlo");
    // No minimise or maximise button; the user neither moves nor sizes it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setTwGeometry(this, 120, 420, 5550, 4170);
    keepInPlace(this);
    offerNoMinimise(this);

    auto *icon = add<QLabel>(this, "picIcon", 120, 240, 540, 540);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(36, 36));

    struct Info { int index; float l, t, w, h; float size; bool bold; Qt::Alignment align; const char *text; };
    const Info infos[] = {
        {0, 840, 240, 3855, 615, 9, true, Qt::AlignHCenter,
         "Fatigue life prediction of cracked components based on fracture mechanics"},
        {5, 960, 840, 3375, 225, 7.5f, true, Qt::AlignHCenter, "Version 1.0  -  2026"},
        {1, 1080, 1230, 3375, 225, 7.5f, true, Qt::AlignHCenter, "Copyright of this program belongs to"},
        {2, 960, 1440, 3495, 255, 7.5f, true, Qt::AlignHCenter, "its authors and Orvane"},
        {4, 1185, 1755, 2895, 495, 7.5f, false, Qt::AlignHCenter,
         "With thanks to the engineers who tested the crack growth models"},
        {3, 240, 2490, 3495, 1305, 7.5f, false, Qt::AlignLeft,
         "Zemlo is protected by copyright law. Copying or distributing it, or any part of it, "
         "without the owners' permission is forbidden."},
    };
    for (const auto &i : infos) {
        QLabel *label = add<QLabel>(this, arrayName("info_about", i.index), i.l, i.t, i.w, i.h,
                                    {"MS Sans Serif", i.size, i.bold});
        label->setText(i.text);
        label->setWordWrap(true);
        label->setAlignment(i.align | Qt::AlignTop);
        label->setAttribute(Qt::WA_TranslucentBackground);
        info_[i.index] = label;
    }
    setForeColour(info_[0], 0x404040); // dark grey
    ok_ = add<QPushButton>(this, "cmd_about", 3840, 3120, 1095, 375, {"MS Sans Serif", 7.5f});
    ok_->setText("&OK");
    events(ok_).click = [this] { close(); };
    // The box's one button answers Enter and Escape as well.
    setDefaultButton(this, ok_);
    setCancelButton(this, ok_);
    load();
}

void FormAbout::load()
{
    // Always scaled, whatever the factors: the six labels, then OK, each by
    // font size, Width, Top, Left and Height.
    using layout::Prop;
    static const layout::ScaleTable table{
        {0, 5, {{"info_about", {Prop::Font, Prop::Width, Prop::Top, Prop::Left, Prop::Height}, layout::FontRoute::Property}}},
        {-1, -1, {{"cmd_about", {Prop::Font, Prop::Width, Prop::Top, Prop::Left, Prop::Height}, layout::FontRoute::Property}}},
    };
    layout::gui::WidgetScalingTarget target(this);
    layout::applyScaling(table, forms_.state.layoutScale, target);
}

void FormAbout::showAbout()
{
    const auto &s = forms_.state.layoutScale;
    QWidget &mainWindow = forms_.main();
    float width = 5300 * s.x;
    setTwWidth(this, width);
    setTwHeight(this, 4155 * s.y);
    setTwTop(this, static_cast<float>(twHeight(&mainWindow)) * 0.17f * s.y);
    setTwLeft(this, (twWidth(&mainWindow) - twWidth(this)) / 2);
    // Placed before it is shown: a window manager places a window as it
    // stands when shown, and a move asked while it is taking the window on
    // may be lost. The box comes back whatever state it was left in: a
    // window minimised stays so through show() and raise().
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    show();
    raise();
    activateWindow();
}

void FormAbout::closeEvent(QCloseEvent *event)
{
    // Closing the box leaves the idle flag alone: a calculation that runs or
    // an open Colors frame keeps the interface busy.
    Forms::markUnloaded(this);
    event->accept();
    // Its window outlives the close a moment: keys typed at once after its
    // Enter that the window system gave it are still on their way to it, and
    // go on to the window the user is back in (a window that has gone would
    // drop them). The next Help > About opens a new box.
    platform::gui::deleteClosedWindowLater(this);
}

} // namespace zemlo::ui
