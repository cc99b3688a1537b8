// The yardstick for Kalorix's start-up: a plain Qt window with the same controls at the same
// places, and nothing else (no form file, no resources, no key handling, no conversion core).
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

int main(int argc, char** argv) {
    // No widget may be constructed before the QApplication, which also keeps referring to argc and
    // argv, so it stands first and outlives the window.
    QApplication application(argc, argv);
    // Declared after the application so that it is destroyed before it. It owns the controls
    // created with new below and deletes them.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kalorix (V" KALORIX_VERSION ")"));
    window.resize(325, 195);

    auto* heading = new QLabel(QStringLiteral("Kalorix (V" KALORIX_VERSION ")"), &window);
    heading->setGeometry(8, 8, 295, 47);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setPointSize(14);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* group = new QGroupBox(QStringLiteral("Grad-Auswahl"), &window);
    group->setGeometry(8, 77, 89, 97);
    // Both radio buttons have the group as parent, which makes them mutually exclusive and their
    // positions relative to it: (8, 14) here is (16, 91) in the window.
    auto* celsius = new QRadioButton(QStringLiteral("°C in °F"), group);
    celsius->setGeometry(8, 14, 79, 39);
    celsius->setChecked(true);
    (new QRadioButton(QStringLiteral("°F in °C"), group))->setGeometry(8, 53, 79, 39);

    (new QLabel(QStringLiteral("Grad-Eingabe:"), &window))->setGeometry(112, 77, 68, 13);
    (new QLineEdit(&window))->setGeometry(112, 95, 73, 21);
    (new QLabel(QStringLiteral("Grad-Ausgabe:"), &window))->setGeometry(112, 132, 71, 13);
    (new QLineEdit(&window))->setGeometry(112, 150, 73, 21);

    (new QPushButton(QStringLiteral("&Berechnen"), &window))->setGeometry(208, 77, 95, 27);
    (new QPushButton(QStringLiteral("&Information"), &window))->setGeometry(208, 111, 95, 27);
    (new QPushButton(QStringLiteral("&Schließen"), &window))->setGeometry(208, 146, 95, 27);

    // Shown last, the window brings its existing children up with it; one added afterwards would
    // need its own show().
    window.show();
    return QApplication::exec();
}
