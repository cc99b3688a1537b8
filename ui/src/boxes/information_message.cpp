#include "boxes/information_message.h"

#include "boxes/activation_keeper.h"
#include "boxes/box_frame.h"
#include "boxes/box_sound.h"
#include "boxes/keys_ahead.h"
#include "window/screen_density.h"
#include "window/window_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace kalorix {
namespace {

QScreen* screenOfActiveWindow() {
    const QWidget* active = QApplication::activeWindow();
    return active ? active->screen() : QGuiApplication::primaryScreen();
}

} // namespace

InformationMessage::InformationMessage(const QString& text, QWidget* parent)
    : QDialog(parent, kBoxFrame), text_(new QLabel(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("informationMessage"));
    setWindowTitle(QStringLiteral("Informationen"));
    setFont(QApplication::font("QMessageBox"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    // 32 pixels at 96 pixels per inch, scaled with the text on denser screens; from the largest
    // picture the style has where it has none of that size.
    const int side = qRound(32 * densityRatio(this));
    QPixmap picture = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side);
    if (picture.deviceIndependentSize().width() < side) {
        picture = picture.scaled(QSize(side, side) * picture.devicePixelRatio(),
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    icon->setPixmap(picture);
    icon->setFixedSize(side, side);

    // Every CR starts a line; a line wider than half the screen is broken at its spaces. The
    // block is as wide as its widest line.
    QString shown = text;
    shown.replace(u'\r', u'\n');
    const int widthLimit = screenOfActiveWindow()->geometry().width() / 2;
    const QRect block =
        QFontMetrics(font()).boundingRect(QRect(0, 0, widthLimit, QWIDGETSIZE_MAX),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
    text_->setObjectName(QStringLiteral("text"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setText(shown);
    text_->setFixedSize(block.size());

    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setAutoDefault(true);
    ok_->setDefault(true);
    ok_->setFocus();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(16);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(text_, 0, 1, Qt::AlignTop);
    layout->addWidget(ok_, 1, 0, 1, 2, Qt::AlignHCenter);
    // At its size before its native window exists: the window is made at that size, fixed from
    // the start (a window manager that sees it resizable gives it a maximize box), and is placed
    // for it. Made at Qt's default size and resized, it would report the default size back
    // from the X server, late if the window manager is slow, and be placed again for that.
    adjustSize();

    new WindowPlacement(this, &screenOfActiveWindow);
}

void showInformation(const QString& text) {
    const ActivationKeeper keeper;
    InformationMessage message(text, keeper.window());
    message.setWindowModality(Qt::ApplicationModal);
    message.winId();
    leaveOutTheIcon(&message);
    const KeysAhead keys(&message);
    playBoxSound(BoxSound::Information);
    message.exec();
}

} // namespace kalorix
