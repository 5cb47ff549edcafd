// Unit1.cpp - главное окно "Задача 5. Массив". Кнопка "Запустить" заполняет
// массив из 15 случайных чисел и находит его наименьший элемент и номер.

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "AutoSizeLabel.h"
#include "ControlBar.h"
#include "Forms.h"
#include "rtl/Random.h"

class TForm1 : public platform::MainForm {
public:
    QPlainTextEdit* Memo1; // текст задачи
    platform::ControlBar* ControlBar1; // полоса-разделитель
    QPushButton* Button1; // кнопка "Запустить"
    platform::AutoSizeLabel* Label1; // наименьший элемент
    QPlainTextEdit* Memo2; // все элементы массива
    platform::AutoSizeLabel* Label2; // номер наименьшего элемента

    QMenuBar* MainMenu1;
    QAction* N1; // "Код программы"
    QAction* N2; // "Об авторе"
    QAction* N3; // "Выход"

    void Button1Click();
    void N3Click();
    void N2Click();
    void N1Click();
};

TForm1* Form1;
int min, i, nomer;
int massiv[15 + 1]; // элементы massiv[1] .. massiv[15]; massiv[0] не нужен

#include "Unit2.h"
#include "Unit3.h"

void TForm1::Button1Click() {
    Memo2->clear();
    rtl::Randomize(); // каждый запуск даёт новый массив

    for (i = 1; i <= 15; i++) {
        massiv[i] = rtl::Random(135) - 15; // число от -15 до 119
        Memo2->appendPlainText(QString::number(i) + "-й элемент = " +
                               QString::number(massiv[i]));

        if (i == 1) {
            min = massiv[i]; // первый элемент - пока наименьший
            nomer = 1;
        } else if (massiv[i] < min) {
            min = massiv[i]; // нашёлся элемент меньше
            nomer = i;
        }
    }

    Label1->setCaption(QString("Наименьший элемент массива: %1").arg(min));
    Label2->setCaption(QString("Номер этого элемента: %1").arg(nomer));
}

void TForm1::N3Click() {
    close(); // закрытие главного окна завершает программу
}

void TForm1::N2Click() {
    Form3->ShowModal();
}

void TForm1::N1Click() {
    Form2->ShowModal();
}
