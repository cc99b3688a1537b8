// The icon that reads its pictures from their files when a size is first asked for: which picture
// answers which size, that a file is read only once it is needed and then only once, and the
// sizes the icon names.
#include "pictures/pictures_on_demand.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace kalorix;

namespace {

// Writes a picture of `size` in one colour, the right half in `right` if given, as an XPM file
// (text, read by the icon itself) or, for any other suffix, through Qt's image writer.
void writePicture(const QString& path, QSize size, QColor colour, QColor right = {}) {
    if (path.endsWith(QLatin1String(".xpm"))) {
        QByteArray text = "/* XPM */\nstatic const char *const picture[] = {\n";
        text += QStringLiteral("\"%1 %2 2 1\",\n").arg(size.width()).arg(size.height()).toLatin1();
        text += "\"a c " + colour.name().toLatin1() + "\",\n";
        text += "\"b c " + (right.isValid() ? right : colour).name().toLatin1() + "\"";
        const QByteArray row =
            QByteArray(size.width() / 2, 'a') + QByteArray(size.width() - size.width() / 2, 'b');
        for (int y = 0; y < size.height(); ++y) {
            text += ",\n\"" + row + "\"";
        }
        text += "};\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

// The one colour of `picture`, or an invalid colour if it has more than one.
QColor colourOf(const QPixmap& picture) {
    const QImage image = picture.toImage();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) {
                return {};
            }
        }
    }
    return QColor::fromRgb(first);
}

} // namespace

class PicturesOnDemandTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void sizes_data();
    void sizes();
    void readWhenFirstNeeded();
    void readOnce();
    void leftHalf();
    void offeredSizes();

private:
    QIcon smallAndLarge() const;

    std::optional<QTemporaryDir> folder_;
    QString small_, large_;
};

void PicturesOnDemandTest::init() {
    folder_.emplace();
    QVERIFY(folder_->isValid());
    small_ = folder_->filePath(QStringLiteral("small.xpm"));
    large_ = folder_->filePath(QStringLiteral("large.png"));
}

QIcon PicturesOnDemandTest::smallAndLarge() const {
    return picturesOnDemand({{small_, QSize(18, 18)}, {large_, QSize(36, 36)}});
}

void PicturesOnDemandTest::sizes_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QColor>("colour");
    const QColor red(Qt::red), blue(Qt::blue);
    QTest::newRow("smaller than the small one") << 16 << 16 << red;
    QTest::newRow("the small one") << 18 << 18 << red;
    QTest::newRow("between: the large one shrunk") << 27 << 27 << blue;
    QTest::newRow("the large one") << 36 << 36 << blue;
    QTest::newRow("larger: the large one, not enlarged") << 40 << 36 << blue;
}

void PicturesOnDemandTest::sizes() {
    QFETCH(int, asked);
    QFETCH(int, shown);
    QFETCH(QColor, colour);
    writePicture(small_, QSize(18, 18), Qt::red);
    writePicture(large_, QSize(36, 36), Qt::blue);
    const QIcon icon = smallAndLarge();
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(shown, shown));
    const QPixmap picture = icon.pixmap(QSize(asked, asked), 1.0);
    QCOMPARE(picture.size(), QSize(shown, shown));
    QCOMPARE(colourOf(picture), colour);
}

void PicturesOnDemandTest::readWhenFirstNeeded() {
    // The files do not exist when the icon is made.
    const QIcon icon = smallAndLarge();
    QVERIFY(!icon.isNull());
    writePicture(small_, QSize(18, 18), Qt::red);
    writePicture(large_, QSize(36, 36), Qt::blue);
    QCOMPARE(colourOf(icon.pixmap(QSize(18, 18), 1.0)), QColor(Qt::red));
    // Asking for the small picture left the large one unread.
    writePicture(large_, QSize(36, 36), Qt::green);
    QCOMPARE(colourOf(icon.pixmap(QSize(36, 36), 1.0)), QColor(Qt::green));
}

void PicturesOnDemandTest::readOnce() {
    writePicture(small_, QSize(18, 18), Qt::red);
    writePicture(large_, QSize(36, 36), Qt::blue);
    const QIcon icon = smallAndLarge();
    QCOMPARE(colourOf(icon.pixmap(QSize(18, 18), 1.0)), QColor(Qt::red));
    writePicture(small_, QSize(18, 18), Qt::green);
    QCOMPARE(colourOf(icon.pixmap(QSize(18, 18), 1.0)), QColor(Qt::red));
    QCOMPARE(colourOf(icon.pixmap(QSize(16, 16), 1.0)), QColor(Qt::red));
}

void PicturesOnDemandTest::leftHalf() {
    const QString both = folder_->filePath(QStringLiteral("both.xpm"));
    writePicture(both, QSize(36, 18), Qt::red, Qt::blue);
    const QIcon icon = picturesOnDemand({{both, QSize(18, 18), true}});
    const QPixmap picture = icon.pixmap(QSize(18, 18), 1.0);
    QCOMPARE(picture.size(), QSize(18, 18));
    QCOMPARE(colourOf(picture), QColor(Qt::red));
}

void PicturesOnDemandTest::offeredSizes() {
    QCOMPARE(smallAndLarge().availableSizes(), QList<QSize>({QSize(18, 18), QSize(36, 36)}));
    const QIcon offered =
        picturesOnDemand({{small_, QSize(18, 18)}, {large_, QSize(36, 36)}}, {QSize(18, 18)});
    QCOMPARE(offered.availableSizes(), QList<QSize>({QSize(18, 18)}));
    QVERIFY(offered.availableSizes(QIcon::Disabled).isEmpty());
    // A size not named is answered all the same.
    writePicture(large_, QSize(36, 36), Qt::blue);
    QCOMPARE(colourOf(offered.pixmap(QSize(36, 36), 1.0)), QColor(Qt::blue));
    QVERIFY(picturesOnDemand({}).isNull());
}

QTEST_MAIN(PicturesOnDemandTest)

#include "pictures_on_demand_test.moc"
