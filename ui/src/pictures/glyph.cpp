#include "pictures/glyph.h"

#include "pictures/pictures_on_demand.h"

namespace kalorix {

QIcon glyph(const QString& name) {
    // At ratios between 1 and 2 the large picture is shrunk rather than the small one enlarged.
    return picturesOnDemand({
        {QStringLiteral(":/glyphs/%1.xpm").arg(name), QSize(18, 18), true},
        {QStringLiteral(":/glyphs/%1@2x.xpm").arg(name), QSize(36, 36), true},
    });
}

} // namespace kalorix
