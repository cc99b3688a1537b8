// The pictures as Qt reads them: the sizes, colours and transparency that the buttons, the window
// and the desktop rely on.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRgb>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// Paths below the source tree: the window's pictures live in ui/resources, the desktop's in
// app/resources.
const QString kSourceTree = QStringLiteral(KALORIX_SOURCE_DIR);

// QRgb holds alpha, red, green and blue from the top byte down. All 16 are fully opaque, so a
// half-transparent navy pixel does not equal kNavy.
constexpr QRgb kBlack = 0xff000000, kMaroon = 0xff800000, kGreen = 0xff008000, kOlive = 0xff808000,
               kNavy = 0xff000080, kPurple = 0xff800080, kTeal = 0xff008080, kSilver = 0xffc0c0c0,
               kGrey = 0xff808080, kRed = 0xffff0000, kLime = 0xff00ff00, kYellow = 0xffffff00,
               kBlue = 0xff0000ff, kFuchsia = 0xffff00ff, kAqua = 0xff00ffff, kWhite = 0xffffffff;
constexpr std::array kStandardPalette{kBlack, kMaroon,  kGreen, kOlive, kNavy, kPurple,
                                      kTeal,  kSilver,  kGrey,  kRed,   kLime, kYellow,
                                      kBlue,  kFuchsia, kAqua,  kWhite};
constexpr QRgb kTransparent = 0;

// A fully transparent pixel as kTransparent, whatever colour it carries.
QRgb colourAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    // Pixels with alpha 0 may still differ in red, green and blue. Unless they are merged, the
    // background could count as several colours and upset the size checks. Partly transparent
    // pixels pass unchanged and fail the palette check.
    return qAlpha(pixel) == 0 ? kTransparent : pixel;
}

// A failed load is recorded but does not stop the test: the caller gets a null image, which the
// size assertions then catch. The common format lets pictures from palette files and true-colour
// files be compared with each other.
QImage load(const QString& name) {
    QImage image(kSourceTree + '/' + name);
    EXPECT_FALSE(image.isNull()) << name.toStdString() << " does not load";
    return image.convertToFormat(QImage::Format_ARGB32);
}

// How often each colour occurs in columns left to left + width, all fully transparent pixels
// counted as kTransparent. Reports every colour that is neither transparent nor one of the 16.
std::map<QRgb, int> colourCounts(const QImage& image, int left, int width) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < left + width; ++x) {
            ++counts[colourAt(image, x, y)];
        }
    }
    // Checking after the count gives one failure for each stray colour, with its number of pixels,
    // instead of one for each pixel.
    for (const auto& [colour, count] : counts) {
        EXPECT_TRUE(colour == kTransparent ||
                    std::find(kStandardPalette.begin(), kStandardPalette.end(), colour) !=
                        kStandardPalette.end())
            << count << " pixels of #" << std::hex << colour << ", not a standard colour";
    }
    return counts;
}

std::map<QRgb, int> colourCounts(const QImage& image) {
    return colourCounts(image, 0, image.width());
}

struct GlyphCase {
    const char* name;
    // The picture must contain these, but may use other standard colours too.
    std::vector<QRgb> colours; // the colours its description names
    bool disabledIsOutline;    // else it is the whole picture in grey and white
};

const GlyphCase kGlyphs[] = {
    {"bbok", {kGreen, kLime, kNavy}, true},
    {"bbhelp", {kTeal, kAqua, kNavy}, true},
    {"bbclose", {kNavy, kFuchsia, kPurple, kWhite, kAqua, kBlack, kLime, kGrey}, false},
};

