// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the picture decoder and, when they decode, draws the picture as the
// About window would. Built with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
// (the fuzz preset); scripts/fuzz runs it.
#include "DecodeAndDraw.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test_support::DecodeAndDraw(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
