// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <memory>

namespace test_support {

// The three windows as start-up creates them: in order, the secondary ones beside the main one,
// and the modules' window variables set. Destroyed last-created first; the variables cleared.
class FormSet {
public:
    FormSet()
        : form1_(std::make_unique<TForm1>()) {
        Form1 = form1_.get();
        form2_ = std::make_unique<TForm2>(Form1);
        Form2 = form2_.get();
        form3_ = std::make_unique<TForm3>(Form1);
        Form3 = form3_.get();
    }

    ~FormSet() {
        form3_.reset();
        form2_.reset();
        form1_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    FormSet(const FormSet&) = delete;
    FormSet& operator=(const FormSet&) = delete;

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
};

} // namespace test_support