TEST(Glyphs, HoldThePictureAndItsDisabledFormOnATransparentBackground) {
    for (const GlyphCase& glyph : kGlyphs) {
        // Each file holds two square pictures side by side, the normal one on the left and the
        // disabled one on the right. At scale 2 the file is 72 x 36 and the right half starts at
        // column 36.
        for (const int scale : {1, 2}) {
            const QString name =
                QStringLiteral("ui/resources/glyphs/%1%2.xpm")
                    .arg(QLatin1String(glyph.name), scale == 2 ? QStringLiteral("@2x") : QString());
            SCOPED_TRACE(name.toStdString());
            const QImage image = load(name);
            // Stops here on a wrong size, since the pixel reads below rely on both halves being
            // inside the image.
            ASSERT_EQ(image.size(), QSize(36 * scale, 18 * scale));
            const int half = 18 * scale;

            EXPECT_EQ(colourAt(image, 0, image.height() - 1), kTransparent)
                << "bottom-left pixel is not transparent";
            // The transparent background takes one of the 16 places.
            EXPECT_LE(colourCounts(image).size(), 16u);

            const auto picture = colourCounts(image, 0, half);
            for (const QRgb colour : glyph.colours) {
                EXPECT_TRUE(picture.contains(colour)) << "lacks #" << std::hex << colour;
            }
            const auto disabled = colourCounts(image, half, half);
            EXPECT_TRUE(disabled.contains(kGrey));
            EXPECT_TRUE(disabled.contains(kWhite));
            // Grey, white and the transparent background make three.
            EXPECT_EQ(disabled.size(), 3u) << "disabled picture is not just grey and white";

            // The disabled picture shows the same shape: an outline of the mark, or the door
            // pixel for pixel.
            int outlineOnMark = 0, outlineOffMark = 0, holes = 0;
            for (int y = 0; y < half; ++y) {
                for (int x = 0; x < half; ++x) {
                    const bool onMark = colourAt(image, x, y) != kTransparent;
                    const QRgb shown = colourAt(image, half + x, y);
                    if (!glyph.disabledIsOutline) {
                        EXPECT_EQ(onMark, shown != kTransparent) << "at " << x << "," << y;
                    } else if (shown == kGrey) {
                        // The conditional picks which counter to increment. White pixels are left
                        // out of both, so white may lie beside the mark without failing the test.
                        ++(onMark ? outlineOnMark : outlineOffMark);
                    } else if (onMark && shown == kTransparent) {
                        // A pixel of the mark that the disabled form leaves open.
                        ++holes;
                    }
                }
            }
            if (glyph.disabledIsOutline) {
                // Without this check, a disabled picture with no grey on the mark could still pass
                // the next one.
                EXPECT_GT(outlineOnMark, 0);
                EXPECT_EQ(outlineOffMark, 0) << "grey outline strays off the mark";
                EXPECT_GT(holes, 0) << "disabled mark is filled, not an outline";
            }
        }
    }
}

// The icon as every size shows it: a navy square, a teal frame that encloses the white lettering.
void expectIconDesign(const QImage& image, int size) {
    // A fatal assertion leaves only this function, so a caller's loop goes on with the next size.
    // The corner and side coordinates below depend on it.
    ASSERT_EQ(image.size(), QSize(size, size));
    const auto counts = colourCounts(image);
    EXPECT_FALSE(counts.contains(kTransparent)) << "icon is not opaque";
    EXPECT_LE(counts.size(), 16u);
    // Compares the pixel counts, not the colours, to find the colour that covers the largest area.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    EXPECT_EQ(most->first, kNavy);
    EXPECT_TRUE(counts.contains(kWhite));
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, size - 1)}) {
        EXPECT_EQ(image.pixel(corner), kNavy) << "at " << corner.x() << "," << corner.y();
    }
    // Walking in from the middle of each side, the frame comes before anything else.
    const int middle = size / 2;
    // Each walk is a start point and a step. For size 32 the first starts at (0, 16) and moves
    // right, the second at (31, 16) and moves left.
    const std::array<std::array<int, 4>, 4> walks{{
        {0, middle, 1, 0},
        {size - 1, middle, -1, 0},
        {middle, 0, 0, 1},
        {middle, size - 1, 0, -1},
    }};
    for (const auto& [x0, y0, dx, dy] : walks) {
        int x = x0, y = y0;
        // The next position is tested before the step, so x and y stay inside the image. If a line
        // is navy throughout, the walk ends at the far edge on navy and the check for teal fails.
        while (image.valid(x + dx, y + dy) && image.pixel(x, y) == kNavy) {
            x += dx;
            y += dy;
        }
        EXPECT_EQ(image.pixel(x, y), kTeal) << "from " << x0 << "," << y0;
    }
}

TEST(MainIcon, EverySizeTheWindowShowsIsTheIconsDesign) {
    // The 32-pixel picture has no size in its name and is tested separately below.
    for (const int size : {16, 20, 24, 40, 48}) {
        const QString name = QStringLiteral("ui/resources/icons/mainicon-%1.xpm").arg(size);
        SCOPED_TRACE(name.toStdString());
        expectIconDesign(load(name), size);
    }
}

