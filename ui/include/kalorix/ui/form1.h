// The program's window: input field, direction of conversion, output field and three buttons.
#pragma once

#include "ui_form1.h"

#include <QWidget>

namespace kalorix {

// Its controls come from the form's layout, each a member under its own name and with that
// name as its objectName.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Converts the input with the selected direction into the output field. An error leaves
    // the output as it was and goes on to the application frame.
    void BitBtnBerechnenClick(QObject* Sender);
    void BitBtnInformationClick(QObject* Sender);
    // Discards every typed character that the input field does not take.
    void EdtEingabeKeyPress(QObject* Sender, char& Key);

private:
    int itemIndex() const;
};

// The one window, created by the application frame.
extern TForm1* Form1;

} // namespace kalorix
