#include "application_icon.h"

#include <QPixmap>

namespace kalorix {

QIcon applicationIcon() {
    QIcon icon;
    for (const char* file :
         {":/icons/hicolor/16x16/apps/org.example.Kalorix.png",
          ":/icons/hicolor/24x24/apps/org.example.Kalorix.png", ":/icons/mainicon.xpm",
          ":/icons/hicolor/48x48/apps/org.example.Kalorix.png", ":/icons/mainicon@2x.xpm"}) {
        QPixmap picture(QString::fromLatin1(file));
        // Chosen by pixel count alone, the icon takes the drawing with exactly as many pixels as
        // the screen needs, whatever ratio its name was drawn for.
        picture.setDevicePixelRatio(1);
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace kalorix
