// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Forms.h"

#include <memory>

namespace Ui {
class TForm1;
}

// The main window: the task text, the start button that runs the array exercise, the list of
// the elements it drew, the smallest element and its index, and the menu that opens the other
// windows or ends the program.
class TForm1 : public platform::MainForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void Button1Click();
    void N1Click();
    void N2Click();
    void N3Click();

private:
    std::unique_ptr<Ui::TForm1> ui_;
};

extern TForm1* Form1;
