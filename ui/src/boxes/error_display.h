// How the application frame shows an error that escapes an event handler.
#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace kalorix {

// The message with a full stop appended, unless it is empty or its last character has a code
// of 0x2E ('.') or less; codes are compared unsigned, so "ü" counts as greater.
QString errorBoxText(const QString& message);

// Shows the application-modal error box: `caption` above, the error icon, `message` by the
// full-stop rule, one OK button. Afterwards the window that was active is active again and the
// control that had the focus has it again.
void showErrorBox(const QString& caption, const QString& message);

// The error box for `error`, captioned with the application title.
void showException(const std::exception& error) noexcept;

// The one guard at the boundary of every event handler: an error that escapes `handler` is
// shown in the error box and never unwinds through Qt. Returns whether the handler ran to its end.
template <typename Handler> bool guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        showException(error);
    }
    return false;
}

} // namespace kalorix
