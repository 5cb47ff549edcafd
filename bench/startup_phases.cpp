// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up in phases: the steps the program's entry point takes, or a baseline's, each
// marked, up to the first frame on the screen; then it exits. Prints one line per phase,
// "<phase>\t<microseconds>\t<resident KiB at its end>" (the first phase, before main, has no
// time of its own here). Under callgrind, every mark also dumps the instructions counted
// since the previous one, so that the phases can be compared in instructions, which the
// machine's load does not change.
//
//   startup_phases [program|replica|bare]
#include "Application.h"
#include "BareWindow.h"
#include "Replica.h"
#include "ResidentSet.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QEvent>

#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Phases {
public:
    void Mark(const char* name) {
        const auto now = std::chrono::steady_clock::now();
        phases_.push_back({name, now - last_, test_support::ResidentKiB()});
        last_ = now;
        CALLGRIND_DUMP_STATS_AT(name);
    }

    void Print() const {
        for (const Phase& phase : phases_) {
            std::printf(
                "%s\t%lld\t%ld\n", phase.name,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(phase.took).count()),
                phase.residentKiB);
        }
    }

private:
    struct Phase {
        const char* name;
        std::chrono::steady_clock::duration took;
        long residentKiB;
    };
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::vector<Phase> phases_;
};

// Watches a window until it has painted itself for the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void ShowAndWaitForTheFirstFrame(QWidget& window) {
    const FirstPaint paint(window);
    window.show();
    while (!paint.painted) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The painted frame goes to the screen when the event loop flushes it.
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    Phases phases;
    phases.Mark("before-main");
    const std::string who = argc > 1 ? argv[1] : "program";
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    phases.Mark("qapplication");
    if (who == "bare") {
        const std::unique_ptr<QMainWindow> window = MakeBareWindow();
        phases.Mark("window");
        ShowAndWaitForTheFirstFrame(*window);
        phases.Mark("first-frame");
    } else if (who == "replica") {
        replica::PrepareApplication(app);
        phases.Mark("translation");
        const std::unique_ptr<QMainWindow> window = replica::MakeMainWindow();
        phases.Mark("window");
        replica::MakeCodeWindow(window.get());
        phases.Mark("code-window");
        replica::MakeAboutWindow(window.get());
        phases.Mark("about-window");
        ShowAndWaitForTheFirstFrame(*window);
        phases.Mark("first-frame");
    } else {
        // The steps of the program's entry point (app/main.cpp and platform::Application).
        platform::LoadQtTranslation(app);
        phases.Mark("translation");
        platform::ApplyPlatformLook(app);
        phases.Mark("look");
        platform::Application::SetIcon(QStringLiteral(":/icons"));
        phases.Mark("icon");
        const auto form1 = std::make_unique<TForm1>();
        Form1 = form1.get();
        phases.Mark("window");
        ShowAndWaitForTheFirstFrame(*Form1);
        phases.Mark("first-frame");
        // The secondary windows, which the program builds at their first command.
        const auto form2 = std::make_unique<TForm2>(Form1);
        Form2 = form2.get();
        const auto form3 = std::make_unique<TForm3>(Form1);
        Form3 = form3.get();
        phases.Mark("after-first-frame");
        phases.Print();
        return 0;
    }
    phases.Print();
    return 0;
}
