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
    void changeEvent(QEvent* event) override;

private:
    void FitToCaption();
};

} // namespace platform
