// On Windows the decimal separator comes from the regional settings themselves: read at start-up
// and again whenever Windows announces a change to the application's windows.
#pragma once

#include <QAbstractNativeEventFilter>

namespace kalorix {

class RegionalSettingsFilter : public QAbstractNativeEventFilter {
public:
    RegionalSettingsFilter();
    ~RegionalSettingsFilter() override;

    RegionalSettingsFilter(const RegionalSettingsFilter&) = delete;
    RegionalSettingsFilter& operator=(const RegionalSettingsFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

} // namespace kalorix
