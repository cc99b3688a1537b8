#include "frame/decimal_separator_watcher.h"

#include "kalorix/decimal_separator.h"

#include <QCoreApplication>
#include <QEvent>

namespace kalorix {

char32_t decimalSeparatorOf(const QLocale& locale) {
    const QList<uint> point = locale.decimalPoint().toUcs4();
    return point.size() == 1 ? static_cast<char32_t>(point.front()) : U'.';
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
