// Hands every character typed into a line edit to a key-press handler before the field acts on
// it, as one 8-bit code that the handler may change or set to '\0' to discard the character.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace kalorix {

class KeyPressAdapter : public QObject {
public:
    using Handler = std::function<void(char& key)>;

    KeyPressAdapter(QLineEdit* edit, Handler onKeyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the handler leaves of `typed`, character by character.
    QString passThroughHandler(const QString& typed) const;
    void type(const QString& characters) const;

    QLineEdit* edit_;
    Handler onKeyPress_;
};

} // namespace kalorix
