#include "frame/qt_texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kalorix {

void useGermanQtTexts(QApplication& application) {
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    // Debian's qt6-translations-l10n, on which the package depends, holds qtbase_de.qm;
    // windeployqt merges every module's texts into qt_de.qm. Without either Qt stays English.
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qtbase_de"), folder) ||
        translator->load(QStringLiteral("qt_de"), folder)) {
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace kalorix
