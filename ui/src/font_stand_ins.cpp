#include "font_stand_ins.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace kalorix {

namespace {

// Watches every widget that is given a font of its own and names Liberation Sans in it where it
// names a missing Windows family. It acts on the font change itself, so the missing name is never
// looked up: Qt would have fontconfig sort all fonts for its closest match first.
class FontStandIns : public QObject {
public:
    FontStandIns(QStringList missing, QObject* parent)
        : QObject(parent), missing_(std::move(missing)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Only a font set on the widget itself: the others follow their parent's.
            if (widget->testAttribute(Qt::WA_SetFont) &&
                missing_.contains(widget->font().family(), Qt::CaseInsensitive)) {
                QFont font = widget->font();
                font.setFamilies({QStringLiteral("Liberation Sans")});
                widget->setFont(font);
            }
        }
        return false;
    }

private:
    QStringList missing_;
};

} // namespace

void installFontStandIns() {
    static QPointer<FontStandIns> installed;
    if (installed) {
        return;
    }
    // The list of families, not hasFamily(): that one asks fontconfig for its substitutes first.
    const QStringList families = QFontDatabase::families();
    QStringList missing;
    for (const char* windowsFamily : {"MS Sans Serif", "Arial"}) {
        const QString family = QLatin1String(windowsFamily);
        if (!families.contains(family, Qt::CaseInsensitive)) {
            missing.append(family);
        }
    }
    // Windows has both, and keeps them.
    if (!missing.isEmpty()) {
        installed = new FontStandIns(missing, qApp);
        qApp->installEventFilter(installed);
    }
}

} // namespace kalorix
