// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A one-line label that keeps its top-left corner and sizes itself to its caption, so a
// longer caption makes it wider to the right instead of being cut off. It reports clicks, so
// that a window can use it as a link; given a focus policy, it also takes the keyboard focus,
// shows it, and reports Space or Enter as a click.
namespace platform {

class AutoSizeLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit AutoSizeLabel(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToCaption();
};

} // namespace platform
