#include "cracktables/gui/table_editor_window.h"

#include "platform/control_view.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "ui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

namespace zemlo::cracktables::gui {

using namespace platform::gui;

namespace {

// form_show's controls by name: widgets by object name (arrays as
// "name(i)"), menu items by action name, the tabs of TabStrip1 by number.
class FormShowControls : public platform::ControlView {
public:
    explicit FormShowControls(ui::FormShow &show) : show_(show) {}

    float formScaleWidth() override { return twWidth(show_.client()); }
    float formScaleHeight() override { return twHeight(show_.client()); }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        if (QWidget *w = find(name, -1)) {
            setTwGeometry(w, left, top, width, height);
            if (auto *box = qobject_cast<PictureBox *>(w))
                box->imageSurface();
        }
    }
    std::string text(const std::string &name, int index) override
    {
        if (name == "TabStrip1")
            return show_.TabStrip1->tabText(index - 1).toStdString();
        if (QAction *a = action(name))
            return a->text().toStdString();
        QWidget *w = find(name, index);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return g->title().toStdString();
        return w ? controlText(w).toStdString() : std::string();
    }
    void setText(const std::string &name, int index, const std::string &text) override
    {
        const QString t = QString::fromStdString(text);
        if (name == "TabStrip1") {
            show_.TabStrip1->setTabText(index - 1, t);
            return;
        }
        if (QAction *a = action(name)) {
            a->setText(t);
            return;
        }
        if (QWidget *w = find(name, index)) {
            if (auto *g = qobject_cast<QGroupBox *>(w))
                g->setTitle(t);
            else
                ui::setCaption(w, t);
        }
    }
    float left(const std::string &name, int index) override { return get(name, index, twLeft); }
    float top(const std::string &name, int index) override { return get(name, index, twTop); }
    float width(const std::string &name, int index) override { return get(name, index, twWidth); }
    void setLeft(const std::string &name, int index, float v) override
    {
        if (QWidget *w = find(name, index))
            setTwLeft(w, v);
    }
    void setTop(const std::string &name, int index, float v) override
    {
        if (QWidget *w = find(name, index))
            setTwTop(w, v);
    }
    void setWidth(const std::string &name, int index, float v) override
    {
        if (QWidget *w = find(name, index))
            setTwWidth(w, v);
    }
    bool visible(const std::string &name, int index) override
    {
        if (QAction *a = action(name))
            return a->isVisible();
        QWidget *w = find(name, index);
        return w && !w->isHidden();
    }
    void setVisible(const std::string &name, int index, bool v) override
    {
        if (QAction *a = action(name))
            a->setVisible(v);
        else if (QWidget *w = find(name, index))
            w->setVisible(v);
    }
    bool enabled(const std::string &name, int index) override
    {
        if (QAction *a = action(name))
            return a->isEnabled();
        QWidget *w = find(name, index);
        return w && w->isEnabled();
    }
    void setEnabled(const std::string &name, int index, bool v) override
    {
        if (QAction *a = action(name))
            a->setEnabled(v);
        else if (QWidget *w = find(name, index))
            w->setEnabled(v);
    }
    bool locked(const std::string &name, int index) override
    {
        auto *e = qobject_cast<QLineEdit *>(find(name, index));
        return e && e->isReadOnly();
    }
    void setBackColour(const std::string &name, int index, int colour) override
    {
        if (QWidget *w = find(name, index))
            ui::setBackColour(w, colour);
    }
    void setForeColour(const std::string &name, int index, int colour) override
    {
        if (QWidget *w = find(name, index))
            ui::setForeColour(w, colour);
    }
    void setToolTip(const std::string &name, int index, const std::string &text) override
    {
        if (QWidget *w = find(name, index))
            w->setToolTip(QString::fromStdString(text));
    }
    void setPointer(const std::string &name, int index, platform::Pointer pointer) override
    {
        if (QWidget *w = find(name, index)) {
            if (pointer == platform::Pointer::Default)
                w->unsetCursor();
            else
                w->setCursor(pointer == platform::Pointer::Crosshair ? Qt::CrossCursor : Qt::UpArrowCursor);
        }
    }
    void setFocus(const std::string &name, int index) override
    {
        if (QWidget *w = find(name, index))
            w->setFocus();
    }

private:
    QWidget *find(const std::string &name, int index) const
    {
        return control(&show_, QString::fromStdString(name), index);
    }
    QAction *action(const std::string &name) const
    {
        if (name.rfind("mnu_", 0) != 0 && name != "sepbar1")
            return nullptr;
        return show_.action(QString::fromStdString(name));
    }
    float get(const std::string &name, int index, float (*read)(const QWidget *)) const
    {
        QWidget *w = find(name, index);
        return w ? read(w) : 0.0f;
    }
    ui::FormShow &show_;
};

class FormShowTableView : public TableEditorView {
public:
    explicit FormShowTableView(ui::Forms &forms) : forms_(forms), controls_(forms.show()) {}

