// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

// After Qt's headers, which say which system this is.
#ifdef Q_OS_WIN
#include "LibrarySearch.h"
#endif

#include <memory>

// The application object: brings up Qt with the platform's look and timing, creates the
// program's windows in order, remembers the first as the main window, which owns the others
// (as their Qt parent) until the end, and runs the event loop.
namespace platform {

class Application {
public:
    // The program takes no command line: only the program name is handed to Qt.
    explicit Application(const char* programName);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates a window of type T for `reference`. The first window created is the main window,
    // built at once and owned by the application; later ones are its secondary windows (kept
    // above it by the window manager), hidden until a command shows them, and built at their
    // first command (Built): `reference` is null until then.
    template <class T> void CreateForm(T*& reference) {
        if (main_ == nullptr) {
            auto form = std::make_unique<T>(nullptr);
            reference = form.get();
            main_ = std::move(form);
        } else {
            reference = nullptr;
        }
    }

    // The secondary window for `reference`, built now if this is the first time it is needed,
    // as a child of the main window, which owns it from then on. For the commands that show a
    // secondary window.
    template <class T> static T& Built(T*& reference) {
        if (reference == nullptr) {
            reference = new T(MainFormOfTheApplication());
        }
        return *reference;
    }

    // The icon in the title bars of all the program's windows, from the pictures in a folder
    // of the program's resources, one for each size.
    static void SetIcon(const QString& folder);

    // The name of the program's desktop entry (without ".desktop"), by which docks and task
    // bars show its windows under the entry's name and icon.
    static void SetDesktopEntry(const QString& name);

    QWidget* MainForm() const { return main_.get(); }

    // Shows the main window and dispatches events until the application is told to end; then
    // waits a little for the desktop to take what the windows handed it (FinishShellCalls),
    // and returns the application's exit code.
    int Run();

private:
    // The main window of the running application, which a secondary window is built in; it
    // is an error to build one without (the program always has an application).
    static QWidget* MainFormOfTheApplication();

    static Application* instance_;

#ifdef Q_OS_WIN
    // Called here, before Qt comes up (members are built in the order they are declared),
    // for its effect: the library search limited to the system folder. Whether that took is
    // kept for nobody: on every Windows that Qt 6 runs on, it does.
    bool librarySearchRestricted_ = RestrictLibrarySearchToTheSystemFolder();
#endif
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    QApplication app_;
    // Destroyed before app_, with the secondary windows, its children.
    std::unique_ptr<QWidget> main_;
};

// The platform's look and feel on top of Qt: Qt's own words in Russian (LoadQtTranslation),
// tooltip timing, the menu font, the menu bar's keyboard highlight and how assistive tools see
// its controls (ApplyPlatformLook). Application does this; tests that bring up Qt on their own
// do too.
void Initialize(QApplication& app);

// The style the windows are drawn in, given the one Qt chose for the system (its name, as
// QStyle::name() has it). The windows were designed in the Vista style, which Qt gives
// Windows 10; Qt gives Windows 11 a style of its own ("windows11"), and there the designed one
// is taken instead. Elsewhere, Qt's choice.
QString DesignedStyleName(const QString& qtsChoice);

// The two halves of Initialize, apart for measuring start-up.
void LoadQtTranslation(QApplication& app);
void ApplyPlatformLook(QApplication& app);

} // namespace platform
