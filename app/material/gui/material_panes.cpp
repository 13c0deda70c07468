#include "material/gui/material_panes.h"

#include "mainwindow/gui/main_window_context.h"
#include "mainwindow/miscellanea.h"
#include "material/cyclic_curve.h"
#include "material/cyclic_entry.h"
#include "material/dadn_diagram.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <cmath>

namespace zemlo::material::gui {

using namespace platform::gui;
using platform::ControlView;
using platform::controlKey;
using platform::Pointer;

namespace {

const platform::gui::Font kSans{"MS Sans Serif", 8.25f};

// Left/Top of a control on a picture box are in the picture's user scale.
PictureBox *pictureOf(QWidget *w) { return qobject_cast<PictureBox *>(w->parentWidget()); }

class FormView : public QObject, public ControlView {
public:
    explicit FormView(mainwindow::gui::MainWindowContext &form) : QObject(&form.window()), form_(form)
    {
        setObjectName("materialPaneView");
    }

    float formScaleWidth() override { return form_.clientWidthTwips(); }
    float formScaleHeight() override { return form_.clientHeightTwips(); }

    void place(const std::string &name, float left, float top, float width, float height) override
    {
        QWidget *w = find(name, -1);
        if (!w)
            return;
        setTwGeometry(w, left, top, width, height);
        if (auto *box = qobject_cast<PictureBox *>(w))
            box->imageSurface(); // the surface follows the new size at once
    }

    std::string text(const std::string &name, int index) override
    {
        if (mainwindow::PanelControl *c = panelControl(name, index))
            return c->text;
        QWidget *w = find(name, index);
        if (!w)
            return {};
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return g->title().toStdString();
        return controlText(w).toStdString();
    }
    std::optional<std::string> writtenText(const std::string &name, int index) override
    {
        if (mainwindow::PanelControl *c = panelControl(name, index))
            return c->written();
        return platform::gui::writtenBoxText(find(name, index));
    }
    void setText(const std::string &name, int index, const std::string &text) override
    {
        if (mainwindow::PanelControl *c = panelControl(name, index)) {
            c->text = text;
            c->typed.reset();
            form_.miscellanea.changed();
            return;
        }
        QWidget *w = find(name, index);
        if (!w)
            return;
        model().setCaption(controlKey(name, index), text);
        fitBox(w);
        if (auto *label = qobject_cast<QLabel *>(w); label && label->property("autoSize").toBool())
            autoSize(label);
    }

    float left(const std::string &name, int index) override
    {
        QWidget *w = find(name, index);
        if (!w)
            return 0;
        if (PictureBox *p = pictureOf(w)) {
            platform::DrawSurface &s = p->surface();
            return static_cast<float>(s.scaleLeft() + twLeft(w) / widthTwips(s) * s.scaleWidth());
        }
        return twLeft(w);
    }
    float top(const std::string &name, int index) override
    {
        QWidget *w = find(name, index);
        if (!w)
            return 0;
        if (PictureBox *p = pictureOf(w)) {
            platform::DrawSurface &s = p->surface();
            return static_cast<float>(s.scaleTop() + twTop(w) / heightTwips(s) * s.scaleHeight());
        }
        return twTop(w);
    }
    void setLeft(const std::string &name, int index, float v) override
    {
        QWidget *w = find(name, index);
        if (!w)
            return;
        if (PictureBox *p = pictureOf(w)) {
            platform::DrawSurface &s = p->surface();
            v = static_cast<float>((v - s.scaleLeft()) / s.scaleWidth() * widthTwips(s));
        }
        setTwLeft(w, v);
        fitBox(w);
    }
    void setTop(const std::string &name, int index, float v) override
    {
        QWidget *w = find(name, index);
        if (!w)
            return;
        if (PictureBox *p = pictureOf(w)) {
            platform::DrawSurface &s = p->surface();
            v = static_cast<float>((v - s.scaleTop()) / s.scaleHeight() * heightTwips(s));
        }
        setTwTop(w, v);
        fitBox(w);
    }
    float width(const std::string &name, int index) override
    {
        QWidget *w = find(name, index);
        return w ? twWidth(w) : 0.0f;
    }
    void setWidth(const std::string &name, int index, float v) override
    {
        if (QWidget *w = find(name, index)) {
            setTwWidth(w, v);
            fitBox(w);
        }
    }

