#include "frame/regional_settings_filter.h"

#include "kalorix/regional_settings.h"

#include <QCoreApplication>

#include <windows.h>

namespace kalorix {

RegionalSettingsFilter::RegionalSettingsFilter() {
    loadRegionalSettings();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

RegionalSettingsFilter::~RegionalSettingsFilter() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool RegionalSettingsFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                               qintptr*) {
    if (eventType == "windows_generic_MSG") {
        reloadRegionalSettingsOn(static_cast<const MSG*>(message)->message);
    }
    // The message goes on to Qt as usual.
    return false;
}

} // namespace kalorix
