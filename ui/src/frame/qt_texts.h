// Qt's own texts, those it draws for the program itself: the edit fields' context menus, the
// standard buttons and tool tips.
#pragma once

class QApplication;

namespace kalorix {

// Gives them in German, whatever language the user's locale names: the program is German
// throughout. Its edit fields' menus list no shortcuts, as the system's do not, and most of
// Qt's (Ctrl+Z, Ctrl+V, Ctrl+A) are characters that the input field refuses.
void useGermanQtTexts(QApplication& application);

} // namespace kalorix
