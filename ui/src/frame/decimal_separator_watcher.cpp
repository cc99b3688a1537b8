#include "frame/decimal_separator_watcher.h"

#include "kalorix/decimal_separator.h"

#include <QCoreApplication>
#include <QEvent>

namespace kalorix {

char decimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80) {
        return static_cast<char>(point.front().unicode());
    }
    return '.';
}

DecimalSeparatorWatcher::DecimalSeparatorWatcher(std::function<QLocale()> regionalSettings)
    : regionalSettings_(std::move(regionalSettings)) {
    read();
    QCoreApplication::instance()->installEventFilter(this);
}

bool DecimalSeparatorWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        read();
    }
    return false;
}

void DecimalSeparatorWatcher::read() {
    setDecimalSeparator(decimalSeparatorOf(regionalSettings_()));
}

} // namespace kalorix
