#include "font_stand_ins.h"

#include <QFontDatabase>
#include <qpa/qplatformfontdatabase.h>

namespace kalorix {

void installFontStandIns() {
    // Only for a family that is not installed, so Windows keeps its own fonts. The list of
    // families, not hasFamily(): that one asks fontconfig for its substitutes first.
    const QStringList installed = QFontDatabase::families();
    for (const char* windowsFamily : {"MS Sans Serif", "Arial"}) {
        const QString family = QLatin1String(windowsFamily);
        if (!installed.contains(family, Qt::CaseInsensitive)) {
            QPlatformFontDatabase::registerAliasToFontFamily(QStringLiteral("Liberation Sans"),
                                                             family);
        }
    }
}

} // namespace kalorix
