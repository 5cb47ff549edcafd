// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit2.h"

#include "ui_Unit2.h"

#include <QFile>

TForm2* Form2 = nullptr;

namespace {
constexpr QPoint kFramePosition{172, 116};
// The listing is built into the program; it is never read from the disk at run time.
const QString kListing = QStringLiteral(":/listing/Unit1.cpp");
} // namespace

TForm2::TForm2(QWidget* parent)
    : platform::ModalForm(parent)
    , ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    FinishDesign(kFramePosition);
    // Loaded once: setting the text again would lose the reader's scroll position.
    QFile listing(kListing);
    if (listing.open(QIODevice::ReadOnly)) {
        ui_->Memo1->setPlainText(QString::fromUtf8(listing.readAll()));
    }
}

TForm2::~TForm2() = default;
