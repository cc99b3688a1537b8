// An icon whose pictures are read from their files only when a size is first asked for.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <vector>

namespace kalorix {

struct PictureFile {
    QString path;
    // The size of the picture in pixels: of its left half where `leftHalf`.
    QSize size;
    // The file holds the picture on its left half, and something else on its right half.
    bool leftHalf = false;
};

// Offered by pixel count alone, whatever ratio a file was drawn for, the icon answers every size
// with the smallest picture that has at least as many pixels, shrunk to fit, or else with the
// largest; only that picture is read, once. Other modes than Normal are derived from it as Qt
// derives them. The icon names `offered` as its sizes (QIcon::availableSizes), or with none given
// the sizes of all its files: a window system fetches all of them when a window is created.
QIcon picturesOnDemand(std::vector<PictureFile> files, QList<QSize> offered = {});

} // namespace kalorix
