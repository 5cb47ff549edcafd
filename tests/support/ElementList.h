#pragma once

#include "Exercise.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace test_support {

// Whether the main window shows one consistent run: the list holds exactly the fifteen lines
// "<i>-й элемент = <v>", numbered 1 to 15 in order, every value in the drawing range, and the
// two labels name the smallest value and the index where it first stands.
inline ::testing::AssertionResult ListAndLabelsAgree(const QString& list, const QString& label1,
                                                     const QString& label2) {
    static const QRegularExpression line(QStringLiteral("^(\\d+)-й элемент = (-?\\d+)$"));
    const QStringList lines = list.split(QLatin1Char('\n'));
    if (lines.size() != exercise::ElementCount) {
        return ::testing::AssertionFailure() << lines.size() << " lines";
    }
    int smallest = 0;
    int index = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = line.match(lines[i]);
        if (!m.hasMatch() || m.captured(1).toInt() != i + 1) {
            return ::testing::AssertionFailure()
                   << "line " << i + 1 << ": " << lines[i].toStdString();
        }
        const int v = m.captured(2).toInt();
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
