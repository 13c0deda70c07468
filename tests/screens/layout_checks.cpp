/*
 * Measures a laid-out Qt window and returns each fault found as a line of text, leaving it to the
 * calling test to fail. layoutFaults starts a recursion over the named visible widgets, which
 * tests each one for container, caption and twip place, and then tests the siblings against each
 * other in pairs. The design's exceptions come in as object names, so renaming a control also
 * changes which overlaps are allowed. saveScreenshot grabs real screen pixels, and columnFaults
 * compares such a picture with places computed from font metrics. columnFaults works in the
 * coordinates of the top-level window, so its picture has to be of that whole window.
 */
#include "support/test_user.h"
#include "screens/layout_checks.h"

#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/build.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

namespace zemlo::screens {

namespace {

std::string nameOf(const QWidget *w) { return w->objectName().toStdString(); }

bool checked(const QWidget *w)
{
    // The walk neither measures nor enters a widget refused here, so a container needs an object
    // name of its own before its children are looked at. Child windows are refused because their
    // geometry is not relative to the parent widget.
    const QString n = w->objectName();
    return !n.isEmpty() && !n.startsWith("qt_") && !w->isWindow();
}

// Widgets whose children are their own parts, not controls of the form.
bool composite(const QWidget *w)
{
    // The tests also reach derived classes: a QListWidget counts through QAbstractScrollArea. Such
    // a widget is still measured itself; the walk only stops before its children.
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QTabBar *>(w) || qobject_cast<const QMenuBar *>(w) ||
           qobject_cast<const QScrollBar *>(w);
}

QString shownCaption(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // The bound keeps an ampersand that ends the text. "&Open" comes out as "Open" and "R&&D"
        // as "R&D".
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i; // "&&" shows one ampersand, "&x" an underlined x
        }
        out += text[i];
    }
    return out;
}

// The width and height the caption needs beside what the control draws itself.
struct Need {
    // width and height are what the text takes; room and roomHeight are what the control offers
    // it.
    int width = 0, height = 0, room = 0, roomHeight = 0;
    // Stays false when there is no caption to judge, and the walk then ignores the four sizes.
    bool any = false;
};

Need captionNeed(const QWidget *w)
{
    // A widget type without a branch below returns this untouched, with any false, and so passes
    // the caption test.
    Need n;
    const QFontMetrics fm = w->fontMetrics();
    // The width is that of the widest line and the height is one font height per line, so
    // "ab\nabcd" needs the width of "abcd" and two heights. Text of blanks alone leaves any false.
    auto measure = [&](const QString &text) {
        for (const QString &line : text.split('\n'))
            n.width = std::max(n.width, fm.horizontalAdvance(line));
        n.height = fm.height() * static_cast<int>(text.count('\n') + 1);
        n.any = !text.trimmed().isEmpty();
    };
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        // A wrapped label has no single line width to compare, so it is left out of the caption
        // test.
        if (label->wordWrap() || label->text().isEmpty())
            return n;
        // Markup would be measured as if its tags were printed, so a label set to rich text is
        // measured as empty and passes.
        measure(label->textFormat() == Qt::RichText ? QString() : label->text());
        n.room = label->contentsRect().width();
        n.roomHeight = label->contentsRect().height();
    } else if (auto *check = qobject_cast<const QCheckBox *>(w)) {
        measure(shownCaption(check->text()));
        // The box and the gap beside it come from the style, so the room left for the text follows
        // whatever style the test runs under.
        n.room = w->width() - w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) -
                 w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        n.roomHeight = w->height();
    } else if (auto *radio = qobject_cast<const QRadioButton *>(w)) {
        measure(shownCaption(radio->text()));
        n.room = w->width() - w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
                 w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        n.roomHeight = w->height();
    } else if (auto *button = qobject_cast<const QPushButton *>(w)) {
        measure(shownCaption(button->text()));
        // Four pixels are held back for the button's edges. With the walk's one pixel of
        // tolerance, a button 100 wide passes captions up to 97 pixels.
        n.room = w->width() - 4;
        n.roomHeight = w->height();
    } else if (auto *tabs = qobject_cast<const QTabBar *>(w)) {
        // Every tab shows whole, side by side, each wide enough for its text.
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            // The tab widths add up to the need, so tabs running past the bar are caught. One tab
            // too narrow for its text lifts the sum to at least two over the bar's width: a bar of
            // 200 then needs 202, which is beyond the 201 the walk tolerates.
            n.width += r.width();
            if (fm.horizontalAdvance(shownCaption(tabs->tabText(i))) > r.width() - 4)
                n.width = std::max(n.width, w->width() + 2); // a tab narrower than its text
            n.height = std::max(n.height, fm.height());
            n.roomHeight = std::max(n.roomHeight, r.height());
        }
        n.any = tabs->count() > 0;
        n.room = w->width();
    } else if (auto *group = qobject_cast<const QGroupBox *>(w)) {
        measure(shownCaption(group->title()));
        n.room = w->width();
        n.roomHeight = w->height();
    }
    return n;
}

