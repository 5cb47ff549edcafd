// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Forms.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The program-code window: a read-only listing of the main window's source, for the student
// to read beside the running program.
class TForm2 : public platform::ModalForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

extern TForm2* Form2;
