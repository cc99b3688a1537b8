#include "pictures/pictures_on_demand.h"

#include "pictures/xpm_picture.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace kalorix {
namespace {

int area(const QSize& size) {
    return size.width() * size.height();
}

class PicturesOnDemand : public QIconEngine {
public:
    PicturesOnDemand(std::vector<PictureFile> files, QList<QSize> offered)
        : files_(std::move(files)), offered_(std::move(offered)) {
        read_.resize(files_.size(), false);
        if (offered_.isEmpty()) {
            for (const PictureFile& file : files_) {
                offered_.append(file.size);
            }
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (files_.empty()) {
            return {};
        }
        readFor(size);
        // Qt's own icon chooses among the pictures read, which hold the one best for `size`,
        // shrinks it and derives the other modes.
        return readIcon_.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap picture = pixmap(rect.size(), mode, state);
        painter->drawPixmap(rect.topLeft() + QPoint((rect.width() - picture.width()) / 2,
                                                    (rect.height() - picture.height()) / 2),
                            picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        if (files_.empty()) {
            return {};
        }
        QSize actual = files_[bestFor(size)].size;
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return mode == QIcon::Normal && state == QIcon::Off ? offered_ : QList<QSize>();
    }

    bool isNull() override { return files_.empty(); }

    QIconEngine* clone() const override { return new PicturesOnDemand(*this); }

private:
    // The smallest picture with at least as many pixels as `size`, or else the largest.
    std::size_t bestFor(const QSize& size) const {
        const int wanted = area(size);
        std::size_t best = 0;
        for (std::size_t i = 1; i < files_.size(); ++i) {
            const int candidate = area(files_[i].size);
            const int current = area(files_[best].size);
            const bool better = candidate >= wanted ? current < wanted || candidate < current
                                                    : current < wanted && candidate > current;
            if (better) {
                best = i;
            }
        }
        return best;
    }

    void readFor(const QSize& size) {
        const std::size_t best = bestFor(size);
        if (read_[best]) {
            return;
        }
        read_[best] = true;
        const PictureFile& file = files_[best];
        QPixmap picture = file.path.endsWith(QLatin1String(".xpm"))
                              ? QPixmap::fromImage(xpmPicture(file.path))
                              : QPixmap(file.path);
        if (file.leftHalf) {
            picture = picture.copy(0, 0, picture.width() / 2, picture.height());
        }
        // Chosen by pixel count alone: a file drawn for ratio 2 counts as many pixels.
        picture.setDevicePixelRatio(1);
        readIcon_.addPixmap(picture);
    }

    std::vector<PictureFile> files_;
    QList<QSize> offered_;
    std::vector<bool> read_;
    QIcon readIcon_;
};

} // namespace

QIcon picturesOnDemand(std::vector<PictureFile> files, QList<QSize> offered) {
    return QIcon(new PicturesOnDemand(std::move(files), std::move(offered)));
}

} // namespace kalorix