bool isLine(const QWidget *w) { return dynamic_cast<const platform::gui::LineControl *>(w) != nullptr; }
bool isPicture(const QWidget *w) { return dynamic_cast<const platform::gui::PictureBox *>(w) != nullptr; }

// Overlays every window has by design: lines cross what they mark; a box on
// a picture lies over the label whose number it shows; the title labels of
// the window background lie beneath the frames (the pixels are checked
// apart).
bool designedOverlay(const QWidget *parent, const QWidget *a, const QWidget *b)
{
    if (isLine(a) || isLine(b))
        return true;
    const bool onPicture = isPicture(parent);
    if (onPicture && ((qobject_cast<const QLineEdit *>(a) && qobject_cast<const QLabel *>(b)) ||
                      (qobject_cast<const QLineEdit *>(b) && qobject_cast<const QLabel *>(a))))
        return true;
    // Qt keeps a widget's children in stacking order, lowest first. A title label is therefore
    // excused only while it lies beneath the other control; one raised above a frame is still
    // reported.
    static const std::set<std::string> titles{"Label1", "Label2", "Label3", "Label4"};
    const QObjectList &stack = parent->children();
    for (auto [below, above] : {std::pair{a, b}, std::pair{b, a}})
        if (titles.count(nameOf(below)) && stack.indexOf(below) < stack.indexOf(above))
            return true;
    return false;
}

bool listed(const Overlays &pairs, const std::string &a, const std::string &b)
{
    // The walk meets a pair in child order, which need not be the order in which the design wrote
    // it, so both are looked up.
    return pairs.count({a, b}) || pairs.count({b, a});
}

// The right end of a left-aligned label's text, in its parent.
int textEnd(const QLabel *label)
{
    return label->x() + label->contentsRect().left() + label->fontMetrics().horizontalAdvance(label->text());
}

// A control over the blank end of a label: the label's text must end before
// the control begins.
bool coversBlankEnd(const DesignedLayout &design, const QWidget *a, const QWidget *b, std::string &fault)
{
    // Unlike the other lists, overBlankEnd has a direction, label first and control second. Both
    // directions are tried because the caller doesn't know which of the two is the label.
    for (auto [under, over] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!design.overBlankEnd.count({nameOf(under), nameOf(over)}))
            continue;
        const auto *label = qobject_cast<const QLabel *>(under);
        // Masking out AlignLeft leaves a non-zero value for right, centred or justified text,
        // whose end textEnd cannot give. An alignment without a horizontal flag passes as left.
        if (!label || (label->alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft))
            fault = nameOf(under) + " is not a left-aligned label";
        else if (textEnd(label) > over->x() + 1)
            fault = nameOf(under) + "'s text (to " + std::to_string(textEnd(label)) + ") runs under " + nameOf(over) +
                    " (from " + std::to_string(over->x()) + ")";
        // True means the pair is listed and has been judged, not that it is in order: the verdict
        // is in fault, which stays empty when the text ends in time.
        return true;
    }
    return false;
}

