// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit3.h"

#include "ui_Unit3.h"

TForm3* Form3 = nullptr;

namespace {

constexpr QPoint kFramePosition{213, 125};

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm3::TForm3(QWidget* parent)
    : platform::ModalForm(parent)
    , ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    ui_->Label2->setCaption(FromView(SiteAddressText));
    // Where the links lead, for those who cannot see the tooltip.
    const QString target = QStringLiteral("Ссылка: ") + FromView(ChannelAddress);
    ui_->Label2->setAccessibleDescription(target);
    ui_->Label4->setAccessibleDescription(target);
    FinishDesign(kFramePosition);
    // The text has the focus when the window opens, and Tab goes on to the picture and the two
    // links. Qt keeps that ring but would start it at the control created first, the picture.
    ui_->Memo1->setFocus();
    connect(ui_->Image1, &platform::ImageControl::clicked, this, &TForm3::Image1Click);
    connect(ui_->Label2, &platform::LinkLabel::clicked, this, &TForm3::Label2Click);
    connect(ui_->Label4, &platform::LinkLabel::clicked, this, &TForm3::Label2Click);
}

TForm3::~TForm3() = default;

void TForm3::Image1Click() {
    platform::ShellOpen(FromView(PictureFileName));
}

void TForm3::Label2Click() {
    platform::ShellOpen(FromView(ChannelAddress));
}
