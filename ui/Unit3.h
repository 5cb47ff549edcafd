#pragma once

#include "Forms.h"

#include <memory>

namespace Ui {
class TForm3;
}

// The About window: a photograph of the author, a short text and two links to the author's
// pages, each opened with the desktop's default application.
class TForm3 : public platform::ModalForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

private:
    std::unique_ptr<Ui::TForm3> ui_;
};

extern TForm3* Form3;
