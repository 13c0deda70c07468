/*
 * Builds the widgets of the database frame and ties them to the browser and its grid model. User
 * events go from the widgets through the handlers set in bind() to the browser and the cell
 * routines; typed texts and enabled states are copied into the main-window model. Colours and
 * places come back through the grid's callbacks, and measure() supplies the scaled sizes for
 * placing. wire() connects the browser with the other panes, the second window and the database
 * file. Controls are found by name, so build() must run before the rest.
 */
#include "materialdb/gui/material_db_frame.h"

#include "commands/gui/data_services_frame.h"
#include "mainwindow/gui/main_window_context.h"
#include "material/databasefile.h"
#include "material/gui/fatigue_pane.h"
#include "materialdb/batch_checks.h"
#include "materialdb/grid_cells.h"
#include "materialdb/segment_cells.h"
#include "platform/gui/build.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/program_windows.h"
#include "platform/gui/whole_text_tip.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <cmath>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <vector>

namespace zemlo::materialdb::gui {

using platform::gui::find;

using platform::gui::arrayName;
using platform::gui::events;
using platform::gui::PictureBox;

namespace {

const platform::gui::Font kSans{"MS Sans Serif", 8.25f};
const platform::gui::Font kBold{"MS Sans Serif", 8.25f, true};

QString q(const std::string &s) { return QString::fromStdString(s); }

QLabel *label(QWidget *parent, const QString &name, float l, float t, float w, float h, const QString &text,
              platform::gui::Font font = kSans)
{
    auto *e = platform::gui::add<QLabel>(parent, name, l, t, w, h, font);
    // The text stands at the top of the label, as the frame's design places
    // it: a row caption's text level with its cells' and the tags and unit
    // labels beside it level with the caption's.
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    e->setText(text);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, float left, const char *caption)
{
    // The frame's buttons stand in one row and share top and size; only the left edge differs.
    auto *b = platform::gui::add<QPushButton>(parent, name, left, 4680, 1095, 375, kSans);
    b->setText(caption);
    return b;
}

float lineY1(QWidget *line)
{
    // Prefers the end point kept with the rule, in twips, to the top of its widget, which is a
    // thin box around the line. A null line gives 0.
    const QVariant v = line ? line->property("twY1") : QVariant();
    return v.isValid() ? v.toFloat() : (line ? platform::gui::twTop(line) : 0.0f);
}

// The system's button face as a colour value (red + 256 green + 65536 blue).
int buttonFace()
{
    const QColor c = QApplication::palette().color(QPalette::Button);
    // Qt's colour is packed in the grid's order, with red lowest: 240, 240, 240 gives 15790320.
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

} // namespace

MaterialDbFrame::MaterialDbFrame(mainwindow::gui::MainWindowContext &form, model::ProgramState &state)
    : QObject(&form.window()), form_(form), s_(state), browser_(form.windowModel)
{
    browser_.seams().checks = batchChecks(browser_);
    // The order matters: the callbacks below look up controls that build() creates, and
    // resetFrame() follows them so that the colours and places it sets reach the widgets. The
    // window is the QObject parent and so deletes this frame.
    build();
    MaterialDbGrid &g = browser_.grid();
    g.colourChanged = [this](int row, int column) { applyColour(row, column); };
    g.placeChanged = [this](const std::string &name) { applyPlace(name); };
    g.measure = [this](FrameMetrics &m) { measure(m); };
    browser_.resetFrame();
    bind();
    wire();
    setTabOrder();
}

void MaterialDbFrame::setTabOrder()
{
    // The batch and description boxes, then down each column of the grid as
    // the Down key goes (a disabled cell is passed over), column after
    // column, then the buttons.
    std::vector<QWidget *> order{form_.control("txt_Fatigue_Db"), form_.control("Txt1_Fatigue_DB")};
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
            order.push_back(form_.control(q(cellName(r, c))));
    for (const char *name : {"cmd_Fatigue_Db_Prev", "cmd_fatigue_Db_Next", "cmd_Fatigue_Db_More", "cmd_Fatigue_Db_Del",
                             "cmd_fatigue_Db_OK", "cmd_Fatigue_Db_Cancel"})
        order.push_back(form_.control(name));
    // Qt chains tab stops in pairs. A pair with an absent control is skipped, which leaves a gap
    // in the chain but does no harm to the other pairs.
    for (std::size_t i = 1; i < order.size(); ++i)
        if (order[i - 1] && order[i])
            QWidget::setTabOrder(order[i - 1], order[i]);
}

void MaterialDbFrame::wire()
{
    BrowserSeams &seams = browser_.seams();
    mainwindow::ProblemSeams &ps = form_.seams;
    // The seams are captured by reference and looked up at each call, so a handler that is set
    // after wire() has run is still found.
    seams.drawDaDnDiagram = [&ps](model::ProgramState &st) { mainwindow::ProblemSeams::call(ps.drawDaDnDiagram, st); };
    seams.refreshMiscellanea = [this](model::ProgramState &) { form_.refreshMiscellanea(); };
    seams.dataServicesCancel = [this](model::ProgramState &) { form_.dataServicesController().clickCancel(); };
    commands::DataServicesSeams &ds = form_.dataServicesController().seams();
    // This callback brings no program state, so the frame's own s_ is used.
    material::gui::lawChoiceSeams(form_).showMaterialSetColumn = [this](model::int16 &set) {
        browser_.ShowMaterialSetColumn(s_, set);
    };
    ds.showMaterialBatch = [this](model::ProgramState &st, model::int16 batch) {
        browser_.ShowMaterialBatch(st, batch);
    };
    ds.deleteMaterialBatch = [this](model::ProgramState &st, model::int16 batch) {
        // Looked up when called; with no deleteBatch set, the request does nothing.
        if (browser_.seams().checks.deleteBatch)
            browser_.seams().checks.deleteBatch(st, batch);
    };
    // The distribution tags of the current material (0 to 4) and of the
    // database set (5 to 9) open the random-variable panel of form_show.
    panel_.setButtons = [this](const std::string &cancel, bool okEnabled) {
        QMainWindow &second = form_.windows().showWindow();
        if (auto *button = find<QPushButton>(second, "cmd_cancel"))
            button->setText(q(cancel));
        if (auto *button = find<QPushButton>(second, "cmd_ok"))
            button->setEnabled(okEnabled);
    };
    panel_.show = [this](model::ProgramState &, const std::string &category, model::int16 label,
                         std::function<void(bool)> closed) {
        // Stored before the panel is shown, because a modal panel closes before showDistrDialog
        // returns and distributionPanelClosed() must find the callback by then.
        panelClosed_ = std::move(closed);
        if (form_.runSeams().showDistrDialog)
            form_.runSeams().showDistrDialog(category, label);
    };
    // Labels 5 to 9 exist only after build() has moved or added them. A label without a control is
    // passed over.
    for (int i = 0; i <= 9; ++i)
        if (QWidget *tag = form_.control("dN_distr", i))
            events(tag).click = [this, i] { ClickDistributionTag(browser_, s_, i, panel_); };
    // The wait pointer over the window while the file is read.
    ds.readMaterialDatabase = [this](model::ProgramState &st) { return readDatabase(st); };
    ds.writeMaterialDatabase = [this](model::ProgramState &st) {
        // The writer calls back with true and later false around its use of the file, and the
        // pointer follows that flag.
        material::WriteMaterialDatabase(st, [this](bool open) { waitPointer(open); });
    };
}

void MaterialDbFrame::waitPointer(bool on)
{
    form_.windowModel.setWindowPointer(on ? mainwindow::MousePointer::Hourglass : mainwindow::MousePointer::Default);
}

material::ReadOutcome MaterialDbFrame::readDatabase(model::ProgramState &st)
{
    waitPointer(true);
    // The outcome is held until the pointer is back to normal, so that whatever the caller does
    // with it happens under the ordinary pointer.
    const material::ReadOutcome outcome = material::ReadMaterialDatabase(st);
    waitPointer(false);
    return outcome;
}

void MaterialDbFrame::distributionPanelClosed(bool ok)
{
    // Once only: a later button of the panel belongs to another opening.
    auto closed = std::move(panelClosed_);
    // A moved-from std::function has no defined content, so it is cleared explicitly. Clearing
    // before the call also lets the callback open the panel again without losing the newly stored
    // one.
    panelClosed_ = nullptr;
    if (closed)
        closed(ok);
}

void MaterialDbFrame::fillJobOpenView(commands::JobOpenView &view)
{
    // The view's callbacks hold this frame, so they may be called only while it exists.
    view.showMaterialBatch = [this](model::ProgramState &st, std::int16_t batch) {
        model::int16 b = batch;
        browser_.ShowMaterialBatch(st, b);
    };
    view.selectMaterial = [this](model::ProgramState &st) { browser_.selectForJobOpen(st); };
    view.readMaterialDatabase = [this](model::ProgramState &st) { return readDatabase(st); };
}

void MaterialDbFrame::build()
{
    QWidget *f = form_.control("frm_Fatigue_Dbase");
    const char *headerCaptions[4] = {"Batch No.", "1", "of", "1"};
    // The order on screen is not the index order: from left to right stand Label20(0), (3), (2)
    // and (1), so (3) is the batch number and (1) the count.
    const float headerLefts[4] = {150, 2040, 1560, 1110};
    const float headerWidths[4] = {900, 435, 300, 435};
    for (int i = 0; i < 4; ++i) {
        QLabel *header = label(f, arrayName("Label20", i), headerLefts[i], 840, headerWidths[i], 255,
                               headerCaptions[i], i == 1 || i == 3 ? kBold : kSans);
        // The batch number and count stand in the middle of their labels,
        // the number where the batch-number box covers it.
        if (i == 1 || i == 3)
            header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The batch-number box lies over the batch number, ending where that
    // label ends (short of "of").
    auto *jump = platform::gui::add<QLineEdit>(f, "txt_Fatigue_Db", 1200, 840, 345, 285, kSans);
    jump->hide();
    // The batch's name breaks over a second line, down to the rule above
    // the grid, where it is longer than the label's width.
    label(f, "Label21", 6600, 840, 2775, 390, "Name:  ")->setWordWrap(true);
    auto *description = platform::gui::add<QLineEdit>(f, "Txt1_Fatigue_DB", 6600, 840, 2775, 285, kSans);
    description->hide();

    // The grid rules: a line is a thin control spanning its end points, which
    // it keeps (twips) for the layout's scaling.
    for (int k = 0; k <= 8; ++k)
        platform::gui::addRule(f, arrayName("Line3", k), 120, 1320 + 360.0f * k, 9360, 1320 + 360.0f * k);
    platform::gui::addRule(f, "Line6", 120, 1260, 9360, 1260);
    platform::gui::addRule(f, "Line7", 120, 4260, 9360, 4260);
    platform::gui::addRule(f, arrayName("Line5", 0), 120, 1320, 120, 4200);

    for (int r = 0; r < kGridRows; ++r) {
        label(f, arrayName("Label22", r), 240, FrameMetrics{}.rowCaptionTop[r], 2595, 255, "");
        for (int c = 0; c < kGridColumns; ++c)
            platform::gui::add<QLineEdit>(f, q(cellName(r, c)), 2880 + 1080.0f * c, 1320 + 360.0f * r, 1095, 375,
                                          kSans);
    }
    // All three start on one spot; applyPlace() moves a control when the grid gives it a place.
    for (int i = 0; i < 3; ++i)
        label(f, arrayName("Label28", i), 2185, 1750, 672, 255, "[MPaVm]");
    // The distribution tags of the database set: 5 to 8 come from the
    // material pane's array, 9 is added here.
    for (int i = 5; i <= 9; ++i) {
        QWidget *tag = form_.control("dN_distr", i);
        if (tag) {
            // Qt hides a widget and moves it to the corner of its new parent here, so the geometry
            // must be set afterwards.
            tag->setParent(f);
            platform::gui::setTwGeometry(tag, 1865, 1750, 240, 240);
        } else {
            tag = label(f, arrayName("dN_distr", i), 1865, 1750, 240, 240, "{-}");
        }
        tag->hide();
    }
    // The second label starts where the first ends, at 2880 + 165 = 3045.
    label(f, arrayName("DB_CGlaw", 0), 2880, 4200, 165, 195, "1");
    label(f, arrayName("DB_CGlaw", 1), 3045, 4200, 435, 195, "of 4");
    for (int c = 0; c < kGridColumns; ++c) {
        auto *pic = platform::gui::add<PictureBox>(f, arrayName("refer_pic", c), 2880 + 1080.0f * c, 1560, 135, 135);
        pic->setBackColour(0x00C0C0);
        pic->setToolTip("Description & Reference");
        pic->hide();
    }
    auto *reference = platform::gui::add<QTextEdit>(f, "refer_txt", 2050, 300, 5400, 960, kSans);
    reference->setAcceptRichText(false);
    reference->setToolTip("References");
    reference->hide();

    button(f, "cmd_Fatigue_Db_Prev", 1800, "&Previous");
    button(f, "cmd_fatigue_Db_Next", 3000, "&Next");
    button(f, "cmd_Fatigue_Db_More", 4320, "C&yclic");
    // Delete and Select share the place at 5520, so when both are visible the one created later
    // covers the other.
    button(f, "cmd_Fatigue_Db_Del", 5520, "&Delete");
    button(f, "cmd_fatigue_Db_OK", 5520, "&Select");
    button(f, "cmd_Fatigue_Db_Cancel", 6720, "&Close");

    // A set or batch name longer than its cell shows whole as the tip of
    // its cell, in Browse mode as in Edit mode.
    platform::gui::showWholeTextWhenCut(form_.control("Label21"));
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            platform::gui::showWholeTextWhenCut(form_.control(q(cellName(r, c))));

    // The small controls lie over the cells and rules.
    for (int c = 0; c < kGridColumns; ++c)
        form_.control("refer_pic", c)->raise();
    reference->raise();
    jump->raise();
    description->raise();
}

void MaterialDbFrame::bind()
{
    // The handlers hold references to the browser and the program state, so both must outlive the
    // controls' events. Loop indices are captured by value, since each handler needs its own.
    MaterialDbBrowser &b = browser_;
    model::ProgramState &s = s_;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            events(form_.control(q(cellName(r, c)))).click = [&b, &s, r, c] { ClickCell(b, s, r, c); };
    for (int i = 0; i < 2; ++i)
        events(form_.control("DB_CGlaw", i)).mouseDown = [&b, &s, i](int button, int, double, double) {
            b.segmentMouseDown(s, i, button);
        };
    auto click = [this](const char *name, std::function<void()> f) { events(form_.control(name)).click = std::move(f); };
    click("cmd_Fatigue_Db_More", [&b, &s] { b.switchView(s); });
    click("cmd_Fatigue_Db_Prev", [&b, &s] { b.previous(s); });
    click("cmd_fatigue_Db_Next", [&b, &s] { b.next(s); });
    click("cmd_Fatigue_Db_Del", [&b, &s] { b.deleteCommand(s); });
    click("cmd_fatigue_Db_OK", [&b, &s] { b.select(s); });
    click("cmd_Fatigue_Db_Cancel", [&b, &s] { b.close(s); });
    click("Label21", [&b, &s] { b.clickDescriptionLabel(s); });
    for (int i = 0; i < 4; ++i)
        events(form_.control("Label20", i)).click = [&b, &s, i] { b.clickBatchLabel(s, i); };
    auto *reference = qobject_cast<QTextEdit *>(form_.control("refer_txt"));
    for (int c = 0; c < kGridColumns; ++c)
        events(form_.control("refer_pic", c)).click = [&b, &s, c, reference] {
            // The value -1 marks that no caret is asked for; the caret moves only if
            // clickReferencePicture() sets a position.
            b.referenceCaret = -1;
            b.clickReferencePicture(s, c);
            if (b.referenceCaret >= 0) {
                QTextCursor cursor = reference->textCursor();
                // Limited to the text's length, since a text cursor does not accept a position
                // past the end.
                cursor.setPosition(std::min<int>(b.referenceCaret, reference->toPlainText().size()));
                reference->setTextCursor(cursor);
            }
        };
    // What the user types is the model's text of the box.
    mainwindow::MainWindowModel &model = form_.windowModel;
    auto keepTyped = [&model](const std::string &name, const QString &text) {
        // The whole state is fetched and only the caption replaced, so that adopt() does not
        // disturb the control's other states, such as enabled or visible.
        mainwindow::ControlState st = model.control(name);
        st.caption = text.toStdString();
        model.adopt(name, st);
    };
    std::vector<std::string> boxes = {"txt_Fatigue_Db", "Txt1_Fatigue_DB"};
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            boxes.push_back(cellName(r, c));
    for (const std::string &name : boxes)
        if (auto *e = qobject_cast<QLineEdit *>(form_.control(q(name)))) {
            // Typed by the user or written by another routine through the
            // controls: the model holds it.
            connect(e, &QLineEdit::textChanged, this, [keepTyped, name](const QString &t) { keepTyped(name, t); });
            // Sends the box's events through eventFilter(), which needs them to notice a change of
            // the enabled state.
            e->installEventFilter(this);
            // A text written by the frame shows from its start.
            connect(e, &QLineEdit::textChanged, this, [e] {
                // While the box has the focus the caret belongs to the user; moving it would make
                // typing run backwards.
                if (!e->hasFocus())
                    e->setCursorPosition(0);
            });
        }
    connect(reference, &QTextEdit::textChanged, this,
            [keepTyped, reference] { keepTyped("refer_txt", reference->toPlainText()); });
    events(reference).lostFocus = [&b, &s] {
        b.leaveReferenceBox(s);
        // True lets the focus go. Handlers that can refuse an entry return the result of their
        // cell routine instead.
        return true;
    };
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            events(form_.control(q(cellName(r, c)))).keyDown = [&b, &s, r, c](int &key, int) {
                KeyDownCell(b, s, r, c, key);
            };
    for (int c = 0; c < kGridColumns; ++c)
        events(form_.control(q(cellName(7, c)))).mouseDown = [this, c](int button, int, double, double) {
            // The menu is fetched at each press, and the result is not needed, since the routine
            // has already opened the menu or declined.
            LawCellMouseDown(browser_, s_, c, button, material::gui::lawMenu(form_));
        };
    events(form_.control("Txt1_Fatigue_DB")).keyDown = [&b](int &key, int) { KeyDownDescriptionBox(b, key); };
    for (int c = 0; c < kGridColumns; ++c) {
        events(form_.control(q(cellName(0, c)))).lostFocus = [&b, &s, c] {
            LeaveNameCell(b, s, c);
            return true;
        };
        // Kc and R belong to the whole set and have their own routine; the rows in the next loop
        // are left through LeaveSegmentCell().
        for (int row : {1, 3}) {
            platform::gui::ControlEvents &ev = events(form_.control(q(cellName(row, c))));
            ev.keepTextOnRefusal = true; // the handler puts the previous text back
            ev.lostFocus = [&b, &s, row, c] { return LeaveSetValueCell(b, s, row, c); };
        }
        for (int row : {kThresholdRow, kConstantRow, kExponentRow, kGammaRow}) {
            platform::gui::ControlEvents &ev = events(form_.control(q(cellName(row, c))));
            ev.keepTextOnRefusal = true;
            ev.lostFocus = [&b, &s, row, c] { return LeaveSegmentCell(b, s, row, c); };
        }
    }
    events(form_.control("txt_Fatigue_Db")).lostFocus = [&b, &s] {
        LeaveBatchJumpBox(b, s);
        return true;
    };
    events(form_.control("Txt1_Fatigue_DB")).lostFocus = [&b, &s] {
        b.leaveDescriptionBox(s);
        return true;
    };
}

bool MaterialDbFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A cell enabled or disabled through the controls: the model holds it.
    if (event->type() == QEvent::EnabledChange)
        if (auto *w = qobject_cast<QWidget *>(watched)) {
            const std::string name = w->objectName().toStdString();
            mainwindow::ControlState st = form_.windowModel.control(name);
            st.enabled = w->isEnabled();
            form_.windowModel.adopt(name, st);
        }
    // The event is only observed: the base class's answer is returned, so the box still handles
    // the change itself.
    return QObject::eventFilter(watched, event);
}

void MaterialDbFrame::applyColour(int row, int column)
{
    QWidget *cell = form_.control(q(cellName(row, column)));
    const int colour = browser_.grid().cellColour(row, column);
    // kButtonFace is a system colour number and not a mix of red, green and blue, so the palette's
    // present colour takes its place.
    if (cell)
        platform::gui::setBackColour(cell, colour == kButtonFace ? buttonFace() : colour);
}

void MaterialDbFrame::applyPlace(const std::string &name)
{
    QWidget *w = form_.control(q(name));
    if (!w)
        return;
    const MaterialDbGrid::Place p = browser_.grid().place(name);
    float left = p.left;
    // True only for names that begin with dN_distr, since the search may match at position 0
    // alone.
    if (name.rfind("dN_distr", 0) == 0) {
        // A tag ends where its design width ends, however long its caption.
        if (auto *l = qobject_cast<QLabel *>(w))
            platform::gui::autoSize(l);
        // Keeps the right edge fixed: with a place of 1865 and a width of 240, a caption 300 wide
        // starts at 1805 and still ends at 2105. The width must be read after autoSize().
        left += browser_.grid().metrics.tagWidth - platform::gui::twWidth(w);
    }
    platform::gui::setTwLeft(w, left);
    platform::gui::setTwTop(w, p.top);
    // Placed controls may lie over the cells, so they are brought to the front.
    w->raise();
}

// Looks up the button face again for each cell that uses it, so a changed palette takes effect.
void MaterialDbFrame::applyAll()
{
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            applyColour(r, c);
}

void MaterialDbFrame::measure(FrameMetrics &m)
{
    using namespace platform::gui;
    QWidget *f = form_.control("frm_Fatigue_Dbase");
    // The design width is 9500 twips, so a frame 19000 wide gives a scale of 2.
    const float scaleX = twWidth(f) / 9500.0f;
    m.frameWidth = twWidth(f);
    for (int r = 0; r < kGridRows; ++r) {
        QWidget *caption = form_.control("Label22", r);
        m.rowCaptionTop[r] = twTop(caption);
        QWidget *cell = form_.control(q(cellName(r, 0)));
        m.cellTop[r] = twTop(cell);
        // Overwritten in each pass, so the last row's height stands; build() gives all rows the
        // same one.
        m.cellHeight = twHeight(cell);
    }
    m.rowCaptionLeft = twLeft(form_.control("Label22", 0));
    m.rowCaptionWidth = twWidth(form_.control("Label22", 0));
    // Row 0 stands for the whole column, as the cells of a column share their left edge.
    for (int c = 0; c < kGridColumns; ++c)
        m.cellLeft[c] = twLeft(form_.control(q(cellName(0, c))));
    m.cellWidth = twWidth(form_.control(q(cellName(0, 0))));
    // The rules are read through lineY1(), because the top of a rule's widget need not be the
    // line's own position.
    m.gridBottomRule = lineY1(form_.control("Line3", 8));
    m.gridTopRule = lineY1(form_.control("Line6"));
    m.unitLabelWidth = twWidth(form_.control("Label28", 0));
    // Calculated, not measured: applyPlace() fits a tag to its caption, so its present width would
    // not be the design width that the right edge is reckoned from.
    m.tagWidth = 240 * scaleX;
    m.segmentLabelWidth = twWidth(form_.control("DB_CGlaw", 0));
    m.referencePictureHeight = twHeight(form_.control("refer_pic", 0));
    m.referenceBoxWidth = twWidth(form_.control("refer_txt"));
    m.referenceBoxHeight = twHeight(form_.control("refer_txt"));
}

} // namespace zemlo::materialdb::gui
