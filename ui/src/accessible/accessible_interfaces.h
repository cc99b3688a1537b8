// What assistive technology (screen readers, test robots) is told about the controls where
// Qt's own accessible interfaces describe them wrongly.
#pragma once

namespace kalorix {

// For every accessible interface created afterwards: a top-level plain widget is a window (over
// AT-SPI a "frame", where Qt says "filler") that also lists the notification of a result
// (spoken_result.h), a line edit is editable only when it is not read-only and reads its text
// whole, and a radio item is not labelled by its group. Installs this once however often it is
// called.
void installAccessibleInterfaces();

} // namespace kalorix
