#include "results/gui/an_list_view.h"
#include "results/gui/page_controls.h"

#include "platform/gui/controls.h"
#include "platform/gui/modal.h"
#include "platform/gui/painter_surface.h"
#include "platform/numtext.h"
#include "results/an_list.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zemlo::results::gui {

using namespace platform::gui;

namespace {

class FormShowListView : public AnListView {
public:
    FormShowListView(ui::Forms &forms, platform::DrawSurface *printer) : forms_(forms), printer_(printer) {}

    void setBusy(bool busy) override
    {
        if (busy)
            forms_.show().setCursor(Qt::WaitCursor);
        else
            forms_.show().unsetCursor();
    }
    void hideShowWindow() override
    {
        forms_.show().showNormal();
        forms_.show().hide();
        forms_.main().show();
    }
    void setListColour(int colour) override
    {
        platform::gui::setBackColour(forms_.show().Label1, colour);
        platform::gui::setBackColour(forms_.show().List1, colour);
    }
    float mainWidth() override { return static_cast<float>(forms_.main().width()) * 15.0f; }
    float mainHeight() override { return static_cast<float>(forms_.main().height()) * 15.0f; }
    void place(const std::string &name, float left, float top, float width, float height) override
    {
        QWidget *w = find(name);
        if (!w)
            return;
        if (name == "form_show") {
            w->setGeometry(static_cast<int>(left / 15.0f), static_cast<int>(top / 15.0f),
                           static_cast<int>(width / 15.0f), static_cast<int>(height / 15.0f));
            return;
        }
        setTwGeometry(w, left, top, width >= 0 ? width : twWidth(w), height >= 0 ? height : twHeight(w));
    }
    float width(const std::string &name) override
    {
        QWidget *w = find(name);
        return w ? (name == "form_show" ? static_cast<float>(w->width()) * 15.0f : twWidth(w)) : 0.0f;
    }
    float height(const std::string &name) override
    {
        QWidget *w = find(name);
        return w ? (name == "form_show" ? static_cast<float>(w->height()) * 15.0f : twHeight(w)) : 0.0f;
    }
    void setVisible(const std::string &name, bool visible) override
    {
        if (QWidget *w = find(name))
            w->setVisible(visible);
    }
    void setCaption(const std::string &name, const std::string &caption) override
    {
        QWidget *w = find(name);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(QString::fromStdString(caption));
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(QString::fromStdString(caption));
    }
    void clearList() override
    {
        QListWidget *list = forms_.show().List1;
        QFont font("Arial");
        font.setPointSizeF(9);
        font.setBold(false);
        font.setItalic(false);
        list->setFont(font);
        list->clear();
    }
    void addListItem(const std::string &text) override { forms_.show().List1->addItem(QString::fromStdString(text)); }
    void showModal() override { showModalUntilHidden(&forms_.show()); }
    void enablePrintScreen(bool enabled) override
    {
        if (QAction *a = forms_.show().action("mnu_prt"))
            a->setEnabled(enabled);
    }
    platform::DrawSurface *printer() override { return printer_; }
    bool printerOk() override
    {
        auto *p = dynamic_cast<PrinterSurface *>(printer_);
        return !p || !p->failed();
    }

private:
    QWidget *find(const std::string &name) { return showControl(forms_.show(), name); }

    ui::Forms &forms_;
    platform::DrawSurface *printer_;
};

} // namespace

void listCrackGrowthResults(ui::Forms &forms, int mode, platform::DrawSurface *printer)
{
    FormShowListView view(forms, printer);
    ListCrackGrowthResults(forms.state, mode, view, platform::dateText());
}

} // namespace zemlo::results::gui
