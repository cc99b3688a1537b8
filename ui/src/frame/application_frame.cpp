#include "kalorix/ui/application_frame.h"

#include "accessible/focus_before_caret.h"
#include "boxes/second_click.h"
#include "frame/application_title.h"
#include "frame/decimal_separator_watcher.h"
#include "frame/qt_texts.h"
#include "frame/start_request.h"
#include "pictures/application_icon.h"
#include "window/focus_rectangle_style.h"
#include "window/form1.h"
#include "window/screen_density.h"

#ifdef _WIN32
#include "frame/regional_settings_filter.h"
#include "frame/taskbar_button.h"
#else
#include "frame/icon_name.h"
#include "frame/session_end.h"
#include "frame/session_platform.h"
#endif

#include <QApplication>

namespace kalorix {

int runApplication(int argc, char** argv) {
#ifndef _WIN32
    // First, so that a session ending during start-up ends the program with 0 as well.
    const SessionEnd sessionEnd;
    chooseSessionPlatform();
#endif
    scaleByWholePixels();
    // The program takes no command-line arguments: Qt sees only the program's own name, so that
    // none of its options (-title, -name, -reverse, -style, -platform ...) changes the program.
    // What the environment says, QT_QPA_PLATFORM among it, stays the user's word.
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication application(programNameOnly, argv);
    useGermanQtTexts(application);
    showFocusRectangles();
    // Screen readers hear of an edit field's focus before its caret and selection.
    const FocusBeforeCaret focusBeforeCaret(&application);
    // The second click of a double click that opened an error box does not answer the box.
    const PressRecorder presses(&application);
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Kalorix"));
    applicationTitle();
#ifndef _WIN32
    const IconName iconName;
#endif
#ifdef _WIN32
    const RegionalSettingsFilter separator;
    // Made before the main window and ended after it: Windows destroys the windows an owner owns
    // with it.
    TaskbarButton taskbarButton;
#else
    const DecimalSeparatorWatcher separator;
#endif

#ifdef _WIN32
    ButtonForm1 Form1(taskbarButton);
#else
    TForm1 Form1;
#endif
    // Without a window manager nobody else activates the window, and nothing would have the
    // focus.
    showAsStarted(Form1);
    QApplication::exec();
    return 0;
}

} // namespace kalorix
