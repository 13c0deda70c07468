// Grabs the geometry sketch of every component and crack case, in the main
// window's pane and in the geometry view, into PNG files (two sheets of all
// cases as well), and prints one page of each target to a PDF file: into
// ZEMLO_SCREENSHOT_DIR/geometry when it is set, else into a temporary folder.
#include "ui_fixture.h"

#include "geometry/gui/window_sketch_view.h"
#include "geometry/sketch_cases.h"
#include "geometry/sketch.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/build.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace zemlo;
using namespace zemlo::ui;
using zemlo::geometry::testing::SketchCase;
using zemlo::geometry::testing::sketchCases;
using zemlo::ui::testing::Program;

namespace {

QDir outputFolder(QTemporaryDir &temporary)
{
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) + "/geometry" : temporary.path());
    QDir().mkpath(dir.path());
    return dir;
}

// Images side by side in rows of `columns`.
QImage sheet(const std::vector<QImage> &images, int columns)
{
    int w = 0, h = 0;
    for (const QImage &i : images) {
        w = std::max(w, i.width());
        h = std::max(h, i.height());
    }
    const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
    QImage out(columns * w, rows * h, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    for (std::size_t k = 0; k < images.size(); ++k)
        painter.drawImage(static_cast<int>(k % columns) * w, static_cast<int>(k / columns) * h, images[k]);
    return out;
}

} // namespace

TEST(Screenshot, GeometrySketchesInThePaneAndTheGeometryView)
{
    Program p(1280, 1024);
    FormMain &w = p.forms->main();
    w.load();
    FormShow &second = p.forms->show();
    // The second window as the geometry view opens it: four fifths of the
    // main window, the table editor's label and list hidden, the picture in
    // the geometry colour.
    platform::gui::setTwGeometry(&second, 0, 0, 0.8f * platform::gui::twWidth(&w),
                                 0.8f * platform::gui::twHeight(&w));
    second.Label1->hide();
    second.List1->hide();
    setBackColour(second.pic_geom, p.state.colours.geometry);
    second.show();
    QWidget *pane = w.control("frm_Geom");
    pane->show();
    geometry::gui::WindowSketchView view(*p.forms);

    QTemporaryDir temporary;
    QDir dir = outputFolder(temporary);
    std::vector<QImage> panes, views;
    for (const SketchCase &c : sketchCases) {
        p.state.displayGeometry = c.geometry;
        p.state.geometry.tOverRiIndex = 1;
        p.state.uiState.drawTarget = model::DrawTarget::MainWindow;
        geometry::gui::drawGeometryPane(*p.forms, p.state);
        QImage paneImage = pane->grab().toImage();
        ASSERT_TRUE(paneImage.save(dir.filePath(QString("pane_%1.png").arg(c.name))));
        panes.push_back(paneImage);

        p.state.uiState.drawTarget = model::DrawTarget::GeometryView;
        geometry::DrawGeometry(second.pic_geom->surface(), p.state, view);
        second.pic_geom->update();
        QImage viewImage = second.frm_geom->grab().toImage();
        ASSERT_TRUE(viewImage.save(dir.filePath(QString("view_%1.png").arg(c.name))));
        views.push_back(viewImage.scaled(viewImage.width() * 2 / 3, viewImage.height() * 2 / 3,
                                         Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The pane is the window's lower left quarter.
        EXPECT_EQ(pane->geometry().left(), 0);
        EXPECT_NEAR(pane->geometry().bottom(), w.client()->height(), 2);
    }
    ASSERT_TRUE(sheet(panes, 4).save(dir.filePath("sheet_panes.png")));
    ASSERT_TRUE(sheet(views, 4).save(dir.filePath("sheet_views.png")));
    ASSERT_TRUE(w.grab().toImage().save(dir.filePath("form_main_with_pane.png")));
}

TEST(Screenshot, GeometrySketchPrintedToAPdfPage)
{
    Program p(1280, 1024);
    FormMain &w = p.forms->main();
    w.load();
    geometry::gui::WindowSketchView view(*p.forms);
    QTemporaryDir temporary;
    QDir dir = outputFolder(temporary);
    const QString path = dir.filePath("printed_geometry.pdf");

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    {
        platform::gui::PrinterSurface surface(printer);
        // The main window's page: the pane's caption comes from its last sketch.
        p.state.displayGeometry = {2, 1, 1, 1, 2, 1, 1, 1, 0};
        p.state.uiState.drawTarget = model::DrawTarget::MainWindow;
        geometry::gui::drawGeometryPane(*p.forms, p.state);
        geometry::DrawGeometry(surface, p.state, view);
        surface.newPage();
        p.state.displayGeometry = {2, 3, 1, 3, 1, 1, 0, 1, 1};
        p.state.uiState.drawTarget = model::DrawTarget::GeometryView;
        geometry::DrawGeometry(surface, p.state, view);
        surface.newPage();
        p.state.displayGeometry = {2, 4, 1, 1, 1, 1, 0, 2, 0};
        p.state.uiState.drawTarget = model::DrawTarget::MainWindow;
        geometry::DrawGeometry(surface, p.state, view);
        surface.endDoc();
    }
    EXPECT_GT(QFileInfo(path).size(), 1000);

    // The page image Printer2 sized to the main window holds the same page.
    platform::gui::ImageSurface page(w.width(), w.height());
    page.setRole(platform::SurfaceRole::PageImage);
    p.state.displayGeometry = {2, 1, 1, 1, 5, 2, 0, 1, 1};
    p.state.uiState.drawTarget = model::DrawTarget::MainWindow;
    geometry::gui::drawGeometryPane(*p.forms, p.state);
    geometry::DrawGeometry(page, p.state, view);
    ASSERT_TRUE(page.image().save(dir.filePath("printer2_main_window.png")));
}
