#include "Unit3.h"

#include "ui_Unit3.h"

TForm3* Form3 = nullptr;

namespace {
constexpr QPoint kFramePosition{213, 125};
}

TForm3::TForm3(QWidget* parent)
    : platform::ModalForm(parent)
    , ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    FinishDesign(kFramePosition);
}

TForm3::~TForm3() = default;
