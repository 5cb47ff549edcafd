// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In-process figures: one press of the start button, one run of the exercise, decoding the
// photograph, and showing the About window, each beside a baseline measured in the same run.
// Runs on Qt's offscreen platform; nothing here needs a display.
#include "Application.h"
#include "Exercise.h"
#include "FormSet.h"
#include "ImageControl.h"
#include "TJPEGImage.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "rtl/Random.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

QByteArray Photograph() {
    QFile file(QStringLiteral(":/photos/author.jpg"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// --- the exercise -------------------------------------------------------------------------

void BM_RunExercise(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(exercise::RunExercise());
    }
}
BENCHMARK(BM_RunExercise);

// Baseline: the fifteen draws alone, from the same generator, without reseeding.
void BM_FifteenRawDraws(benchmark::State& state) {
    rtl::Generator generator(12345);
    for (auto _ : state) {
        for (int i = 0; i < exercise::ElementCount; ++i) {
            benchmark::DoNotOptimize(generator.Below(exercise::DrawRange));
        }
    }
}
BENCHMARK(BM_FifteenRawDraws);

// --- the photograph -----------------------------------------------------------------------

void BM_DecodeWithTJPEGImage(benchmark::State& state) {
    const QByteArray data = Photograph();
    for (auto _ : state) {
        platform::TJPEGImage jpeg(data);
        benchmark::DoNotOptimize(jpeg.Bitmap().constBits());
    }
}
BENCHMARK(BM_DecodeWithTJPEGImage)->Unit(benchmark::kMicrosecond);

// Baseline: the same bytes through the plain libjpeg calls into one buffer, with the library's
// default error handling and no limits.
void BM_DecodeWithPlainLibjpeg(benchmark::State& state) {
    const QByteArray data = Photograph();
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        const std::size_t stride = std::size_t{info.output_width} * 3U;
        pixels.resize(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodeWithPlainLibjpeg)->Unit(benchmark::kMicrosecond);

// --- the windows --------------------------------------------------------------------------

// The windows as start-up creates them, with the main window on the screen.
struct Windows {
    Windows() {
        Form1->show();
        QApplication::processEvents();
    }
    test_support::FormSet forms;
};

// One real press: a click on «Запустить» delivered through the window system and the event
// loop, until the event loop has painted what changed (the list and the two labels).
void BM_RealPress(benchmark::State& state) {
    Windows windows;
    const auto* button = Form1->findChild<QPushButton*>(QStringLiteral("Button1"));
    const QPoint centre = button->mapTo(Form1, button->rect().center());
    for (auto _ : state) {
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, centre);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RealPress)->Unit(benchmark::kMicrosecond);

// One press: the handler, then the whole main window painted with its outcome (an upper bound).
void BM_PressStart(benchmark::State& state) {
    Windows windows;
    for (auto _ : state) {
        Form1->Button1Click();
        Form1->repaint();
    }
}
BENCHMARK(BM_PressStart)->Unit(benchmark::kMicrosecond);

// The two halves of a press, to see where its time goes.
void BM_PressHandlerOnly(benchmark::State& state) {
    Windows windows;
    for (auto _ : state) {
        Form1->Button1Click();
    }
}
BENCHMARK(BM_PressHandlerOnly)->Unit(benchmark::kMicrosecond);

void BM_RepaintOnly(benchmark::State& state) {
    Windows windows;
    for (auto _ : state) {
        Form1->repaint();
    }
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMicrosecond);

// The About window from a fresh start: shown and painted for the first time, which decodes the
// photograph, against the same window shown again. Showing it exposes it, and the event loop
// then paints it, as after a click on the menu.
void ShowAndPaint(QWidget* window) {
    window->show();
    QApplication::processEvents();
}

void ShowAbout(benchmark::State& state, bool first) {
    for (auto _ : state) {
        state.PauseTiming();
        auto windows = std::make_unique<Windows>();
        if (!first) {
            ShowAndPaint(Form3);
            Form3->hide();
            QApplication::processEvents();
        }
        state.ResumeTiming();
        ShowAndPaint(Form3);
        state.PauseTiming();
        const auto* image = Form3->findChild<platform::ImageControl*>(QStringLiteral("Image1"));
        if (image == nullptr || !image->Picture().Decoded()) {
            state.SkipWithError("the About window was not painted");
            break;
        }
        Form3->hide();
        windows.reset();
        state.ResumeTiming();
    }
}
void BM_AboutFirstShowing(benchmark::State& state) {
    ShowAbout(state, true);
}
void BM_AboutSecondShowing(benchmark::State& state) {
    ShowAbout(state, false);
}
// Each iteration builds all three windows outside the timing: a fixed count keeps that bounded.
BENCHMARK(BM_AboutFirstShowing)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(BM_AboutSecondShowing)->Unit(benchmark::kMicrosecond)->Iterations(40);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::Initialize(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