    // Enabled, Visible, Locked, tool tips, pointers and the focus go through
    // the main-window model (the window mirrors it), so that the routines
    // that read the model see what the panes did.
    bool visible(const std::string &name, int index) override
    {
        if (mainwindow::PanelControl *c = panelControl(name, index))
            return c->visible;
        return model().visible(controlKey(name, index));
    }
    void setVisible(const std::string &name, int index, bool v) override
    {
        if (mainwindow::PanelControl *c = panelControl(name, index)) {
            c->visible = v;
            form_.miscellanea.changed();
            return;
        }
        model().setVisible(controlKey(name, index), v);
    }
    bool enabled(const std::string &name, int index) override { return model().enabled(controlKey(name, index)); }
    void setEnabled(const std::string &name, int index, bool v) override
    {
        model().setEnabled(controlKey(name, index), v);
    }
    bool locked(const std::string &name, int index) override { return model().control(controlKey(name, index)).locked; }
    void setBackColour(const std::string &name, int index, int colour) override
    {
        if (QWidget *w = find(name, index))
            platform::gui::setBackColour(w, colour);
    }
    void setForeColour(const std::string &name, int index, int colour) override
    {
        if (QWidget *w = find(name, index))
            platform::gui::setForeColour(w, colour);
    }
    void setToolTip(const std::string &name, int index, const std::string &text) override
    {
        model().setToolTip(controlKey(name, index), text);
    }
    void setPointer(const std::string &name, int index, Pointer pointer) override
    {
        model().setPointer(controlKey(name, index), static_cast<mainwindow::MousePointer>(pointer));
    }
    void setFocus(const std::string &name, int index) override { model().setFocus(controlKey(name, index)); }
    void setDefaultButton(const std::string &name) override { model().setDefaultButton(name); }
    void setWindowPointer(Pointer pointer) override
    {
        model().setWindowPointer(static_cast<mainwindow::MousePointer>(pointer));
    }

private:
    // A box on a picture that covers the number of the label beneath it
    // (whose caption runs on with the unit) shows no wider than its text
    // needs, so that the fonts of this platform, narrower than the design
    // fonts, leave the unit in view. Its width in twips stays as set.
    static void fitBox(QWidget *w)
    {
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e || !pictureOf(w))
            return;
        // What the user types is fitted as it is typed: a number longer than
        // the one the box was fitted to is not cut while it is entered.
        if (!e->property("fitWhileTyped").toBool()) {
            e->setProperty("fitWhileTyped", true);
            QObject::connect(e, &QLineEdit::textEdited, e, [e] { fitBox(e); });
        }
        const int needed = textFittingWidth(e);
        const int set = static_cast<int>(std::lround(twWidth(w) / designTwipsPerPixel));
        if (needed < set) {
            e->resize(needed, e->height());
        } else if (needed > set && e->property("fitTextRight").toBool()) {
            // A box marked so widens to its number from its design place,
            // into the blanks that follow the number in the caption beneath
            // (or over nothing, where no caption lies beneath it).
            e->resize(needed, e->height());
        } else if (needed > set && !e->property("fitText").toBool()) {
            e->resize(set, e->height()); // the design's width, in which the text scrolls
        } else if (needed > set) {
            // A box marked so widens to its number where the design's width
            // (counted in characters) is narrower than the font draws it. It
            // lies over the same number in the caption beneath, which starts
            // at the box's designed left and is followed by a blank and the
            // unit: the box ends before the unit and grows to the left, into
            // the blanks of the caption before the number.
            setTwWidth(e, twWidth(e)); // from the design's place, however often this runs
            const QFontMetrics fm = e->fontMetrics();
            const int unit = e->x() + fm.horizontalAdvance(e->text()) + fm.horizontalAdvance(QLatin1Char(' '));
            e->setGeometry(std::min(e->x(), unit - needed), e->y(), needed, e->height());
        }
    }
    static float widthTwips(const platform::DrawSurface &s)
    {
        return static_cast<float>(s.deviceWidth() * s.twipsPerPixel());
    }
    static float heightTwips(const platform::DrawSurface &s)
    {
        return static_cast<float>(s.deviceHeight() * s.twipsPerPixel());
    }
    QWidget *find(const std::string &name, int index) const
    {
        return form_.control(QString::fromStdString(name), index);
    }
    mainwindow::MainWindowModel &model() const { return form_.windowModel; }
    // The controls of the Miscellanea panel (result line, crack sizes, names)
    // live in its own model, which the window shows.
    mainwindow::PanelControl *panelControl(const std::string &name, int index) const
    {
        return form_.miscellanea.find(controlKey(name, index));
    }
    mainwindow::gui::MainWindowContext &form_;
};

} // namespace

