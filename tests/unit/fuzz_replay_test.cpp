// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the picture decoder's seed corpus and every input the fuzzer ever failed on: each
// must decode or be refused without a crash, a sanitizer report or an oversized picture.
#include "DecodeAndDraw.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(FuzzReplay, EveryCorpusInputDecodesOrIsRefusedSafely) {
    int replayed = 0;
    for (const char* folder : {FUZZ_DIR "/corpus", FUZZ_DIR "/regressions"}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString& name :
             dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.bin")}, QDir::Files)) {
            SCOPED_TRACE(name.toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QImage picture = test_support::DecodeAndDraw(file.readAll());
            if (!picture.isNull()) {
                EXPECT_LE(static_cast<std::size_t>(picture.width()) * picture.height(),
                          platform::JpegLimits{}.maxPixels);
            }
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "the seed corpus is missing";
}

} // namespace
