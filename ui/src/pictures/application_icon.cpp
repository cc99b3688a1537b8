#include "pictures/application_icon.h"

#include "pictures/pictures_on_demand.h"

#include <QGuiApplication>
#include <QScreen>

namespace kalorix {

QIcon applicationIcon() {
    // Each size a title bar or task bar asks for takes the drawing with exactly as many pixels,
    // whatever ratio its name was drawn for.
    std::vector<PictureFile> files;
    for (const auto& [file, side] : {std::pair{":/icons/mainicon-16.xpm", 16},
                                     {":/icons/mainicon-20.xpm", 20},
                                     {":/icons/mainicon-24.xpm", 24},
                                     {":/icons/mainicon.xpm", 32},
                                     {":/icons/mainicon-40.xpm", 40},
                                     {":/icons/mainicon-48.xpm", 48},
                                     {":/icons/mainicon@2x.xpm", 64},
                                     {":/icons/mainicon-128.xpm", 128}}) {
        files.push_back({QString::fromLatin1(file), QSize(side, side)});
    }
    // The window system takes every size the icon names when a window is created: those of
    // title bars and task bars on this screen that have a drawing of their own, and the icon
    // theme's sizes from 48 pixels up, among which docks and window switchers choose. The theme's
    // 256 pixels are left out: they would be almost three quarters of the icon every window hands
    // the X server (256 of 352 KB), again for each box as it opens.
    QList<QSize> offered;
    // Qt scales by whole pixels, the fonts by the rest of the screen's density.
    const qreal ratio =
        qApp->devicePixelRatio() * qApp->primaryScreen()->logicalDotsPerInchY() / 96;
    for (const int side : {16, 24, 32}) {
        const int pixels = qRound(side * ratio);
        for (const PictureFile& file : files) {
            if (file.size == QSize(pixels, pixels)) {
                offered.append(file.size);
            }
        }
    }
    for (const PictureFile& file : files) {
        if (file.size.width() >= 48 && !offered.contains(file.size)) {
            offered.append(file.size);
        }
    }
    return picturesOnDemand(std::move(files), std::move(offered));
}

} // namespace kalorix