QLabel *paneLabel(QWidget *parent, const QString &name, float left, float top, const QString &caption)
{
    auto *l = platform::gui::add<QLabel>(parent, name, left, top, 600, 195, kSans);
    l->setText(caption);
    l->setProperty("autoSize", true);
    autoSize(l);
    return l;
}

QLineEdit *paneBox(QWidget *parent, const QString &name, float left, float top, float width)
{
    auto *e = platform::gui::add<QLineEdit>(parent, name, left, top, width, 240, kSans);
    e->setFrame(false);
    return e;
}

// Moves a control the form built elsewhere onto a picture, at a design place.
void moveOnto(QWidget *control, QWidget *picture, float left, float top, float width, float height)
{
    if (!control)
        return;
    control->setParent(picture);
    setTwGeometry(control, left, top, width, height);
    control->show();
}

namespace {

void buildFatiguePane(mainwindow::gui::MainWindowContext &form)
{
    QWidget *pic = form.control("Pic_dN");
    pic->setFocusPolicy(Qt::ClickFocus);
    // Design places: the rows of the legend right of the diagram, 250 twips apart.
    const float labelLeft = 3770, boxLeft = 4200, firstTop = 985;
    const char *captions[8] = {"C  = ", "n = ", "R  = ", "Kth=", "Kc = ", "E = ", "( Paris ) ", "Ga= "};
    const int rowOfLabel[8] = {0, 1, 2, 3, 4, 6, -1, 5};
    for (int i = 0; i < 8; ++i) {
        const float top = rowOfLabel[i] < 0 ? firstTop - 300 : firstTop + 250.0f * rowOfLabel[i];
        paneLabel(pic, arrayName("dN", i), labelLeft, top, captions[i]);
    }
    const char *boxes[7] = {"dNCt", "dNnt", "dNrt", "dNktht", "dNKct", "dnGamt", "dnEt"};
    for (int i = 0; i < 7; ++i) {
        const float top = firstTop + 250.0f * i;
        if (QWidget *existing = form.control(boxes[i]))
            moveOnto(existing, pic, boxLeft, top, 855, 240);
        else
            paneBox(pic, boxes[i], boxLeft, top, 855);
    }
    for (int i = 0; i < 4; ++i)
        moveOnto(form.control("dN_distr", i), pic, 5100, firstTop + 250.0f * i, 495, 195);
    // The tags 5 to 8 belong to the material database frame, not to this pane.
    for (int i = 5; i <= 8; ++i)
        if (QWidget *tag = form.control("dN_distr", i))
            tag->hide();
    // The segment indicator: the segment shown, then "of" and the count.
    moveOnto(form.control("dN_CGlaw", 0), pic, labelLeft + 900.0f, firstTop - 300, 255, 195);
    moveOnto(form.control("dN_CGlaw", 1), pic, labelLeft + 1155.0f, firstTop - 300, 600, 195);
    if (auto *shown = qobject_cast<QLabel *>(form.control("dN_CGlaw", 0))) {
        shown->setText("1");
        shown->setAlignment(Qt::AlignCenter);
    }
    // The boxes lie over the labels (a label's caption runs on under its box).
    for (const char *b : boxes)
        form.control(b)->raise();
    // A growth constant with a signed two-digit exponent ("1.0E+39") is wider
    // in this platform's font than the design's box: the box widens to the
    // left, over the blank end of its caption "C  = ".
    form.control("dNCt")->setProperty("fitText", true);
}

void buildCyclicPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    QWidget *pic = form.control("Pic_Cyc");
    pic->setFocusPolicy(Qt::ClickFocus);
    const char *captions[6] = {"K' = ", "n' =  ", "E = ", "Sy  = ", "v =  ", "r  =  "};
    const float lefts[6] = {1380, 1380, 3630, 3630, 3630, 1380};
    const float tops[6] = {385, 635, 635, 385, 885, 885};
    std::array<QLineEdit *, 6> boxes{};
    for (int i = 0; i < 6; ++i)
        paneLabel(pic, arrayName("Cyc_lab", i), lefts[i], tops[i], captions[i]);
    for (int i = 0; i < 6; ++i)
        boxes[i] = paneBox(pic, arrayName("Cyc_par", i), lefts[i] + 500, tops[i], 700);
    moveOnto(form.control("dN_distr", 4), pic, 3000, 385, 495, 195);
    form.control("dN_distr", 4)->hide();

