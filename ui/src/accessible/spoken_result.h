// A screen reader speaks the result of a conversion. The result appears in the read-only
// output field while the focus stays where it was (the input field, "Berechnen", a radio item),
// and screen readers speak a change of text only in the control that has the focus.
#pragma once

class QAccessibleInterface;
class QLineEdit;
class QWidget;

namespace kalorix {

// Tells assistive technology the text that `output` has just been given, once. From Qt 6.8 on
// this is an announcement. Before it Qt has none, and the text is the content of a
// notification of the window that shows anew with each result: Orca 43 speaks a notification
// that shows, its role and then the text.
void tellResult(QLineEdit* output);

// The accessible interface of a top-level window: a window (over AT-SPI a "frame") whose
// children are its widgets and, before Qt 6.8, once there has been a result, its notification.
QAccessibleInterface* windowAccessible(QWidget* window);

} // namespace kalorix
