// Screen readers hear of a line edit's focus before they hear of its caret and selection, and
// nothing of the selection of a line edit that is being left.
#pragma once

namespace kalorix {

// Qt's line edit places its caret and selects its text while it handles gaining the focus, and
// Qt tells assistive technology of the focus only afterwards. A screen reader such as Orca then
// follows the caret to the field without a word and takes the focus event that comes later for
// one it has handled: an empty field is entered in silence. From here on, what a line edit's
// caret and selection do while it gains the focus is told after its focus. Losing the focus,
// the field drops its selection before Qt tells of the focus that moves on, and Orca 43 takes
// that for news of the field it still believes focused: "Text ist nicht mehr ausgewählt" on
// each Tab out of a field with selected text. What the selection of a field that is being left
// does is not told. Installs this once however often it is called.
void tellLineEditFocusFirst();

} // namespace kalorix
