// An icon whose pictures are read from their files only when a size is first asked for.
#pragma once

#include <QIcon>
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
// derives them.
QIcon picturesOnDemand(std::vector<PictureFile> files);

} // namespace kalorix
