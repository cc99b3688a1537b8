// What assistive technology (screen readers, test robots) is told about the controls where
// Qt's own accessible interfaces describe them wrongly.
#pragma once

namespace kalorix {

// For every accessible interface created afterwards: a top-level plain widget is a window (over
// AT-SPI a "frame", where Qt says "filler"), and a read-only line edit is read-only and not
// editable. Installs this once however often it is called.
void installAccessibleInterfaces();

} // namespace kalorix
