// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Exercise.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace test_support {

// The index and value of a line "<i>-й элемент = <v>" (i digits, v digits after an optional
// minus), or nothing for any other line.
inline std::optional<std::pair<int, int>> ParseElementLine(const QString& line) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]+)-й элемент = (-?[0-9]+)")));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

// Whether the main window shows one consistent run: the list holds exactly the fifteen lines
// "<i>-й элемент = <v>", numbered 1 to 15 in order, every value in the drawing range, and the
// two labels name the smallest value and the index where it first stands.
inline ::testing::AssertionResult ListAndLabelsAgree(const QString& list, const QString& label1,
                                                     const QString& label2) {
    const QStringList lines = list.split(QLatin1Char('\n'));
    if (lines.size() != exercise::ElementCount) {
        return ::testing::AssertionFailure() << lines.size() << " lines";
    }
    int smallest = 0;
    int index = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const auto parsed = ParseElementLine(lines[i]);
        if (!parsed || parsed->first != i + 1) {
            return ::testing::AssertionFailure()
                   << "line " << i + 1 << ": " << lines[i].toStdString();
        }
        const int v = parsed->second;
        if (v < exercise::LowestValue || v > exercise::HighestValue) {
            return ::testing::AssertionFailure() << "value out of range: " << v;
        }
        if (i == 0 || v < smallest) {
            smallest = v;
            index = i + 1;
        }
    }
    if (label1 != QString::fromStdString(exercise::MinCaption(smallest)) ||
        label2 != QString::fromStdString(exercise::IndexCaption(index))) {
        return ::testing::AssertionFailure()
               << label1.toStdString() << " / " << label2.toStdString() << " for smallest "
               << smallest << " at " << index;
    }
    return ::testing::AssertionSuccess();
}

} // namespace test_support
