// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TJPEGImage.h"

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// A fatal assertion cannot be used in a function that returns a value, so a file that does not
// open records a failure and the caller goes on with an empty array.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray Fixture(const char* name) {
    return ReadFile(QStringLiteral(JPEG_FIXTURES "/") + QLatin1String(name));
}

QByteArray Photograph() {
    return ReadFile(QStringLiteral(PHOTO_FILE));
}

// Offset of the first frame header (SOF0..SOF2) in a JPEG stream.
qsizetype FrameHeader(const QByteArray& data) {
    // The search starts after the two-byte start marker and takes the first matching byte pair
    // without following segment lengths. The casts matter where char is signed: there a stored FF
    // would compare as -1 and never equal 0xFF.
    for (qsizetype i = 2; i + 1 < data.size(); ++i) {
        const auto marker = static_cast<unsigned char>(data[i + 1]);
        if (static_cast<unsigned char>(data[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            return i;
        }
    }
    ADD_FAILURE() << "no frame header";
    return -1;
}

// The same stream with the frame header claiming another size.
QByteArray ClaimingSize(QByteArray data, int width, int height) {
    // The array is taken by value, so the caller's stream stays as it was. Only the claimed size
    // changes; the compressed data is still that of the original picture.
    const qsizetype sof = FrameHeader(data);
    // FF Cx, length (2), precision (1), height (2), width (2)
    data[sof + 5] = static_cast<char>(height >> 8);
    // JPEG stores sizes with the high byte first: 4000 is 0x0FA0, written as 0F then A0.
    data[sof + 6] = static_cast<char>(height & 0xFF);
    data[sof + 7] = static_cast<char>(width >> 8);
    data[sof + 8] = static_cast<char>(width & 0xFF);
    return data;
}

// JPEG is lossy, so each channel may be off by the tolerance on its own.
void ExpectNear(QRgb actual, QColor expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance) << where;
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance) << where;
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance) << where;
}

struct QuadrantCase {
    const char* file;
    QColor topLeft, topRight, bottomLeft, bottomRight;
};

TEST(DecodeJpeg, DecodesEveryKindOfPictureToRgb) {
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    // The grey levels ImageMagick stored for the same quadrants (make_fixtures.sh).
    const QColor greyRed(54, 54, 54), greyGreen(182, 182, 182), greyBlue(18, 18, 18);
    const QuadrantCase cases[] = {
        {"baseline.jpg", red, green, blue, white},
        {"progressive.jpg", red, green, blue, white},
        {"cmyk.jpg", red, green, blue, white},
        {"grayscale.jpg", greyRed, greyGreen, greyBlue, white},
    };
    for (const QuadrantCase& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image = platform::DecodeJpeg(Fixture(c.file));
        // Fatal, because the pixel reads below need a real image; a failure here also skips the
        // remaining cases.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(16, 16));
        // Each quadrant is 8 pixels wide and high. Coordinates 3 and 12 lie well inside them, away
        // from the edge at 8 where compression can blend neighbouring colours.
        ExpectNear(image.pixel(3, 3), c.topLeft, 12, "top left");
        ExpectNear(image.pixel(12, 3), c.topRight, 12, "top right");
        ExpectNear(image.pixel(3, 12), c.bottomLeft, 12, "bottom left");
        ExpectNear(image.pixel(12, 12), c.bottomRight, 12, "bottom right");
    }
}

TEST(DecodeJpeg, DecodesTheBuiltInPhotograph) {
    const QImage image = platform::DecodeJpeg(Photograph());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(290, 329));
    // Deep blue at the top of the sky, the pale sun low on the right, a dark lake below.
    const QRgb sky = image.pixel(20, 10);
    EXPECT_LT(qRed(sky), 70);
    EXPECT_GT(qBlue(sky), 80);
    const QRgb sun = image.pixel(196, 150);
    EXPECT_GT(qRed(sun), 230);
    EXPECT_GT(qGreen(sun), 200);
    const QRgb lake = image.pixel(40, 320);
    // The limit is on the sum, so the three channels must average below 110 while a single one may
    // be higher.
    EXPECT_LT(qRed(lake) + qGreen(lake) + qBlue(lake), 3 * 110);
}

