// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how long a program takes from exec until its main window is on the screen, complete,
// and how much memory it then holds, and how long a press then takes to its painted outcome. It
// starts the program, polls the screen with XGetImage until every given pixel shows what it
// should, and reads the program's resident set size 300 ms later. Given a press, it then moves
// the pointer to the point and clicks there (XTest, as a mouse would), and polls the screen
// until every given rectangle differs from what it showed before the click. Runs the programs
// alternately, so that both see the same machine, and prints one line per run:
// "<label> <milliseconds> <rss KiB> <press milliseconds, or ->".
//
//   startup_probe [--runner CMD] [--settle CMD] RUNS LABEL=PROGRAM=SPOTS[=PRESS] [...]
//
// SPOTS is X,Y,RRGGBB[;...]; PRESS is X,Y;LEFT,TOP,WIDTH,HEIGHT[;...]: where to click, and the
// rectangles the outcome changes (all of them, to count as painted).
//
// --runner starts each program through a command (`wine`, for a Windows program); --settle
// runs a command after each run and waits for it (`wineserver -w`: the next run starts Wine
// afresh). Their words are split at spaces.
//
// A colour of "grey" matches any light neutral grey (a button face or a menu bar, whose exact
// shade is the style's).
#include "ResidentSet.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Spot {
    int x = 0;
    int y = 0;
    int rgb = -1; // -1: any light neutral grey
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Press {
    int x = 0;
    int y = 0;
    std::vector<Rect> outcome;
};

struct Program {
    std::string label;
    std::string path;
    std::vector<Spot> spots;
    std::optional<Press> press;
};

struct Commands {
    std::vector<std::string> runner;
    std::vector<std::string> settle;
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

Program Parse(const std::string& argument) {
    const std::vector<std::string> fields = Split(argument, '=');
    if (fields.size() != 3 && fields.size() != 4) {
        std::fprintf(stderr, "startup_probe: cannot read %s\n", argument.c_str());
        std::exit(2);
    }
    Program program{fields[0], fields[1], {}, std::nullopt};
    for (const std::string& spot : Split(fields[2], ';')) {
        const std::vector<std::string> xyc = Split(spot, ',');
        if (xyc.size() != 3) {
            std::fprintf(stderr, "startup_probe: cannot read spot %s\n", spot.c_str());
            std::exit(2);
        }
        program.spots.push_back({std::stoi(xyc[0]), std::stoi(xyc[1]),
                                 xyc[2] == "grey" ? -1 : std::stoi(xyc[2], nullptr, 16)});
    }
    if (fields.size() == 4) {
        const std::vector<std::string> parts = Split(fields[3], ';');
        const std::vector<std::string> point = Split(parts[0], ',');
        if (parts.size() < 2 || point.size() != 2) {
            std::fprintf(stderr, "startup_probe: cannot read press %s\n", fields[3].c_str());
            std::exit(2);
        }
        Press press{std::stoi(point[0]), std::stoi(point[1]), {}};
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::vector<std::string> r = Split(parts[i], ',');
            if (r.size() != 4) {
                std::fprintf(stderr, "startup_probe: cannot read rectangle %s\n", parts[i].c_str());
                std::exit(2);
            }
            press.outcome.push_back(
                {std::stoi(r[0]), std::stoi(r[1]), std::stoi(r[2]), std::stoi(r[3])});
        }
        program.press = press;
    }
    return program;
}

bool Matches(unsigned long pixel, int rgb) {
    const int r = static_cast<int>((pixel >> 16U) & 0xFFU);
    const int g = static_cast<int>((pixel >> 8U) & 0xFFU);
    const int b = static_cast<int>(pixel & 0xFFU);
    if (rgb < 0) {
        return r > 180 && std::abs(r - g) < 10 && std::abs(g - b) < 10;
    }
    return r == ((rgb >> 16) & 0xFF) && g == ((rgb >> 8) & 0xFF) && b == (rgb & 0xFF);
}

