// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

namespace platform {

int ModalForm::ShowModal() {
    return exec();
}

} // namespace platform
