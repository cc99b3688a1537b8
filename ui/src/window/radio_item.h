// A radio item whose whole rectangle takes the click, as the platform's radio items do; Qt's own
// takes it only on the circle and the label.
#pragma once

#include <QRadioButton>

namespace kalorix {

class RadioItem : public QRadioButton {
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override;
};

} // namespace kalorix
