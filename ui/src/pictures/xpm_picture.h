// Reading an XPM picture without Qt's image reader.
#pragma once

#include <QImage>
#include <QString>

namespace kalorix {

// The XPM picture in the file `path`, decoded from its strings as Qt decodes an XPM compiled into
// a program. Qt's image reader would first look through every image format plugin installed,
// which costs more than decoding the small pictures themselves. A null image where the file
// cannot be read or is no XPM.
QImage xpmPicture(const QString& path);

} // namespace kalorix
