/*
 * Picks a font by looking for substrings in the design name, so an unknown or empty name still
 * gets the sans face. Letters are translated separately: text in the Symbol font must also go
 * through symbolText.
 */
#include "platform/gui/fonts.h"

#include <QHash>

namespace zemlo::platform::gui {

QFont designFont(const QString &name, double points, bool bold, bool italic)
{
    QString key = name.trimmed().toLower();
    QFont font;
    // "MS Sans Serif" contains "serif" too; the test for "sans" below sends it to the last branch.
    if (key.contains("courier")) {
        font.setFamily("DejaVu Sans Mono");
    } else if (key.contains("times") || (key.contains("serif") && !key.contains("sans"))) {
        font.setFamily("DejaVu Serif");
        font.setStretch(QFont::SemiCondensed);
    } else {
        font.setFamily("DejaVu Sans");
        font.setStretch(QFont::SemiCondensed);
    }
    // Qt accepts only sizes above zero, so 0 or less becomes 8.25.
    font.setPointSizeF(points > 0 ? points : 8.25);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont designFont(const SurfaceFont &f)
{
    return designFont(QString::fromStdString(f.name), f.size, f.bold, f.italic);
}

QString symbolText(const QString &text)
{
    // Case matters: "d" and "D" differ, and a letter not listed, such as "c", stays as it is.
    static const QHash<QChar, QChar> greek = {
        {'a', QChar(0x03B1)}, {'b', QChar(0x03B2)}, {'g', QChar(0x03B3)}, {'d', QChar(0x03B4)},
        {'e', QChar(0x03B5)}, {'q', QChar(0x03B8)}, {'l', QChar(0x03BB)}, {'m', QChar(0x03BC)},
        {'p', QChar(0x03C0)}, {'r', QChar(0x03C1)}, {'s', QChar(0x03C3)}, {'t', QChar(0x03C4)},
        {'f', QChar(0x03C6)}, {'w', QChar(0x03C9)}, {'D', QChar(0x0394)}, {'Q', QChar(0x0398)},
        {'S', QChar(0x03A3)}, {'F', QChar(0x03A6)}, {'W', QChar(0x03A9)}, {'P', QChar(0x03A0)},
    };
    QString out = text;
    for (auto &c : out) {
        auto it = greek.find(c);
        if (it != greek.end())
            c = *it;
    }
    return out;
}

} // namespace zemlo::platform::gui
