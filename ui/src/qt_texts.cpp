#include "qt_texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kalorix {

void useGermanQtTexts(QApplication& application) {
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    // Debian's qt6-translations-l10n, on which the package depends; without it Qt stays English.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace kalorix
