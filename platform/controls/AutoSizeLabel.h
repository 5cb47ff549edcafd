// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A one-line label that keeps its top-left corner and sizes itself to its caption, so a
// longer caption makes it wider to the right instead of being cut off.
namespace platform {

class AutoSizeLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit AutoSizeLabel(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// Sizes `control` as wide as its size hint, from its top-left corner, and never lower than it
// is: what a caption that sizes itself does whenever its text or font changes.
void FitToCaption(QWidget& control);

} // namespace platform
