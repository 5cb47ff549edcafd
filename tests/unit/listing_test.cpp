// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program-code window shows a listing of the main window's module to students. These
// tests keep its shape and its order of parts, so that it reads as the module it claims to be.
#include "Exercise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadListing() {
    std::ifstream in(LISTING_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Characters, not bytes: the comments are Russian, two bytes a letter in UTF-8.
std::size_t Characters(const std::string& line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// Plain text that reads the same in any text box: no tabs (they render unevenly), no carriage
// returns, nothing past the 80 columns of a source line (the window scrolls sideways, but a
// student should not have to).
TEST(Listing, IsPlainTextWithinEightyColumns) {
    const std::string text = ReadListing();
    ASSERT_FALSE(text.empty());
    for (const std::string& line : Lines(text)) {
        EXPECT_EQ(line.find('\t'), std::string::npos) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        EXPECT_LE(Characters(line), 80U) << line;
    }
}

TEST(Listing, PresentsThePartsOfTheModuleInOrder) {
    const std::string text = ReadListing();
    // Each pattern must match after the previous one.
    const std::vector<std::string> parts = {
        R"(^// Unit1\.cpp)",                           // the module header
        R"(#include <QPlainTextEdit>)",                // what the module uses
        R"(class TForm1 : public platform::MainForm)", // the window class with its controls
        R"(\bMemo1;)",
        R"(\bControlBar1;)",
        R"(\bButton1;)",
        R"(\bLabel1;)",
        R"(\bMemo2;)",
        R"(\bLabel2;)",
        R"(\bMainMenu1;)",
        R"(\bN1;)",
        R"(\bN2;)",
        R"(\bN3;)",
        R"(void Button1Click\(\);)",
        R"(void N3Click\(\);)",
        R"(void N2Click\(\);)",
        R"(void N1Click\(\);)",
        R"(TForm1\* Form1;)",
        R"(int min, i, nomer;)",
        R"(int massiv\[15 \+ 1\];)", // variables
        R"(#include "Unit2\.h")",
        R"(#include "Unit3\.h")",
        R"(void TForm1::Button1Click\(\))",
        R"(void TForm1::N3Click\(\))",
        R"(void TForm1::N2Click\(\))",
        R"(void TForm1::N1Click\(\))",
    };
    std::size_t from = 0;
    for (const std::string& part : parts) {
        std::smatch match;
        const std::regex pattern(part, std::regex::multiline);
        ASSERT_TRUE(std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(from),
                                      text.cend(), match, pattern))
            << "not found after offset " << from << ": " << part;
        from += static_cast<std::size_t>(match.position(0) + match.length(0));
    }
}

TEST(Listing, TeachesTheExerciseAsTheProgramRunsIt) {
    const std::string text = ReadListing();
    // The same draw, the same strict comparison, the same texts: the generation line follows the
    // exercise's own range and offset.
    const std::string draw = "rtl::Random(" + std::to_string(exercise::DrawRange) + ") - " +
                             std::to_string(exercise::Offset);
    const std::string loop =
        "for (i = 1; i <= " + std::to_string(exercise::ElementCount) + "; i++)";
    for (const std::string& piece :
         {std::string("rtl::Randomize();"), draw, loop, std::string("massiv[i] < min"),
          std::string("\"-й элемент = \""), std::string("\"Наименьший элемент массива: %1\""),
          std::string("\"Номер этого элемента: %1\"")}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

} // namespace
