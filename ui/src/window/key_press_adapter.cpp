#include "window/key_press_adapter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

namespace kalorix {
namespace {

// The code of `c` in Windows-1252. That code page agrees with Latin-1 outside 0x80 to 0x9F; no
// character there or beyond 0xFF is ever accepted, so all of them may share the code of '?'.
char ansiCode(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) ? static_cast<char>(u) : '?';
}

// The characters that a key press types: none (std::nullopt) for a key that types nothing and
// keeps its own effect in the field, an empty text for a key whose character goes nowhere.
// Qt's text alone is not enough: on X11 Ctrl+A carries "\x01", under QTest it carries "a".
std::optional<QString> typedBy(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        // Keys pressed with Alt held type nothing into the field.
        return key.text().isEmpty() ? std::nullopt : std::optional<QString>(QString());
    }
    if (modifiers & Qt::ControlModifier) {
        // The control characters: Ctrl+A is code 1 up to Ctrl+Z, code 26; Ctrl+Backspace is 127.
        if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
            return QString(QChar(key.key() - Qt::Key_A + 1));
        }
        if (key.key() == Qt::Key_Backspace) {
            return QString(QChar(0x7F));
        }
        return std::nullopt;
    }
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: // carries the text 0x7F, yet deletes rather than types
        return std::nullopt;
    default:
        return key.text().isEmpty() ? std::nullopt : std::optional<QString>(key.text());
    }
}

} // namespace

KeyPressAdapter::KeyPressAdapter(QLineEdit* edit, Handler onKeyPress)
    : QObject(edit), edit_(edit), onKeyPress_(std::move(onKeyPress)) {
    edit->installEventFilter(this);
}

bool KeyPressAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<QString> typed = typedBy(*key);
        if (!typed) {
            return false;
        }
        const QString left = passThroughHandler(*typed);
        // Qt's field acts on a character only as the plain key types it: Ctrl+H types code 8,
        // which the field ignores, where the platform's field deletes as with Backspace.
        const bool fieldTypesIt = !(key->modifiers() & Qt::ControlModifier);
        if (left == *typed && !left.isEmpty() && fieldTypesIt) {
            return false;
        }
        type(left);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        // Dead keys and compose sequences commit their text without a key press.
        const auto* input = static_cast<QInputMethodEvent*>(event);
        const QString left = passThroughHandler(input->commitString());
        if (left == input->commitString()) {
            return false;
        }
        QInputMethodEvent filtered(input->preeditString(), input->attributes());
        filtered.setCommitString(left, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(edit_, &filtered);
        return true;
    }
    return false;
}

QString KeyPressAdapter::passThroughHandler(const QString& typed) const {
    QString left;
    for (const QChar c : typed) {
        char key = ansiCode(c);
        onKeyPress_(key);
        if (key == '\0') {
            continue;
        }
        // An unchanged key keeps its own character, which may lie outside the 8-bit range.
        left += key == ansiCode(c) ? c : QChar(static_cast<unsigned char>(key));
    }
    return left;
}

void KeyPressAdapter::type(const QString& characters) const {
    for (const QChar c : characters) {
        if (c == u'\b') {
            edit_->backspace();
        } else {
            edit_->insert(QString(c));
        }
    }
}

} // namespace kalorix