    ControlView &view = formView(form);
    auto *picture = qobject_cast<PictureBox *>(pic);
    for (int i = 0; i < 6; ++i) {
        QWidget *label = form.control("Cyc_lab", i);
        events(label).click = [&state, &view, i] { clickCyclicLabel(state, view, i); };
        ControlEvents &ev = events(boxes[i]);
        ev.keepTextOnRefusal = true; // the handler puts back the stored value, or keeps r as typed
        ev.gotFocus = [&state, &view, i] { cyclicGotFocus(state, view, i); };
        ev.keyDown = [&state, &view, i](int &keyCode, int) { cyclicKeyDown(state, view, i, keyCode); };
        ev.lostFocus = [&state, &view, picture, i] {
            return cyclicLostFocus(state, view, picture->surface(), i) == CyclicLeave::Accepted;
        };
    }
}

} // namespace

void buildMaterialPanes(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    new FormView(form);
    buildFatiguePane(form);
    buildCyclicPane(form, state);
}

ControlView &formView(mainwindow::gui::MainWindowContext &form)
{
    auto *view =
        dynamic_cast<FormView *>(form.window().findChild<QObject *>("materialPaneView", Qt::FindDirectChildrenOnly));
    if (!view)
        view = new FormView(form);
    return *view;
}

bool cyclicPaneShown(mainwindow::gui::MainWindowContext &form)
{
    ControlView &view = formView(form);
    return !view.visible("frm_dN") && view.visible("frm_Cyc");
}

void fitTags(mainwindow::gui::MainWindowContext &form, const char *name, int first, int last)
{
    // A distribution tag is as large as its caption in its (scaled) font.
    for (int i = first; i <= last; ++i)
        if (auto *tag = qobject_cast<QLabel *>(form.control(name, i))) {
            autoSize(tag);
            const float line = static_cast<float>(tag->fontMetrics().height()) * designTwipsPerPixel;
            if (twHeight(tag) < line)
                setTwHeight(tag, line);
        }
}

void drawFatiguePane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    drawDaDnDiagram(state, qobject_cast<PictureBox *>(form.control("Pic_dN"))->surface(), formView(form));
    fitTags(form, "dN_distr", 0, 3);
}

void drawCyclicPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    drawCyclicCurve(state, qobject_cast<PictureBox *>(form.control("Pic_Cyc"))->surface(), formView(form));
    fitTags(form, "dN_distr", 4, 4);
}

void drawMaterialPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
{
    if (cyclicPaneShown(form))
        drawCyclicPane(form, state);
    else
        drawFatiguePane(form, state);
}

void drawMaterialPane(mainwindow::gui::MainWindowContext &form, model::ProgramState &state,
                      platform::DrawSurface &paper)
{
    ControlView &view = formView(form);
    if (cyclicPaneShown(form))
        drawCyclicCurve(state, paper, view);
    else
        drawDaDnDiagram(state, paper, view);
}

} // namespace zemlo::material::gui
