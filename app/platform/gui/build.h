#pragma once
// Building the windows' controls at their design place and size in twips,
// with their design fonts, and painting their back colours.
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <type_traits>

class QGroupBox;
class QMenuBar;

namespace zemlo::platform::gui {

struct Font {
    const char *name = "MS Sans Serif";
    float size = 8.25f;
    bool bold = false;
    bool italic = false;
};

// A control of kind T named `name`, placed in twips in `parent`.
// The design font of a control (kept for the layout's scaling).
inline void setDesignFont(QWidget *w, const Font &font)
{
    w->setFont(designFont(font.name, font.size, font.bold, font.italic));
    w->setProperty("designFontName", QString::fromLatin1(font.name));
    setFontSize(w, font.size);
}

// A frame's caption stands on the frame's top edge, its ink from the top
// row down by its font's height: the windows place a frame's first control
// right under it (the style alone sets it a pixel lower, under that control).
void setCaptionOnTopEdge(QGroupBox *frame);

template <class T>
T *add(QWidget *parent, const QString &name, float left, float top, float width, float height, Font font = {})
{
    auto *w = new T(parent);
    w->setObjectName(name);
    setDesignFont(w, font);
    setTwGeometry(w, left, top, width, height);
    if constexpr (std::is_same_v<T, QGroupBox>)
        setCaptionOnTopEdge(w);
    return w;
}

// A line of a frame (grey, one pixel wide) from (x1, y1) to (x2, y2) in twips
// of `parent`. It keeps its end points for the layout's scaling, which moves
// them and spans the widget between them again.
QWidget *addRule(QWidget *parent, const QString &name, float x1, float y1, float x2, float y2);

// Text of a label, button, box or frame caption.
void setCaption(QWidget *w, const QString &text);
// Back colour (red + 256 green + 65536 blue) of any control; a picture box
// is cleared to it.
void setBackColour(QWidget *w, int colour);
int backColour(const QWidget *w);
void setForeColour(QWidget *w, int colour);

// Menus: an item or submenu with the object name of its control.
QMenu *addMenu(QMenuBar *bar, const QString &name, const QString &caption);
QMenu *addSubmenu(QMenu *menu, const QString &name, const QString &caption);
QAction *addItem(QMenu *menu, const QString &name, const QString &caption);

// The client area of a window: its back colour paints the window only; the
// controls on it keep their own colours.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget *parent, int backColour, int foreColour = 0);
    int backColour;
    int foreColour;

protected:
    void paintEvent(QPaintEvent *) override;
};

// A line control: a line from (x1, y1) to (x2, y2) in twips of its container.
class LineControl : public QWidget {
public:
    LineControl(QWidget *container, const QString &name, float x1, float y1, float x2, float y2, int borderWidth,
                int colour);
    float x1, y1, x2, y2;
    int borderWidth;
    int colour;
    void update();

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace zemlo::platform::gui