void walk(QWidget *parent, const QWidget *top, const DesignedLayout &design, std::vector<LayoutFault> &faults)
{
    // Collects the siblings that passed the filter, for the pair test after the loop.
    std::vector<QWidget *> shown;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !checked(w) || !w->isVisibleTo(top))
            continue;
        shown.push_back(w);
        const std::string name = nameOf(w);
        const QRect r = w->geometry();
        // Inside its container.
        if (parent != top && !qobject_cast<QMenuBar *>(w)) {
            // One pixel of tolerance on every side: a child at x = -1 passes and one at x = -2 is
            // reported.
            const QRect room = parent->rect().adjusted(-1, -1, 1, 1);
            if (!room.contains(r))
                faults.push_back({name + " passes the edge of " + nameOf(parent) + " (" +
                                  std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                                  std::to_string(r.width()) + "x" + std::to_string(r.height()) + " in " +
                                  std::to_string(parent->width()) + "x" + std::to_string(parent->height()) + ")"});
        }
        // The caption fits by its font's metrics.
        const Need need = captionNeed(w);
        // Text typed by the user may be cut at the side, but its height is still tested.
        const bool cutsWidth = design.userText.count(name) > 0;
        if (need.any && ((!cutsWidth && need.width > need.room + 1) || need.height > need.roomHeight + 2))
            faults.push_back({name + " clips its caption (needs " + std::to_string(need.width) + "x" +
                              std::to_string(need.height) + ", has " + std::to_string(need.room) + "x" +
                              std::to_string(need.roomHeight) + ")"});
        // Where its twips say (15 twips to the pixel; one pixel of rounding).
        using namespace platform::gui;
        // Only controls that carry a recorded twip geometry can be compared with it; others skip
        // this test.
        if (w->property("twLeft").isValid()) {
            const double t = designTwipsPerPixel;
            // A box on a picture shows no wider than its text (its twip width stays).
            const bool narrowed = qobject_cast<QLineEdit *>(w) && isPicture(parent);
            // Pixels are turned into twips before comparing. At 15 twips to the pixel a left of
            // 1000 accepts x = 66 (990) and x = 67 (1005), while x = 65 (975) is 25 off and
            // reported.
            const bool off = std::fabs(r.x() * t - twLeft(w)) > 15.0 || std::fabs(r.y() * t - twTop(w)) > 15.0 ||
                             (!narrowed && std::fabs(r.width() * t - twWidth(w)) > 15.0) ||
                             std::fabs(r.height() * t - twHeight(w)) > 15.0;
            if (off)
                faults.push_back({name + " stands away from its twip geometry"});
        }
        if (!composite(w))
            walk(w, top, design, faults);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            // Both geometries are relative to the same parent, so they can be intersected without
            // mapping.
            const QRect common = shown[i]->geometry().intersected(shown[j]->geometry());
            // Separate controls give an empty intersection and end here too, as does a common
            // strip one pixel thick.
            if (common.width() <= 1 || common.height() <= 1)
                continue;
            const std::string a = nameOf(shown[i]), b = nameOf(shown[j]);
            if (listed(design.overlays, a, b) || designedOverlay(parent, shown[i], shown[j]))
                continue;
            // The thinner side decides: a common strip of 2x40 is a shared border, while 3x40 goes
            // on to be reported even for a listed pair.
            if (listed(design.sharedBorders, a, b) && std::min(common.width(), common.height()) <= 2)
                continue;
            std::string fault;
            if (coversBlankEnd(design, shown[i], shown[j], fault)) {
                if (!fault.empty())
                    faults.push_back({fault + " in " + nameOf(parent)});
                // The pair has been judged above; without this it would be reported a second time
                // as a plain overlap.
                continue;
            }
            auto box = [](const QRect &r) {
                return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                       std::to_string(r.height());
            };
            faults.push_back({a + " (" + box(shown[i]->geometry()) + ") and " + b + " (" +
                              box(shown[j]->geometry()) + ") overlap in " + nameOf(parent)});
        }
}

} // namespace

std::vector<LayoutFault> layoutFaults(QWidget *top, const DesignedLayout &design)
{
    std::vector<LayoutFault> faults;
    // The window is passed as its own first parent. That exempts its direct children from the
    // container test, which applies from the next level down.
    walk(top, top, design, faults);
    return faults;
}

