// The program's window: input field, direction of conversion, output field and three buttons.
#pragma once

#include "window/radio_item.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}

namespace kalorix {

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls of the form's layout, each under the name that is also its objectName.
    QLabel* PnlUeberschrift;
    QLabel* LblEingabe;
    QLineEdit* EdtEingabe;
    QGroupBox* RadGrpGradAuswahl;
    RadioItem* RadCelsiusInFahrenheit;
    RadioItem* RadFahrenheitInCelsius;
    QLabel* LblAusgabe;
    QLineEdit* EdtAusgabe;
    QPushButton* BitBtnBerechnen;
    QPushButton* BitBtnInformation;
    QPushButton* BitBtnSchliessen;

    // Converts the input with the selected direction into the output field. An error leaves
    // the output as it was and goes on to the application frame.
    void BitBtnBerechnenClick(QObject* Sender);
    void BitBtnInformationClick(QObject* Sender);
    // Discards every typed character that the input field does not take.
    void EdtEingabeKeyPress(QObject* Sender, char& Key);

private:
    int itemIndex() const;

    // The generated form, which also holds the scroll area around the controls.
    std::unique_ptr<Ui::TForm1> ui_;
};

} // namespace kalorix
