// The modal information message: an information icon, a text and one OK button.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace kalorix {

// QMessageBox caps its text at min(half the screen, 500 pixels) and centres itself on its
// parent; this dialog lets the text be as wide as its widest line up to half the screen and
// centres itself on the screen of the active window.
class InformationMessage : public QDialog {
    Q_OBJECT

public:
    // `text` separates its lines by CR.
    explicit InformationMessage(const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* text_;
    QPushButton* ok_;
};

// Shows `text` in an information message and returns when the user has closed it.
void showInformation(const QString& text);

} // namespace kalorix
