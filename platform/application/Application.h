// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LibrarySearch.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The application object: brings up Qt with the platform's look and timing, creates the
// program's windows in order, remembers the first as the main window, owns all of them until
// the end, and runs the event loop.
namespace platform {

class Application {
public:
    // The program takes no command line: only the program name is handed to Qt.
    explicit Application(const char* programName);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates a window of type T and stores it in `reference`. The first window created is the
    // main window, built at once; later ones are its secondary windows (kept above it by the
    // window manager), hidden until a command shows them, and built at their first command
    // (Built): `reference` is null until then.
    template <class T> void CreateForm(T*& reference) {
        if (forms_.empty()) {
            Keep(std::make_unique<T>(nullptr), reference);
            return;
        }
        secondary_.push_back(
            {&reference, [this, &reference] { Keep(std::make_unique<T>(MainForm()), reference); }});
    }

    // The window created for `reference`, built now if this is the first time it is needed.
    // For the commands that show a secondary window.
    template <class T> static T& Built(T*& reference) {
        if (reference == nullptr && instance_ != nullptr) {
            instance_->Build(&reference);
        }
        return *reference;
    }

    // The icon in the title bars of all the program's windows, from the pictures in a folder
    // of the program's resources, one for each size.
    static void SetIcon(const QString& folder);

    // The name of the program's desktop entry (without ".desktop"), by which docks and task
    // bars show its windows under the entry's name and icon.
    static void SetDesktopEntry(const QString& name);

    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main window and dispatches events until the application is told to end; then
    // waits a little for the desktop to take what the windows handed it (FinishShellCalls),
    // and returns the application's exit code.
    int Run();

private:
    template <class T> void Keep(std::unique_ptr<T> form, T*& reference) {
        reference = form.get();
        forms_.push_back(std::move(form));
    }
    // Builds the secondary window created for the variable at `reference`, once.
    void Build(const void* reference);

    struct Secondary {
        const void* reference;
        std::function<void()> build;
    };
    static Application* instance_;

    // Before Qt comes up: members are built in the order they are declared.
    bool librarySearchRestricted_ = RestrictLibrarySearchToTheSystemFolder();
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    QApplication app_;
    // Destroyed before app_, last created first.
    std::vector<std::unique_ptr<QWidget>> forms_;
    // The secondary windows not built yet.
    std::vector<Secondary> secondary_;
};

// The platform's look and feel on top of Qt: Qt's own words in Russian (LoadQtTranslation),
// tooltip timing, the menu font, the menu bar's keyboard highlight and how assistive tools see
// its controls (ApplyPlatformLook). Application does this; tests that bring up Qt on their own
// do too.
void Initialize(QApplication& app);

// The two halves of Initialize, apart for measuring start-up.
void LoadQtTranslation(QApplication& app);
void ApplyPlatformLook(QApplication& app);

} // namespace platform
