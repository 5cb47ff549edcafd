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
        rtl::SetDrawSource(&ScriptedDraws::Draw, this);
    }
    ~ScriptedDraws() { rtl::SetDrawSource(nullptr, nullptr); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;

    const std::vector<std::int32_t>& requests() const { return requests_; }

private:
    static std::int32_t Draw(std::int32_t n, void* context) {
        auto* self = static_cast<ScriptedDraws*>(context);
        self->requests_.push_back(n);
        return self->draws_.at(self->next_++);
    }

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
