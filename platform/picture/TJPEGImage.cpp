// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TJPEGImage.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <vector>

#include <jpeglib.h>

namespace platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, whose default ends the process. Ours
// jumps back into the decoder instead. The functions that set the jump point hold nothing
// with a destructor, so the jump skips no C++ clean-up.
struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to `base`, and JumpOut casts it back to
    // the whole structure. ScanLimit relies on the same layout.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Silent(j_common_ptr /*info*/) {}

struct ScanLimit {
    jpeg_progress_mgr base;
    int maxScans;
};

// libjpeg calls this as it works. With maxScans at 64, reaching scan 65 abandons the picture as an
// error would.
void CheckScans(j_common_ptr info) {
    auto* limit = reinterpret_cast<ScanLimit*>(info->progress);
    const auto* decompressor = reinterpret_cast<j_decompress_ptr>(info);
    if (decompressor->input_scan_number > limit->maxScans) {
        JumpOut(info);
    }
}

// jpeg_create_decompress reports its own failures (no memory for the decoder's pools) through
// the error manager too, so it needs a jump point of its own.
bool Create(j_decompress_ptr info, ErrorManager* errors) {
    if (setjmp(errors->jump) != 0) {
        return false;
    }
    jpeg_create_decompress(info);
    return true;
}

bool ReadHeader(j_decompress_ptr info, ErrorManager* errors, const QByteArray& data) {
    if (setjmp(errors->jump) != 0) {
        return false;
    }
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    return jpeg_read_header(info, TRUE) == JPEG_HEADER_OK;
}

// Reads every row into `image`. CMYK rows go through `scratch` and are converted.
bool ReadRows(j_decompress_ptr info, ErrorManager* errors, QImage* image, unsigned char* scratch) {
    // Set anew, because the jump point made in ReadHeader died when that function returned.
    if (setjmp(errors->jump) != 0) {
        return false;
    }
    if (!jpeg_start_decompress(info)) {
        return false;
    }
    const bool cmyk = info->out_color_space == JCS_CMYK;
    // Adobe writes CMYK inverted; most CMYK JPEGs come from Adobe software.
    const bool inverted = cmyk && info->saw_Adobe_marker;
    while (info->output_scanline < info->output_height) {
        const auto row = static_cast<int>(info->output_scanline);
        unsigned char* target = image->scanLine(row);
        JSAMPROW rows[1] = {cmyk ? scratch : target};
        if (jpeg_read_scanlines(info, rows, 1) != 1) {
            return false;
        }
        if (cmyk) {
            for (JDIMENSION x = 0; x < info->output_width; ++x) {
                const unsigned char* p = scratch + 4 * x;
                // Inverted samples already hold 255 minus the ink. Either way `v` and `k` are the
                // light left: 200 and 128 give 200 * 128 / 255 = 100.
                const unsigned k = inverted ? p[3] : 255U - p[3];
                for (int c = 0; c < 3; ++c) {
                    const unsigned v = inverted ? p[c] : 255U - p[c];
                    target[3 * x + static_cast<unsigned>(c)] =
                        static_cast<unsigned char>(v * k / 255U);
                }
            }
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray& data, const JpegLimits& limits) {
    if (data.isEmpty()) {
        return {}; // jpeg_mem_src itself rejects an empty buffer
    }
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOut;
    errors.base.output_message = Silent;
    ScanLimit scanLimit{};
    scanLimit.base.progress_monitor = CheckScans;
    scanLimit.maxScans = limits.maxScans;

    QImage image;
    if (!Create(&info, &errors)) {
        jpeg_destroy_decompress(&info); // frees whatever was made before the failure
        return image;
    }
    info.mem->max_memory_to_use = limits.maxDecoderMemory;
    info.progress = &scanLimit.base;

    std::vector<unsigned char> scratch;
    if (ReadHeader(&info, &errors, data)) {
        const std::size_t pixels = std::size_t{info.image_width} * info.image_height;
        const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
        if (pixels > 0 && pixels <= limits.maxPixels) {
            image = QImage(static_cast<int>(info.image_width), static_cast<int>(info.image_height),
                           QImage::Format_RGB888);
            if (cmyk) {
                scratch.resize(std::size_t{info.image_width} * 4U);
            }
            if (image.isNull() || !ReadRows(&info, &errors, &image, scratch.data())) {
                image = QImage();
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return image;
}

void TJPEGImage::LoadFromData(QByteArray data) {
    data_ = std::move(data);
    // Drops the old pixels, so references obtained from Bitmap() end here.
    bitmap_.reset();
}

const QImage& TJPEGImage::Bitmap() const {
    // A failed decode is kept too, as a null image, so bad data is not decoded again at each
    // painting.
    if (!bitmap_) {
        bitmap_ = DecodeJpeg(data_);
    }
    return *bitmap_;
}

} // namespace platform
