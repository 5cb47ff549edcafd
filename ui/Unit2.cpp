#include "Unit2.h"

#include "ui_Unit2.h"

TForm2* Form2 = nullptr;

namespace {
constexpr QPoint kFramePosition{172, 116};
}

TForm2::TForm2(QWidget* parent)
    : platform::ModalForm(parent)
    , ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    FinishDesign(kFramePosition);
}

TForm2::~TForm2() = default;
