// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Exercise.h"
#include "rtl/Random.h"

#include <array>
#include <cstdint>
#include <vector>

namespace test_support {

// Replaces the generator with a fixed list of raw draws (0..134) for the life of the object,
// and records the bound each draw was asked for.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<std::int32_t> draws)
        : draws_(std::move(draws)) {
        rtl::SetDrawSource([this](std::int32_t n) {
            requests_.push_back(n);
            return draws_.at(next_++);
        });
    }
    ~ScriptedDraws() { rtl::SetDrawSource({}); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    const std::vector<std::int32_t>& requests() const { return requests_; }

private:
    std::vector<std::int32_t> draws_;
    std::vector<std::int32_t> requests_;
    std::size_t next_ = 0;
};

// The raw draws that give these element values (value = draw - offset).
inline std::vector<std::int32_t>
DrawsFor(const std::array<std::int32_t, exercise::ElementCount>& values) {
    std::vector<std::int32_t> draws;
    draws.reserve(values.size());
    for (std::int32_t v : values) {
        draws.push_back(v + exercise::Offset);
    }
    return draws;
}

} // namespace test_support