QString screenshotFolder()
{
    if (const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR"))
        return QString::fromLocal8Bit(wanted);
    // The size in the name keeps runs on different screens apart, for example
    // zemlo-screens-1024x768, so they don't overwrite each other's pictures.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QDir::temp().filePath(QString("zemlo-screens-%1x%2").arg(screen.width()).arg(screen.height()));
}

QImage saveScreenshot(QWidget *window, const QString &file)
{
    // The argument may be a frame inside a window. Showing, raising and grabbing are done on the
    // top-level window that holds it.
    QWidget *top = window->window();
    if (!top->isVisible())
        top->show();
    // The grab reads the screen, so another window lying over this one would end up in the
    // picture.
    top->raise();
    top->activateWindow();
    // A picture of a window that is not on the screen would show what lies
    // there instead: the test fails naming the picture.
    if (!zemlo::testing::onScreen(top, "the window of the picture " + file.toStdString()))
        return {};
    // Drawn and on the server's screen before the picture is taken.
    zemlo::testing::waitIdle("before the picture " + file.toStdString());
    // Offset of the wanted part within the top-level window; it is (0,0) when the window itself
    // was asked for.
    const QPoint at = window->mapTo(top, QPoint(0, 0));
    QImage image = top->screen()
                       ->grabWindow(top->winId(), at.x(), at.y(), window->width(), window->height())
                       .toImage();
    const QDir dir(screenshotFolder());
    if (!dir.exists())
        QDir().mkpath(dir.path());
    image.save(dir.filePath(file));
    return image;
}

namespace {

// The runs of non-blank text of `text` parted by `parting` blanks or more,
// as [first, end) character places.
std::vector<std::pair<int, int>> runs(const QString &text, int parting)
{
    // With parting 2, "a b  N" gives [0,3) and [5,6), since the single blank stays inside the
    // first run. With parting 1 it gives [0,1), [2,3) and [5,6). Empty or blank text gives no
    // runs.
    std::vector<std::pair<int, int>> out;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        while (i < n && text[i] == ' ')
            ++i;
        if (i >= n)
            break;
        int end = i;
        int blanks = 0;
        for (int j = i; j < n; ++j) {
            if (text[j] == ' ') {
                if (++blanks >= parting)
                    break;
            } else {
                blanks = 0;
                // The end moves only on a character that is not a blank, so trailing blanks never
                // belong to a run.
                end = j + 1;
            }
        }
        out.emplace_back(i, end);
        i = end;
    }
    return out;
}

// The leftmost column of ink in `area` of `image`: a pixel that differs
// clearly from the area's most common colour; -1 when there is none.
int inkLeft(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return -1;
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The most frequent colour is taken as the background, which holds as long as the area has
    // more blank pixels than ink of any one colour. Callers keep the band a little wider than the
    // text.
    QRgb back = 0;
    int most = -1;
    for (const auto &[colour, count] : counts)
        if (count > most)
            back = colour, most = count;
    // The threshold passes over faint smoothing at the edges of letters: on white (grey 255) a
    // pixel of grey 174 is ink and one of 175 is not.
    const auto differs = [back](QRgb c) {
        return std::abs(qGray(c) - qGray(back)) > 80;
    };
    // Columns form the outer loop, so the first hit is already the leftmost.
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (differs(image.pixel(x, y)))
                return x;
    return -1;
}

} // namespace