bool Shown(Display* display, const std::vector<Spot>& spots) {
    const Window root = DefaultRootWindow(display);
    for (const Spot& spot : spots) {
        XImage* image = XGetImage(display, root, spot.x, spot.y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const bool match = Matches(XGetPixel(image, 0, 0), spot.rgb);
        XDestroyImage(image);
        if (!match) {
            return false;
        }
    }
    return true;
}

// What the screen shows in each rectangle, as the server sends it.
std::vector<std::vector<char>> Grab(Display* display, const std::vector<Rect>& rects) {
    const Window root = DefaultRootWindow(display);
    std::vector<std::vector<char>> grabbed;
    for (const Rect& rect : rects) {
        std::vector<char>& bytes = grabbed.emplace_back();
        XImage* image =
            XGetImage(display, root, rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap);
        if (image != nullptr) {
            bytes.assign(image->data, image->data + image->bytes_per_line * image->height);
            XDestroyImage(image);
        }
    }
    return grabbed;
}

// Clicks at the press's point and returns the milliseconds from the button's release until
// every rectangle of the outcome has changed, or a negative number if they did not within 10 s.
double TimePress(Display* display, const Press& press) {
    using Clock = std::chrono::steady_clock;
    XTestFakeMotionEvent(display, -1, press.x, press.y, CurrentTime);
    XSync(display, False);
    const std::vector<std::vector<char>> before = Grab(display, press.outcome);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    const Clock::time_point released = Clock::now();
    while (Clock::now() - released < std::chrono::seconds(10)) {
        const std::vector<std::vector<char>> now = Grab(display, press.outcome);
        bool all = true;
        for (std::size_t i = 0; i < now.size() && all; ++i) {
            all = now[i] != before[i];
        }
        if (all) {
            return std::chrono::duration<double, std::milli>(Clock::now() - released).count();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
}

// Waits until the screen no longer shows any of the program's spots, so that the next run
// starts from a screen without the previous window.
void WaitGone(Display* display, const std::vector<Spot>& spots) {
    for (int i = 0; i < 500 && Shown(display, spots); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Starts `words` (found on PATH), returns its process id, or -1.
pid_t Spawn(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[0]);
        return -1;
    }
    return pid;
}

bool RunOnce(Display* display, const Program& program, const Commands& commands) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> words = commands.runner;
    words.push_back(program.path);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(words);
    if (pid < 0) {
        return false;
    }
    bool shown = false;
    Clock::time_point frame;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (Shown(display, program.spots)) {
            frame = Clock::now();
            shown = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    long rss = -1;
    double pressMs = -1;
    if (shown) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        rss = test_support::ResidentKiB(pid);
        if (program.press) {
            pressMs = TimePress(display, *program.press);
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!commands.settle.empty()) {
        const pid_t settle = Spawn(commands.settle);
        if (settle > 0) {
            waitpid(settle, &status, 0);
        }
    }
    WaitGone(display, program.spots);
    if (!shown) {
        std::fprintf(stderr, "startup_probe: %s never showed its window\n", program.label.c_str());
        return false;
    }
    if (program.press && pressMs < 0) {
        std::fprintf(stderr, "startup_probe: %s never painted the outcome of a press\n",
                     program.label.c_str());
        return false;
    }
    const double ms = std::chrono::duration<double, std::milli>(frame - start).count();
    if (program.press) {
        std::printf("%s %.2f %ld %.2f\n", program.label.c_str(), ms, rss, pressMs);
    } else {
        std::printf("%s %.2f %ld -\n", program.label.c_str(), ms, rss);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Commands commands;
    int first = 1;
    for (; first + 1 < argc && std::string(argv[first]).rfind("--", 0) == 0; first += 2) {
        const std::string option = argv[first];
        if (option == "--runner") {
            commands.runner = Split(argv[first + 1], ' ');
        } else if (option == "--settle") {
            commands.settle = Split(argv[first + 1], ' ');
        } else {
            break;
        }
    }
    if (argc - first < 2 || std::string(argv[first]).rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: startup_probe [--runner CMD] [--settle CMD] RUNS "
                             "LABEL=PROGRAM=SPOTS[=PRESS] ...\n");
        return 2;
    }
    const int runs = std::atoi(argv[first]);
    std::vector<Program> programs;
    for (int i = first + 1; i < argc; ++i) {
        programs.push_back(Parse(argv[i]));
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        for (const Program& program : programs) {
            ok = ok && RunOnce(display, program, commands);
        }
    }
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
