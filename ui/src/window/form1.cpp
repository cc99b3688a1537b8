#include "window/form1.h"

#include "accessible/accessible_interfaces.h"
#include "accessible/spoken_result.h"
#include "boxes/error_display.h"
#include "boxes/information_message.h"
#include "boxes/information_text.h"
#include "kalorix/conversion.h"
#include "kalorix/input_filter.h"
#include "pictures/glyph.h"
#include "ui_form1.h"
#include "window/context_menu_key.h"
#include "window/key_press_adapter.h"
#include "window/screen_density.h"
#include "window/start_shown.h"
#include "window/undo_history_limit.h"
#include "window/window_keys.h"
#include "window/window_placement.h"

#include <QApplication>
#include <limits>

namespace kalorix {

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    // Before the controls exist: Qt keeps the first accessible interface made for each one.
    installAccessibleInterfaces();
    ui_->setupUi(this);
    // Laid out for 96 pixels per inch; elsewhere the fonts are drawn larger, and the window and
    // its controls grow with them.
    const qreal density = densityRatio(this);
    scaleControls(ui_->clientControls, density);
    PnlUeberschrift = ui_->PnlUeberschrift;
    LblEingabe = ui_->LblEingabe;
    EdtEingabe = ui_->EdtEingabe;
    RadGrpGradAuswahl = ui_->RadGrpGradAuswahl;
    RadCelsiusInFahrenheit = ui_->RadCelsiusInFahrenheit;
    RadFahrenheitInCelsius = ui_->RadFahrenheitInCelsius;
    LblAusgabe = ui_->LblAusgabe;
    EdtAusgabe = ui_->EdtAusgabe;
    BitBtnBerechnen = ui_->BitBtnBerechnen;
    BitBtnInformation = ui_->BitBtnInformation;
    BitBtnSchliessen = ui_->BitBtnSchliessen;
    BitBtnBerechnen->setIcon(glyph(QStringLiteral("bbok")));
    BitBtnInformation->setIcon(glyph(QStringLiteral("bbhelp")));
    BitBtnSchliessen->setIcon(glyph(QStringLiteral("bbclose")));
    // The labels are as wide as their text. Measuring it is the window's first shaping of text,
    // so it waits for the event loop's first pass: after the window has been asked onto the
    // screen, while the window manager frames it, and before anything in it is painted.
    QMetaObject::invokeMethod(
        this,
        [this] {
            guarded([this] {
                for (QLabel* label : {LblEingabe, LblAusgabe}) {
                    label->resize(label->sizeHint().width(), label->height());
                }
            });
        },
        Qt::QueuedConnection);

    connect(BitBtnBerechnen, &QPushButton::clicked, this,
            [this] { guarded([this] { BitBtnBerechnenClick(BitBtnBerechnen); }); });
    connect(BitBtnInformation, &QPushButton::clicked, this,
            [this] { guarded([this] { BitBtnInformationClick(BitBtnInformation); }); });
    connect(BitBtnSchliessen, &QPushButton::clicked, this,
            [this] { guarded([this] { close(); }); });
    new KeyPressAdapter(EdtEingabe, [this](char& key) {
        if (!guarded([this, &key] { EdtEingabeKeyPress(EdtEingabe, key); })) {
            key = '\0';
        }
    });
    for (QLineEdit* field : {EdtEingabe, EdtAusgabe}) {
        // No length limit of their own: Qt's default of 32767 characters would cut a longer
        // pasted text without a word, and the conversion would read what was left of it.
        field->setMaxLength(std::numeric_limits<int>::max());
        new StartShown(field);
        new ContextMenuKey(field);
    }
    // Undo reaches back over four times the text the field holds, and over at least 131068
    // characters typed, pasted or deleted: a few megabytes for an everyday text, and never more
    // than a small multiple of what the user chose to paste.
    new UndoHistoryLimit(EdtEingabe, {.timesTheText = 4, .atLeast = 4 * 32767});
    // Installed after the key-press adapter, so it sees the keys first: Enter and the buttons'
    // letters with Alt are the window's before they are the input field's.
    new WindowKeys({.window = this,
                    .scrollArea = ui_->clientArea,
                    .tabOrder = {RadGrpGradAuswahl, EdtEingabe, BitBtnBerechnen, BitBtnInformation,
                                 BitBtnSchliessen, EdtAusgabe},
                    .items = {RadCelsiusInFahrenheit, RadFahrenheitInCelsius},
                    .buttons = {BitBtnBerechnen, BitBtnInformation, BitBtnSchliessen},
                    .defaultButton = BitBtnBerechnen});
    new WindowPlacement(this, &QApplication::primaryScreen, scaled(QSize(327, 220), density));

    // A control that receives the focus is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && ui_->clientControls->isAncestorOf(now)) {
            ui_->clientArea->ensureWidgetVisible(now, 0, 0);
        }
    });

    // The window hands the focus to the selected item when it is first activated.
    RadCelsiusInFahrenheit->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::BitBtnBerechnenClick(QObject* /*Sender*/) {
    const std::string result =
        Umrechnen(EdtEingabe->text().toStdString(), static_cast<Umrechnungsrichtung>(itemIndex()));
    setTextShowingStart(EdtAusgabe, QString::fromStdString(result));
    tellResult(EdtAusgabe);
}

void TForm1::BitBtnInformationClick(QObject* /*Sender*/) {
    showInformation(QString::fromUtf8(kInformationText));
}

void TForm1::EdtEingabeKeyPress(QObject* /*Sender*/, char& Key) {
    if (!IstEingabezeichen(Key)) {
        Key = '\0';
    }
}

int TForm1::itemIndex() const {
    return RadFahrenheitInCelsius->isChecked() ? 1 : 0;
}

} // namespace kalorix
