#include "kalorix/ui/error_display.h"

#include "activation_keeper.h"
#include "kalorix/ui/application_title.h"

#include <QMessageBox>

namespace kalorix {

QString errorBoxText(const QString& message) {
    if (message.isEmpty() || message.back().unicode() <= u'.') {
        return message;
    }
    return message + u'.';
}

void showErrorBox(const QString& caption, const QString& message) {
    // A pressed button or a drag in progress is released before the box takes the input.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const ActivationKeeper keeper;
    // Qt never leaves a caption empty: it puts the executable's name there instead. A single
    // space shows as empty.
    QMessageBox box(QMessageBox::Critical, caption.isEmpty() ? QStringLiteral(" ") : caption,
                    errorBoxText(message), QMessageBox::Ok, keeper.window());
    box.setObjectName(QStringLiteral("errorBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showException(const std::exception& error) noexcept {
    showErrorBox(applicationTitle(), QString::fromUtf8(error.what()));
}

} // namespace kalorix
