#include "glyph.h"

#include <QPixmap>

namespace kalorix {

QIcon glyph(const QString& name) {
    QIcon icon;
    for (const QString& file : {QStringLiteral(":/glyphs/%1.xpm").arg(name),
                                QStringLiteral(":/glyphs/%1@2x.xpm").arg(name)}) {
        const QPixmap both(file);
        if (both.isNull()) {
            continue;
        }
        QPixmap left = both.copy(0, 0, both.width() / 2, both.height());
        // Offered by pixel count alone, the icon takes the smallest picture that fills the button
        // at the screen's ratio: the large one on a screen of ratio 2, and at ratios between 1 and
        // 2 the large one shrunk rather than the small one enlarged.
        left.setDevicePixelRatio(1);
        icon.addPixmap(left);
    }
    return icon;
}

} // namespace kalorix