std::vector<LayoutFault> columnFaults(QLabel *heading, QListWidget *rows, const QImage &screen)
{
    std::vector<LayoutFault> faults;
    QWidget *top = heading->window();
    // Where the heading's text starts, by the label's rule: its contents,
    // its margin and its indent (half an x when it has none and a frame).
    const QFontMetrics hm = heading->fontMetrics();
    int indent = heading->indent();
    // The margin is taken off here because it is added again below. With an x 8 pixels wide and a
    // margin of 1, the indent is 3 and the text starts 4 pixels in; a negative result is held at 0
    // there.
    if (indent < 0)
        indent = heading->frameWidth() > 0 ? hm.horizontalAdvance(QLatin1Char('x')) / 2 - heading->margin() : 0;
    const QRect contents = heading->contentsRect();
    const int headingX =
        heading->mapTo(top, contents.topLeft()).x() + heading->margin() + std::max(indent, 0);
    const QString title = heading->text();
    std::vector<std::pair<int, int>> titles;
    // Turns character places into pixels by measuring the whole text before them, so leading
    // blanks count with their real width.
    for (const auto &[first, end] : runs(title, 2))
        titles.emplace_back(headingX + hm.horizontalAdvance(title.left(first)),
                            headingX + hm.horizontalAdvance(title.left(end)));
    // The code below reads the first title, so an empty heading has to end the check here.
    if (titles.empty())
        return {{"the list has no heading"}};
    // Where a row's text starts: its item, then the style's text margin.
    const QFontMetrics rm(rows->font());
    const int margin = rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1;
    // Starts at the largest int so that the first number measured in a column replaces it.
    std::vector<int> leftmost(titles.size(), std::numeric_limits<int>::max());
    for (int k = 0; k < rows->count(); ++k) {
        QListWidgetItem *item = rows->item(k);
        const QRect place = rows->visualItemRect(item);
        const int rowX = rows->viewport()->mapTo(top, place.topLeft()).x() + margin;
        const QString text = item->text();
        // Numbers are parted by one blank but titles by two, because a title may hold a blank
        // itself. The counts must agree before cell i can be matched with title i.
        const auto cells = runs(text, 1);
        if (cells.size() != titles.size()) {
            faults.push_back({"row " + std::to_string(k + 1) + " \"" + text.toStdString() + "\" holds " +
                              std::to_string(cells.size()) + " numbers under " + std::to_string(titles.size()) +
                              " titles \"" + title.toStdString() + "\""});
            continue;
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int x0 = rowX + rm.horizontalAdvance(text.left(cells[i].first));
            const int x1 = rowX + rm.horizontalAdvance(text.left(cells[i].second));
            leftmost[i] = std::min(leftmost[i], x0);
            // The last column has no next title, so its right end is not limited.
            const bool underNext = i + 1 < titles.size() && x1 > titles[i + 1].first;
            // With titles from 100 and 160, a number from 99 to 160 passes; one starting at 98 or
            // ending at 161 is reported.
            if (x0 < titles[i].first - 1 || underNext)
                faults.push_back({"\"" + text.mid(cells[i].first, cells[i].second - cells[i].first).toStdString() +
                                  "\" of row " + std::to_string(k + 1) + " (pixels " + std::to_string(x0) + " to " +
                                  std::to_string(x1) + ") is not under its title \"" +
                                  title.mid(runs(title, 2)[i].first, runs(title, 2)[i].second - runs(title, 2)[i].first)
                                      .toStdString() +
                                  "\" (from " + std::to_string(titles[i].first) +
                                  (i + 1 < titles.size() ? ", the next from " + std::to_string(titles[i + 1].first)
                                                         : std::string()) +
                                  ")"});
        }
    }
    // Shorter numbers may start to the right of the title, but at least one in each column must
    // reach it within a pixel. This catches a column shifted to the right as a whole, which the
    // test of single numbers lets through.
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (rows->count() > 0 && std::abs(leftmost[i] - titles[i].first) > 1)
            faults.push_back({"column " + std::to_string(i + 1) + " starts at pixel " + std::to_string(leftmost[i]) +
                              ", its title at " + std::to_string(titles[i].first)});

    // The places measured are where the screen shows the texts: the ink of
    // the first title and of the first row's first number.
    const auto checkInk = [&](QWidget *w, const QRect &band, int expected, const QFontMetrics &fm, QChar first,
                              const char *what) {
        // The band comes in the widget's own coordinates and is mapped to the window, whose
        // top-left corner is the picture's origin.
        const int drawn = inkLeft(screen, QRect(w->mapTo(top, band.topLeft()), band.size()));
        // A glyph's ink starts this far from the place where the font puts the character, and the
        // distance may be negative.
        const int bearing = fm.leftBearing(first);
        // With text expected at 100 and a bearing of 1, ink from 99 to 103 passes. No ink at all
        // gives -1 and is reported as well.
        if (drawn < 0 || std::abs(drawn - (expected + bearing)) > 2)
            faults.push_back({std::string(what) + " is drawn from pixel " + std::to_string(drawn) +
                              ", measured at " + std::to_string(expected + bearing)});
    };
    // The band leaves four pixels on either side of the title, hence the 8 added to its width.
    // Title places are in window coordinates, so the heading's own x is taken off: a title at 50
    // in a heading at 10 gives 36.
    const int headingFrom = titles.front().first - 4 - heading->mapTo(top, QPoint(0, 0)).x();
    checkInk(heading, QRect(headingFrom, contents.top() + 1, titles.front().second - titles.front().first + 8,
                            contents.height() - 2),
             titles.front().first, hm, title[runs(title, 2).front().first], "the heading's first title");
    if (rows->count() > 0) {
        const QString text = rows->item(0)->text();
        const auto cells = runs(text, 1);
        const QRect place = rows->visualItemRect(rows->item(0));
        const int rowX = rows->viewport()->mapTo(top, place.topLeft()).x() + margin;
        // A blank first row has no number to look for; the loop above has already reported it.
        if (!cells.empty()) {
            const int x0 = rowX + rm.horizontalAdvance(text.left(cells.front().first));
            const int x1 = rowX + rm.horizontalAdvance(text.left(cells.front().second));
            const int from = x0 - 4 - rows->viewport()->mapTo(top, QPoint(0, 0)).x();
            checkInk(rows->viewport(), QRect(from, place.top() + 1, x1 - x0 + 8, place.height() - 2), x0, rm,
                     text[cells.front().first], "the first row's first number");
        }
    }
    return faults;
}

} // namespace zemlo::screens
