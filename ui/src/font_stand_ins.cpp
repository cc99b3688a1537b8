#include "font_stand_ins.h"

#include <QFont>

namespace kalorix {

void installFontStandIns() {
    // Qt takes a substitute only for a family it cannot find, so Windows keeps its own fonts.
    for (const char* windowsFamily : {"MS Sans Serif", "Arial"}) {
        QFont::insertSubstitution(QLatin1String(windowsFamily), QStringLiteral("Liberation Sans"));
    }
}

} // namespace kalorix
