// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTranslator>

#include <memory>

// A baseline for the start-up figures: the program's three windows written directly in Qt, as
// a Qt developer would write them without our platform layer. The same controls, fonts, colours,
// texts, pictures and places; each font is set before the text it draws; both secondary
// windows are built, hidden, before the event loop runs. Nothing here is used by the program.
namespace replica {

// The families are tried in order, and the SansSerif hint guides the substitute if none is
// installed. The size is in pixels, not points, so that text keeps its fit in the fixed geometry
// at another DPI.
inline QFont Font(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Changes one role in a copy of the widget's palette and sets the copy back, so the other roles
// keep their colours.
inline void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

inline void Background(QWidget& widget, const QColor& colour) {
    SetColour(widget, QPalette::Window, colour);
    widget.setAutoFillBackground(true);
}

// The parent owns the box. Both scroll bars start switched off, so a caller that wants one turns
// it on afterwards, as the array list and the code listing do.
inline QPlainTextEdit* TextBox(QWidget* parent, const QRect& place, const QFont& font,
                               const QString& name) {
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(place);
    box->setFont(font);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setAccessibleName(name);
    return box;
}

inline QLabel* Label(QWidget* parent, QPoint place, const QFont& font, const QString& text,
                     bool maroon) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    // Without maroon the label keeps the text colour it inherits.
    if (maroon) {
        SetColour(*label, QPalette::WindowText, QColor(128, 0, 0));
    }
    label->setText(text);
    label->move(place);
    // No layout manages these labels, so each takes its size from its font and text here, once
    // both are set; text changed later needs another call.
    label->adjustSize();
    return label;
}

// CustomizeWindowHint drops the default title bar buttons, so just the hints listed here apply:
// title, system menu and close, with no minimise or maximise.
inline Qt::WindowFlags TitleBar(Qt::WindowFlags type) {
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

// The caller owns the window, and the window owns the widgets built here. It is returned hidden,
// at its final size and place.
inline std::unique_ptr<QMainWindow> MakeMainWindow() {
    auto window = std::make_unique<QMainWindow>(nullptr, TitleBar(Qt::Window));
    window->setWindowTitle(QStringLiteral("Задача 5. Массив"));
    window->setFont(Font(11));
    Background(*window, QColor(192, 220, 192));

    QMenuBar* bar = window->menuBar();
    bar->setNativeMenuBar(false);
    bar->setFont(Font(12));
    // The bar would otherwise inherit the window's green background, so it gets the application's
    // own window colour back.
    SetColour(*bar, QPalette::Window, QApplication::palette().color(QPalette::Window));
    for (const char* caption : {"Код программы", "Об авторе", "Выход"}) {
        bar->addAction(QString::fromUtf8(caption));
    }

    auto* client = new QWidget;
    client->setFixedSize(728, 334);
    window->setCentralWidget(client);

    auto* list =
        TextBox(client, {3, 8, 182, 313}, Font(16), QStringLiteral("Все элементы массива"));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setToolTip(QStringLiteral("Все элементы массива"));
    // The mouse is over the viewport, not the box itself, so the cursor has to be set there.
    list->viewport()->setCursor(Qt::WhatsThisCursor);

    auto* bar1 = new QFrame(client);
    // Runs from y = -48 to 393 in a client area 334 high, so its top and bottom edges are cut off
    // and just the raised sides show.
    bar1->setGeometry(192, -48, 17, 441);
    bar1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar1->setLineWidth(2);

    auto* task =
        TextBox(client, {224, 8, 497, 113}, Font(16, true), QStringLiteral("Условие задачи"));
    task->setPlainText(QStringLiteral(
        "Задача 5. \nСформировать массив, состоящий из 15 \nэлементов, с помощью функции "
        "случайных чисел в \nдиапазоне значений от -15 до 120. Определить \nминимальный "
        "(наименьший) элемент массива."));

    Label(client, {248, 136}, Font(19, true), QStringLiteral("Наименьший элемент массива: "), true);
    Label(client, {248, 184}, Font(19, true), QStringLiteral("Номер этого элемента:"), true);

    auto* start = new QPushButton(client);
    start->setGeometry(320, 256, 273, 49);
    start->setFont(Font(19, true));
    start->setText(QStringLiteral("Запустить"));
    start->setCursor(Qt::PointingHandCursor);
    start->setAutoDefault(false);

    // Tab would otherwise follow the order of creation, list first; these two calls make it task,
    // button, list.
    QWidget::setTabOrder(task, start);
    QWidget::setTabOrder(start, list);
    // Needs the menu bar and client area in place: the hint is the fixed client size plus the bar,
    // so a bar 20 pixels high would give 728 by 354.
    window->setFixedSize(window->sizeHint());
    window->move(258, 128);
    return window;
}

// A secondary window: fixed size and place, the base font, the dark system background.
inline QDialog* Dialog(QWidget* parent, const QString& title, QSize size, QPoint place) {
    auto* dialog = new QDialog(parent, TitleBar(Qt::Dialog));
    dialog->setWindowTitle(title);
    // A dialog is a window of its own and inherits neither font nor palette from its parent, so
    // the base font is set again, and Dark below is not affected by the main window's green.
    dialog->setFont(Font(11));
    Background(*dialog, dialog->palette().color(QPalette::Dark));
    dialog->setFixedSize(size);
    dialog->move(place);
    return dialog;
}

// The parent owns the dialog, so a caller may ignore the returned pointer, which is needed just to
// show it.
inline QDialog* MakeCodeWindow(QWidget* parent) {
    QDialog* dialog = Dialog(parent, QStringLiteral("Код программы"), {455, 463}, {172, 116});
    auto* listing = TextBox(dialog, {16, 8, 417, 441}, Font(11), QStringLiteral("Код программы"));
    // Each source line stays on one row, so long ones are reached with the horizontal scroll bar.
    listing->setLineWrapMode(QPlainTextEdit::NoWrap);
    listing->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFile file(QStringLiteral(":/listing/Unit1.cpp"));
    // If the resource cannot be opened, the window is still built, with an empty listing.
    if (file.open(QIODevice::ReadOnly)) {
        listing->setPlainText(QString::fromUtf8(file.readAll()));
    }
    return dialog;
}

inline QDialog* MakeAboutWindow(QWidget* parent) {
    QDialog* dialog = Dialog(parent, QStringLiteral("Об авторе"), {622, 344}, {213, 125});

    auto* photo = new QLabel(dialog);
    photo->setGeometry(8, 8, 290, 329);
    // The photograph is decoded here, while the window is still hidden, so its cost counts towards
    // start-up even if the window is never shown.
    photo->setPixmap(QPixmap(QStringLiteral(":/photos/author.jpg")));
    photo->setCursor(Qt::PointingHandCursor);
    photo->setToolTip(QStringLiteral("Нажмите, чтобы посмотреть картинку"));
    photo->setAccessibleName(QStringLiteral("Горы над озером в сумерках"));

    auto* text = TextBox(dialog, {312, 8, 297, 113}, Font(16), QStringLiteral("Об авторе"));
    text->setPlainText(QStringLiteral("Об авторе.\nСоздатель - velozar.\nЯ учусь в Вербинской "
                                      "Школе \nГрафики и \nИнформатики (ВШГИ)."));
    const QFont bold = Font(16, true);
    Label(dialog, {312, 144}, bold, QStringLiteral("Мой сайт:"), false);
    Label(dialog, {408, 144}, bold, QStringLiteral("example.com/velozar"), true);
    Label(dialog, {312, 184}, bold, QStringLiteral("Мой Youtube канал:"), false);
    Label(dialog, {488, 184}, bold, QStringLiteral("Тык"), true);
    return dialog;
}

// What the replica's main() does before it builds the windows: Qt's own words in Russian and
// the program's icon.
inline void PrepareApplication(QApplication& app) {
    // The fonts built into the replica's page (a browser has no system fonts); none elsewhere.
    for (const QFileInfo& font :
         QDir(QStringLiteral(":/replica-fonts")).entryInfoList(QDir::Files)) {
        // Registered before the windows are built, so that the families named in Font() can be
        // found among them. Where the folder does not exist, the list is empty and the loop does
        // nothing.
        QFontDatabase::addApplicationFont(font.filePath());
    }
    // Installing a translator does not hand over its ownership, so the application is made its
    // parent and keeps it alive. If loading fails it is not installed, and Qt's own words stay
    // untranslated.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    QIcon icon;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
        // Each file adds a picture to the same icon, and Qt picks the one that suits the size it
        // needs.
        icon.addFile(picture.filePath());
    }
    QApplication::setWindowIcon(icon);
}

} // namespace replica
