// Keeps the program's decimal separator in step with the user's regional settings.
#pragma once

#include <QLocale>
#include <QObject>
#include <functional>

namespace kalorix {

// The locale's decimal point when it is a single character, whichever: the program's texts are
// UTF-8 and hold any; '.' for none or several.
char32_t decimalSeparatorOf(const QLocale& locale);

// Sets the separator from `regionalSettings` when created and again whenever Qt or the platform
// announces a locale change to the application.
class DecimalSeparatorWatcher : public QObject {
public:
    explicit DecimalSeparatorWatcher(std::function<QLocale()> regionalSettings = &QLocale::system);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read();

    std::function<QLocale()> regionalSettings_;
};

} // namespace kalorix
