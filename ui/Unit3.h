// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Forms.h"
#include "Shell.h"

#include <memory>
#include <string_view>

namespace Ui {
class TForm3;
}

// The author's site, as the About window shows it: a host name and a path, no scheme.
inline constexpr std::string_view SiteAddressText = "example.com/velozar";
// The author's channel page; both links in the About window open it.
inline constexpr std::string_view ChannelAddress = "https://video.example.com/c/velozar";
// The picture file a click on the photograph opens, from the current working directory.
inline constexpr std::string_view PictureFileName = "ya.jpg";

static_assert(SiteAddressText.size() <= platform::MaxShellTargetBytes);
static_assert(ChannelAddress.size() <= platform::MaxShellTargetBytes);
static_assert(PictureFileName.size() <= platform::MaxShellTargetBytes);

// The About window: a photograph, a short text about the author, and two links to the
// author's channel page, each opened with the desktop's default application.
class TForm3 : public platform::ModalForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    void Image1Click();
    // Serves both Label2 and Label4.
    void Label2Click();

private:
    std::unique_ptr<Ui::TForm3> ui_;
};

extern TForm3* Form3;
