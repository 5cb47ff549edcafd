// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <optional>

namespace platform {

// What a picture may cost to decode. A header can claim any size up to 65500 x 65500; these
// keep a bogus one from taking gigabytes.
struct JpegLimits {
    std::size_t maxPixels = 4096U * 4096U;
    long maxDecoderMemory = 64L * 1024 * 1024; // libjpeg's own large buffers
    int maxScans = 64;                         // progressive pictures
};

// Decodes JPEG data with libjpeg into a 24-bit RGB image. Grayscale and CMYK pictures are
// converted. Data that is not a JPEG, is corrupt, or exceeds the limits gives a null image;
// nothing is printed and the process goes on. A truncated picture decodes as far as it goes
// (libjpeg fills the rest) rather than failing.
QImage DecodeJpeg(const QByteArray& data, const JpegLimits& limits = {});

// A JPEG picture as a window holds it: the compressed bytes, loaded with the window, and the
// pixels, decoded only when first asked for (normally by the first painting).
class TJPEGImage {
public:
    TJPEGImage() = default;
    explicit TJPEGImage(QByteArray data)
        : data_(std::move(data)) {}

    void LoadFromData(QByteArray data);
    bool Empty() const { return data_.isEmpty(); }
    bool Decoded() const { return bitmap_.has_value(); }

    // The decoded picture; null if the data could not be decoded.
    const QImage& Bitmap() const;

private:
    QByteArray data_;
    mutable std::optional<QImage> bitmap_;
};

} // namespace platform
