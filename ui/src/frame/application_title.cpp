#include "frame/application_title.h"

#include <QCoreApplication>

namespace kalorix {

QString titleFromExecutable(const QString& executablePath) {
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    // A character outside the basic plane takes two code units; both stay as they are.
    const qsizetype first = name.isEmpty() ? 0 : (name.front().isHighSurrogate() ? 2 : 1);
    return name.left(first) + name.mid(first).toLower();
}

const QString& applicationTitle() {
    static const QString title = titleFromExecutable(QCoreApplication::applicationFilePath());
    return title;
}

} // namespace kalorix
