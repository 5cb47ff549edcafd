// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "ui_Unit1.h"

#include "Application.h"

#include "Exercise.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QStringList>

TForm1* Form1 = nullptr;

namespace {
constexpr QPoint kFramePosition{258, 128};
}

TForm1::TForm1(QWidget* parent)
    : platform::MainForm(parent)
    , ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    FinishDesign(kFramePosition);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // A menu command runs once the menu bar, or the assistive tool that chose the item, has
    // finished with it: the secondary windows open modally and hold their caller until they
    // close, which must not hold up a key press on the bar or a screen reader's action call.
    connect(ui_->N1, &QAction::triggered, this, &TForm1::N1Click, Qt::QueuedConnection);
    connect(ui_->N2, &QAction::triggered, this, &TForm1::N2Click, Qt::QueuedConnection);
    connect(ui_->N3, &QAction::triggered, this, &TForm1::N3Click, Qt::QueuedConnection);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
    ui_->Memo2->clear();
    const exercise::ExerciseResult result = exercise::RunExercise();
    QStringList lines;
    lines.reserve(exercise::ElementCount);
    for (int i = exercise::Massiv::First; i <= exercise::Massiv::Last; ++i) {
        lines.append(QString::fromStdString(exercise::ElementLine(i, result.massiv[i])));
    }
    // One append of the fifteen lines: the list is laid out once, not fifteen times.
    ui_->Memo2->appendPlainText(lines.join(QLatin1Char('\n')));
    ui_->Label1->setCaption(QString::fromStdString(exercise::MinCaption(result.min)));
    ui_->Label2->setCaption(QString::fromStdString(exercise::IndexCaption(result.nomer)));
    // The focus stays on the button; a screen reader user hears the outcome.
    Announce(ui_->Label1->caption() + QStringLiteral(". ") + ui_->Label2->caption());
}

void TForm1::N1Click() {
    platform::Application::Built(Form2).ShowModal();
}

void TForm1::N2Click() {
    platform::Application::Built(Form3).ShowModal();
}

void TForm1::N3Click() {
    close();
}
