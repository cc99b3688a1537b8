#include "pictures/xpm_picture.h"

#include <QByteArray>
#include <QFile>
#include <vector>

namespace kalorix {

QImage xpmPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray text = file.readAll();
    if (!text.startsWith("/* XPM */")) {
        return {};
    }
    // The strings of the array, each between double quotes; none of them holds a quote or a
    // backslash, which XPM gives no meaning.
    std::vector<QByteArray> strings;
    for (qsizetype open = text.indexOf('{'); open >= 0;) {
        const qsizetype start = text.indexOf('"', open + 1);
        if (start < 0) {
            break;
        }
        const qsizetype end = text.indexOf('"', start + 1);
        if (end < 0) {
            return {};
        }
        strings.push_back(text.mid(start + 1, end - start - 1));
        open = end;
    }
    if (strings.empty()) {
        return {};
    }
    std::vector<const char*> lines;
    lines.reserve(strings.size());
    for (const QByteArray& line : strings) {
        lines.push_back(line.constData());
    }
    return QImage(lines.data());
}

} // namespace kalorix