TEST(MainIcon, IsAnOpaqueIconOf32PixelsAndTwiceThatForRatio2) {
    {
        SCOPED_TRACE("mainicon.xpm");
        expectIconDesign(load("ui/resources/icons/mainicon.xpm"), 32);
    }
    {
        SCOPED_TRACE("mainicon@2x.xpm");
        expectIconDesign(load("ui/resources/icons/mainicon@2x.xpm"), 64);
    }
}

// Reads from the last byte back to the first, for at most four bytes that must lie within data.
// The bytes E8 02 00 00 give 0, 0, 2 and then 2 * 256 + 232 = 744.
std::uint32_t littleEndian(const QByteArray& data, int at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        // Where char is signed, a byte such as E8 would otherwise widen to a negative number and
        // spoil the higher bits.
        value = value << 8 | static_cast<std::uint8_t>(data[at + i]);
    }
    return value;
}

TEST(MainIcon, WindowsIconHoldsOne16ColourImageOf744BytesWithAnEmptyMask) {
    QFile file(kSourceTree + "/app/resources/icons/mainicon.ico");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // A 6-byte header, one 16-byte directory entry and the image. The fixed offsets below are only
    // valid once this size holds.
    ASSERT_EQ(ico.size(), 6 + 16 + 744);

    EXPECT_EQ(littleEndian(ico, 0, 2), 0u);  // reserved
    EXPECT_EQ(littleEndian(ico, 2, 2), 1u);  // an icon, not a cursor
    EXPECT_EQ(littleEndian(ico, 4, 2), 1u);  // one image
    EXPECT_EQ(littleEndian(ico, 6, 1), 32u); // width
    EXPECT_EQ(littleEndian(ico, 7, 1), 32u); // height
    EXPECT_EQ(littleEndian(ico, 8, 1), 16u); // colours
    EXPECT_EQ(littleEndian(ico, 12, 2), 4u); // bits per pixel
    EXPECT_EQ(littleEndian(ico, 14, 4), 744u);
    // The image starts right after the header and the entry: 6 + 16 = 22.
    EXPECT_EQ(littleEndian(ico, 18, 4), 22u);

    const int image = 22;
    EXPECT_EQ(littleEndian(ico, image, 4), 40u);     // bitmap header size
    EXPECT_EQ(littleEndian(ico, image + 8, 4), 64u); // colour rows and mask rows
    EXPECT_EQ(littleEndian(ico, image + 14, 2), 4u); // bits per pixel
    EXPECT_EQ(littleEndian(ico, image + 16, 4), 0u); // uncompressed
    // Skips the 40-byte header, 16 palette entries of 4 bytes and 32 rows of 16 bytes, two pixels
    // to a byte. That gives 638, leaving 128 bytes of the 766: 32 mask rows of 4 bytes.
    const int mask = image + 40 + 16 * 4 + 32 * 16;
    // A set mask bit marks a transparent pixel, so an all-zero mask keeps the whole icon opaque.
    EXPECT_TRUE(std::all_of(ico.begin() + mask, ico.end(), [](char b) { return b == 0; }));

    // Both files pass through load, so this compares decoded pixels, not how each file stores
    // them.
    EXPECT_EQ(load("app/resources/icons/mainicon.ico"), load("ui/resources/icons/mainicon.xpm"));
}

TEST(MainIcon, DesktopIconsComeInEveryThemeSize) {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // A single arg call replaces both places marked %1, giving 16x16 for size 16.
        const QString name =
            QStringLiteral("app/resources/icons/hicolor/%1x%1/apps/org.example.Kalorix.png")
                .arg(size);
        SCOPED_TRACE(name.toStdString());
        const QImage image = load(name);
        expectIconDesign(image, size);
        // At 32 and 64 pixels the desktop icon must also match the window's picture pixel for
        // pixel, not just follow the same design.
        if (size == 32) {
            EXPECT_EQ(image, load("ui/resources/icons/mainicon.xpm"));
        } else if (size == 64) {
            EXPECT_EQ(image, load("ui/resources/icons/mainicon@2x.xpm"));
        }
    }
}

} // namespace