TEST(DecodeJpeg, RejectsBadDataWithoutEndingTheProcess) {
    const QByteArray photo = Photograph();
    QByteArray twelveBit = Fixture("baseline.jpg");
    // The precision byte follows the two marker bytes and the two length bytes, hence offset 4.
    twelveBit[FrameHeader(twelveBit) + 4] = 12; // a precision this decoder cannot do
    QByteArray noFrame = photo;
    noFrame[FrameHeader(noFrame) + 1] = static_cast<char>(0xCF); // an unknown frame type

    // The cut-off header keeps 6 bytes from the marker on, so it ends between the two bytes of the
    // height. The 60000 x 60000 claim amounts to 3.6 billion pixels from a small file, which must
    // be refused on the header's word.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArrayLiteral("this is not a picture at all")},
        {"start marker only", QByteArrayLiteral("\xFF\xD8")},
        {"start marker then zeros", QByteArrayLiteral("\xFF\xD8") + QByteArray(200, '\0')},
        {"header cut off", photo.left(FrameHeader(photo) + 6)},
        {"twelve-bit samples", twelveBit},
        {"unknown frame type", noFrame},
        {"zero width", ClaimingSize(Fixture("baseline.jpg"), 0, 16)},
        {"60000 x 60000", ClaimingSize(photo, 60000, 60000)},
        // Within the pixel limit, but a progressive picture this size needs its whole
        // coefficient store in memory: more than the decoder may use.
        {"progressive 4000 x 4000", ClaimingSize(Fixture("progressive.jpg"), 4000, 4000)},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        // A null image is required each time, and reaching the next case shows that the process
        // survived this one.
        EXPECT_TRUE(platform::DecodeJpeg(data).isNull());
    }
}

// A plain grey baseline picture of this size, as libjpeg writes it.
QByteArray EncodeJpeg(JDIMENSION width, JDIMENSION height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray data(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return data;
}

// The decoder takes pictures of up to 4096 x 4096 pixels (TJPEGImage.h), and refuses a larger
// one before decoding it: one row or one column more is too many.
TEST(DecodeJpeg, DecodesPicturesUpToItsLimitAndRefusesLarger) {
    const QImage atTheLimit = platform::DecodeJpeg(EncodeJpeg(4096, 4096));
    EXPECT_EQ(atTheLimit.size(), QSize(4096, 4096));
    for (const QSize over : {QSize(4096, 4097), QSize(4097, 4096)}) {
        SCOPED_TRACE(over.width());
        EXPECT_TRUE(platform::DecodeJpeg(EncodeJpeg(over.width(), over.height())).isNull());
    }
}

TEST(DecodeJpeg, LimitsTheNumberOfProgressiveScans) {
    const QByteArray progressive = Fixture("progressive.jpg");
    // The control: the same bytes decode under the default limits, so the refusal below can only
    // come from the lower scan limit.
    ASSERT_FALSE(platform::DecodeJpeg(progressive).isNull());
    platform::JpegLimits strict;
    strict.maxScans = 2;
    EXPECT_TRUE(platform::DecodeJpeg(progressive, strict).isNull());
}

TEST(DecodeJpeg, ShowsWhatATruncatedPictureHolds) {
    const QByteArray photo = Photograph();
    const QImage whole = platform::DecodeJpeg(photo);
    const QImage half = platform::DecodeJpeg(photo.left(photo.size() / 2));
    ASSERT_FALSE(half.isNull());
    EXPECT_EQ(half.size(), whole.size());
    // The top rows arrived intact.
    for (int x = 0; x < whole.width(); x += 29) {
        // Exact equality is fair here, unlike in the colour checks, because both pictures come
        // from the same decoder and the same leading bytes. The step of 29 samples ten columns of
        // the 290.
        EXPECT_EQ(half.pixel(x, 0), whole.pixel(x, 0)) << x;
    }
}

TEST(TJPEGImage, DecodesOnlyWhenFirstAskedAndOnce) {
    platform::TJPEGImage jpeg(Photograph());
    EXPECT_FALSE(jpeg.Empty());
    EXPECT_FALSE(jpeg.Decoded());
    // Held by reference, not copied, so that the address comparison below can show that a second
    // call returns the same object.
    const QImage& first = jpeg.Bitmap();
    EXPECT_TRUE(jpeg.Decoded());
    EXPECT_EQ(first.size(), QSize(290, 329));
    EXPECT_EQ(&jpeg.Bitmap(), &first);

    // New data must discard the earlier picture: the decoded state is reset at once, and the next
    // request yields a null image, not the old photograph.
    jpeg.LoadFromData(QByteArrayLiteral("garbage"));
    EXPECT_FALSE(jpeg.Decoded());
    EXPECT_TRUE(jpeg.Bitmap().isNull());
}

} // namespace
