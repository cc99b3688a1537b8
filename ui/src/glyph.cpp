#include "glyph.h"

#include <QPixmap>

namespace kalorix {

QIcon glyph(const QString& name) {
    QIcon icon;
    const struct {
        QString file;
        qreal ratio;
    } sizes[] = {{QStringLiteral(":/glyphs/%1.xpm").arg(name), 1.0},
                 {QStringLiteral(":/glyphs/%1@2x.xpm").arg(name), 2.0}};
    for (const auto& size : sizes) {
        const QPixmap both(size.file);
        if (both.isNull()) {
            continue;
        }
        QPixmap left = both.copy(0, 0, both.width() / 2, both.height());
        left.setDevicePixelRatio(size.ratio);
        icon.addPixmap(left);
    }
    return icon;
}

} // namespace kalorix
