/*
 * Decides what a key does in the window before the focused control acts on it. The event filter
 * asks reaction() for a function: an empty one leaves the key to the control, any other claims it,
 * even one that does nothing. Qt may ask first with a shortcut override; only the key press that
 * follows runs the function. Beside the keys, the radio items' selection, focus and tab stops are
 * kept in step, and the default mark follows the focus.
 */
#include "window/window_keys.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace kalorix {
namespace {

// Leaves out the keypad flag, which comes with the keypad's Enter and would otherwise count as a
// held modifier.
constexpr Qt::KeyboardModifiers kHeld =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isForward(int key) {
    return key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

WindowKeys::WindowKeys(const Controls& controls) : QObject(controls.window), controls_(controls) {
    controls_.window->installEventFilter(this);
    controls_.scrollArea->installEventFilter(this);
    for (QWidget* control : controls_.tabOrder) {
        // The group box stands in the tab order only for its items, which get the filter
        // themselves below.
        if (!qobject_cast<QGroupBox*>(control)) {
            control->installEventFilter(this);
        }
    }
    for (QRadioButton* item : controls_.items) {
        item->installEventFilter(this);
        connect(item, &QRadioButton::toggled, this, [this] { updateTabStops(); });
    }
    for (QPushButton* button : controls_.buttons) {
        // With auto-default off, markDefault() alone decides which button carries the mark.
        button->setAutoDefault(false);
    }
    updateTabStops();
    markDefault(nullptr);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus that goes to another window, or to nothing, leaves the mark where it was.
        if (now && now->window() == controls_.window) {
            markDefault(now);
        }
    });
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The focus and the selection go together: an item that a press or a call gives the
        // focus is selected with it.
        auto* item = qobject_cast<QRadioButton*>(watched);
        if (item && controls_.items.contains(item) && !item->isChecked()) {
            item->setChecked(true);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    if (watched == controls_.scrollArea) {
        // What the controls leave reaches the scroll area: its keyboard scrolling is not the
        // window's.
        return event->type() == QEvent::KeyPress;
    }
    QWidget* focused = static_cast<QWidget*>(watched);
    // With the focus on no control the window itself gets the key, and Enter then clicks the
    // default button.
    if (focused == controls_.window) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && focus != controls_.window) {
            return false; // passed up from a control, which decided already
        }
    }
    const std::function<void()> react = reaction(focused, *static_cast<QKeyEvent*>(event));
    if (!react) {
        return false;
    }
    // Accepting the override keeps Qt's own shortcuts (the buttons' Alt+letter) from taking
    // the key; it then arrives here as a key press.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        react();
    }
    return true;
}

std::function<void()> WindowKeys::reaction(QWidget* focused, const QKeyEvent& key) const {
    const Qt::KeyboardModifiers held = key.modifiers() & kHeld;
    const auto nothing = [] {};
    const bool onButton = controls_.buttons.contains(focused);
    const auto item = std::find(controls_.items.begin(), controls_.items.end(), focused);
    const bool onItem = item != controls_.items.end();
    const bool takesText = qobject_cast<QLineEdit*>(focused) != nullptr;

    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (held) {
            return nothing;
        }
        return [button = activeButton(focused)] { button->click(); };
    case Qt::Key_Escape:
        return nothing;
    default:
        break;
    }

    // In a text field a button's letter is text, so there it clicks only with Alt; elsewhere the
    // letter alone will do. Shift makes no difference, and Ctrl rules both out.
    if (QPushButton* button = buttonForLetter(key.key())) {
        const bool withAlt = (held & ~Qt::ShiftModifier) == Qt::AltModifier;
        const bool alone = (held & ~Qt::ShiftModifier) == Qt::NoModifier && !takesText;
        if (withAlt || alone) {
            return [button] { button->click(); };
        }
    }

    if (isArrow(key.key()) && (onItem || onButton)) {
        if (held & Qt::AltModifier) {
            return nothing;
        }
        if (onItem) {
            // The index wraps at both ends: with two items, forward from 1 gives (1 + 1) % 2 = 0
            // and backward from 0 gives (0 + 1) % 2 = 1.
            const qsizetype count = controls_.items.size();
            const qsizetype index = item - controls_.items.begin();
            QRadioButton* other =
                controls_.items[(index + (isForward(key.key()) ? 1 : count - 1)) % count];
            return [other] {
                other->setChecked(true);
                other->setFocus(Qt::OtherFocusReason);
            };
        }
        return [this, focused, forward = isForward(key.key())] {
            moveAlongTabOrder(focused, forward);
        };
    }

    // A single-line field takes Up and Down as Left and Right.
    if (takesText && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        // The substitute key passes through this filter again, where reaction() has nothing for
        // Left or Right in a text field, so the field gets it. The held modifiers go along, so
        // Shift still extends the selection.
        return [focused, held, left = key.key() == Qt::Key_Up] {
            QKeyEvent sideways(QEvent::KeyPress, left ? Qt::Key_Left : Qt::Key_Right, held);
            QCoreApplication::sendEvent(focused, &sideways);
        };
    }
    return {};
}

// A null `focused` matches no button and yields the default one, as the constructor's first
// markDefault() needs.
QPushButton* WindowKeys::activeButton(const QWidget* focused) const {
    for (QPushButton* button : controls_.buttons) {
        if (button == focused) {
            return button;
        }
    }
    return controls_.defaultButton;
}

QPushButton* WindowKeys::buttonForLetter(int key) const {
    for (QPushButton* button : controls_.buttons) {
        // mnemonic() gives Alt plus the letter after the `&` in the button's text; key() drops the
        // Alt for the comparison.
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (!mnemonic.isEmpty() && mnemonic[0].key() == key) {
            return button;
        }
    }
    return nullptr;
}

void WindowKeys::moveAlongTabOrder(QWidget* from, bool forward) const {
    const QList<QWidget*>& order = controls_.tabOrder;
    const qsizetype count = order.size();
    // Each button must also stand in `tabOrder`, or this is -1. Adding count - 1 steps back
    // without going negative: with six entries, back from 2 gives (2 + 5) % 6 = 1.
    const qsizetype index = order.indexOf(from);
    QWidget* next = order[(index + (forward ? 1 : count - 1)) % count];
    if (qobject_cast<QGroupBox*>(next)) {
        for (QRadioButton* item : controls_.items) {
            if (item->isChecked()) {
                next = item;
            }
        }
    }
    // Reached by keyboard, an edit field selects its whole text.
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Enter does not depend on this mark: reaction() picks its button through the same activeButton(),
// which keeps the two in agreement.
void WindowKeys::markDefault(const QWidget* focused) const {
    const QPushButton* active = activeButton(focused);
    for (QPushButton* button : controls_.buttons) {
        button->setDefault(button == active);
    }
}

void WindowKeys::updateTabStops() const {
    QRadioButton* selected = nullptr;
    bool focusLost = false;
    for (QRadioButton* item : controls_.items) {
        // Tab stops only at the checked item, so the group is one stop; the others still take the
        // focus by a click, which then selects them.
        item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        if (item->isChecked()) {
            selected = item;
        } else {
            focusLost = focusLost || item->hasFocus();
        }
    }
    // The focus goes with the selection to the other item.
    if (focusLost && selected) {
        selected->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace kalorix