    platform::ControlView &controls() override { return controls_; }
    platform::DrawSurface &diagram() override { return forms_.show().pic_diag->surface(); }
    platform::DrawSurface &headingStrip() override { return forms_.show().pic_CLO->surface(); }
    void matchMainWindow() override
    {
        ui::FormShow &show = forms_.show();
        ui::setBackColour(show.client(), 808080); // decimal, as the editor has always had it
        show.setGeometry(forms_.main().geometry());
    }
    void showWindow() override
    {
        ui::FormShow &show = forms_.show();
        show.show();
        show.raise();
        show.activateWindow();
    }
    bool mainChosen(const std::string &option) override { return forms_.main().windowModel.checked(option); }
    void enableMainSave() override { forms_.main().windowModel.setEnabled("chk_save", true); }
    void showSelected(const std::string &name, int index) override
    {
        ui::FormShow &show = forms_.show();
        auto &pair = name == "chk_Coor" ? show.chk_Coor : show.chk_Strs;
        for (int i = 0; i < 2; ++i) {
            const QSignalBlocker block(pair[static_cast<std::size_t>(i)]);
            pair[static_cast<std::size_t>(i)]->setChecked(i == index);
        }
    }

private:
    ui::Forms &forms_;
    FormShowControls controls_;
};

void repaint(ui::FormShow &show)
{
    show.pic_diag->update();
    show.pic_CLO->update();
}

} // namespace

std::unique_ptr<TableEditorView> makeTableEditorView(ui::Forms &forms)
{
    return std::make_unique<FormShowTableView>(forms);
}

void bindTableEditor(ui::Forms &forms)
{
    ui::FormShow &show = forms.show();
    if (show.property("tableEditorBound").toBool())
        return;
    show.setProperty("tableEditorBound", true);
    model::ProgramState &s = forms.state;
    QObject::connect(show.TabStrip1, &QTabBar::tabBarClicked, &show, [&forms, &s](int index) {
        s.tableEditor.tab = static_cast<model::int16>(index + 1);
        auto view = makeTableEditorView(forms);
        ShowTableEditorPage(s, *view, s.tableEditor.tab);
        repaint(forms.show());
    });
    for (int m = 0; m < 2; ++m) {
        QObject::connect(show.chk_Coor[static_cast<std::size_t>(m)], &QAbstractButton::clicked, &show,
                         [&forms, &s, m] {
                             auto view = makeTableEditorView(forms);
                             SelectCoordinateMode(s, *view, static_cast<model::int16>(m));
                             repaint(forms.show());
                         });
        QObject::connect(show.chk_Strs[static_cast<std::size_t>(m)], &QAbstractButton::clicked, &show,
                         [&forms, &s, m] {
                             auto view = makeTableEditorView(forms);
                             SelectValueMode(s, *view, static_cast<model::int16>(m));
                             repaint(forms.show());
                         });
    }
}

void drawTableEditor(ui::Forms &forms)
{
    bindTableEditor(forms);
    ui::FormShow &show = forms.show();
    auto view = makeTableEditorView(forms);
    if (show.TabStrip1->currentIndex() != forms.state.tableEditor.tab - 1) {
        const QSignalBlocker block(show.TabStrip1);
        show.TabStrip1->setCurrentIndex(forms.state.tableEditor.tab - 1);
    }
    DrawDistributionTable(forms.state, show.pic_diag->surface(), *view);
    repaint(show);
}

void drawTableEditorPage(ui::Forms &forms, platform::DrawSurface &page)
{
    auto view = makeTableEditorView(forms);
    DrawDistributionTable(forms.state, page, *view);
    repaint(forms.show());
}

} // namespace zemlo::cracktables::gui
