#include "boxes/error_display.h"

#include "boxes/activation_keeper.h"
#include "boxes/box_frame.h"
#include "boxes/box_sound.h"
#include "boxes/keys_ahead.h"
#include "boxes/second_click.h"
#include "boxes/text_within.h"
#include "frame/application_title.h"
#include "kalorix/errors.h"
#include "window/window_placement.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <string_view>

namespace kalorix {
namespace {

// QMessageBox breaks its text only at spaces: a long run without one would run off the screen
// (Qt cuts it at the screen's edge), and a text of thousands of lines would make the box taller
// than the screen. Its label keeps the whole text, which is the box's text, what Ctrl+C copies
// on Windows and what a screen reader reads; in its place the box shows the text broken to fit
// `area`.
void fitTextInto(QMessageBox& box, const QRect& area) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int index = label && grid ? grid->indexOf(label) : -1;
    if (index < 0) {
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);

    auto* shown = new QLabel(&box);
    shown->setObjectName(QStringLiteral("shownText"));
    shown->setTextFormat(Qt::PlainText);
    shown->setAlignment(label->alignment());
    shown->setTextInteractionFlags(label->textInteractionFlags());
    shown->setAccessibleName(label->text());
    // At most as wide as QMessageBox lets itself grow before it breaks lines; two thirds of the
    // height leave room for the button, the margins and a window frame.
    const int lines = area.height() * 2 / 3 / std::max(shown->fontMetrics().lineSpacing(), 1);
    shown->setText(
        textWithin(label->text(), shown->font(), std::min(area.width() / 2, 500), lines));
    label->hide();
    grid->addWidget(shown, row, column, rowSpan, columnSpan);
}

// QMessageBox works out its size only as it is shown, after its position. Asked for it as soon
// as it is shown, before the placement hears of the show, it is placed for the size it has.
class SizedBeforePlaced : public QObject {
public:
    explicit SizedBeforePlaced(QMessageBox* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::Show) {
            // Setting the text format, unchanged, sizes the visible box.
            box_->setTextFormat(box_->textFormat());
        }
        return false;
    }

private:
    QMessageBox* box_;
};

} // namespace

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
    // In this order: QMessageBox sets its flags anew for a modality, to a resizable dialog.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(kBoxFrame);
    QScreen* screen =
        keeper.window() ? keeper.window()->screen() : QGuiApplication::primaryScreen();
    fitTextInto(box, screen->availableGeometry());
    // Centred on the screen of the active window, by its outer size; the filter installed last
    // sees the show first.
    new WindowPlacement(&box, [screen] { return screen; });
    new SizedBeforePlaced(&box);
    box.winId();
    leaveOutTheIcon(&box);
    const SecondClickGuard guard(&box);
    const KeysAhead keys(&box);
    playBoxSound(BoxSound::Error);
    box.exec();
}

void showException(const std::exception& error) noexcept {
    // The message of one of the program's errors holds the input verbatim, a null character
    // included, where what() would end.
    const auto* own = dynamic_cast<const Exception*>(&error);
    const std::string_view message = own ? std::string_view(own->message()) : error.what();
    showErrorBox(applicationTitle(),
                 QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

} // namespace kalorix
