// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

// Sets the icon and desktop entry, passes Form1, Form2 and Form3 to the application in that order,
// and returns Run()'s result as the exit status.
int main(int /*argc*/, char** argv) {
    platform::Application application(argv[0]);
    application.SetIcon(QStringLiteral(":/icons"));
    application.SetDesktopEntry(QStringLiteral("org.example.ArrayExercise"));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    return application.Run();
}
