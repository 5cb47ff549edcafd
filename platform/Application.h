#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The application object: brings up Qt with the platform's look and timing, creates the
// program's windows in order, remembers the first as the main window, owns all of them until
// the end, and runs the event loop.
namespace platform {

// Work that the main window's first frame does not need (the secondary windows, the title bar
// icon) is done once that frame is on the screen: after the window's first paint, from the
// event loop. A queued call that reaches the main window before then (a menu command is one)
// has all of it done first, so a command always finds the secondary windows built.
class AfterFirstFrame : public QObject {
public:
    void Add(std::function<void()> job) { pending_.push_back(std::move(job)); }
    bool Pending() const { return !pending_.empty(); }
    // Watches `main` for its first paint; runs nothing yet.
    void Watch(QWidget& main);
    // Runs every pending job now, in the order they were added.
    void RunNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::function<void()>> pending_;
    bool scheduled_ = false;
};

class Application {
public:
    // The program takes no command line: only the program name is handed to Qt.
    explicit Application(const char* programName);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates a window of type T and stores it in `reference`. The first window created is the
    // main window, built at once; later ones are its secondary windows (kept above it by the
    // window manager), hidden until a command shows them: they are built, in order, as soon as
    // the main window is on the screen (see AfterFirstFrame); `reference` is null until then.
    template <class T> void CreateForm(T*& reference) {
        if (forms_.empty()) {
            Keep(std::make_unique<T>(nullptr), reference);
            return;
        }
        later_.Add([this, &reference] { Keep(std::make_unique<T>(MainForm()), reference); });
    }

    // The icon in the title bars of all the program's windows, from the pictures in a folder
    // of the program's resources, one for each size; set once the main window is on the screen.
    void SetIcon(const QString& folder);

    // The name of the program's desktop entry (without ".desktop"), by which docks and task
    // bars show its windows under the entry's name and icon.
    static void SetDesktopEntry(const QString& name);

    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main window and dispatches events until the application is told to end.
    int Run();

private:
    template <class T> void Keep(std::unique_ptr<T> form, T*& reference) {
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    QApplication app_;
    // Destroyed before app_, last created first.
    std::vector<std::unique_ptr<QWidget>> forms_;
    AfterFirstFrame later_;
};

// The platform's look and feel on top of Qt: Qt's own words in Russian (LoadQtTranslation),
// tooltip timing, the menu font, the menu bar's keyboard highlight and how assistive tools see
// its controls (ApplyPlatformLook). Application does this; tests that bring up Qt on their own
// do too.
void Initialize(QApplication& app);

// The two halves of Initialize, apart for measuring start-up.
void LoadQtTranslation(QApplication& app);
void ApplyPlatformLook(QApplication& app);

// Sets the windows' icon from the pictures in a folder (Application::SetIcon, at once).
void SetWindowIcon(const QString& folder);

} // namespace platform
