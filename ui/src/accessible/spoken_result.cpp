#include "accessible/spoken_result.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace kalorix {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void tellResult(QLineEdit* output) {
    QAccessibleAnnouncementEvent announcement(output, output->text());
    QAccessible::updateAccessibility(&announcement);
}

QAccessibleInterface* windowAccessible(QWidget* window) {
    return new QAccessibleWidget(window, QAccessible::Window);
}

#else

namespace {

// The window's notification, which holds the last result. It has no name: Orca would speak a
// name before the text, and its history of notifications keeps only the labels inside.
class ResultNotice : public QObject {
public:
    explicit ResultNotice(QWidget* window);

    QString text;
    // What the text's own accessible interface belongs to.
    QObject label{this};
};

class NoticeLabelAccessible : public QAccessibleObject {
public:
    explicit NoticeLabelAccessible(ResultNotice* notice)
        : QAccessibleObject(&notice->label), notice_(notice) {}

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? notice_->text : QString();
    }
    QAccessible::State state() const override { return {}; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(notice_);
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

private:
    ResultNotice* notice_;
};

class NoticeAccessible : public QAccessibleObject {
public:
    explicit NoticeAccessible(ResultNotice* notice) : QAccessibleObject(notice), notice_(notice) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text /*t*/) const override { return {}; }
    QAccessible::State state() const override { return {}; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(notice_->parent());
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(&notice_->label) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == &notice_->label ? 0 : -1;
    }

private:
    ResultNotice* notice_;
};

ResultNotice::ResultNotice(QWidget* window) : QObject(window) {
    // Qt deletes each interface with its object.
    QAccessible::registerAccessibleInterface(new NoticeAccessible(this));
    QAccessible::registerAccessibleInterface(new NoticeLabelAccessible(this));
}

ResultNotice* noticeOf(const QWidget* window) {
    for (QObject* child : window->children()) {
        if (auto* notice = dynamic_cast<ResultNotice*>(child)) {
            return notice;
        }
    }
    return nullptr;
}

// The window's widgets, then its notification.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override {
        return QAccessibleWidget::childCount() + (noticeOf(widget()) ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        ResultNotice* notice = noticeOf(widget());
        if (notice && index == QAccessibleWidget::childCount()) {
            return QAccessible::queryAccessibleInterface(notice);
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        ResultNotice* notice = noticeOf(widget());
        if (notice && child && child->object() == notice) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }
};

} // namespace

void tellResult(QLineEdit* output) {
    if (!QAccessible::isActive()) {
        return;
    }
    QWidget* window = output->window();
    ResultNotice* notice = noticeOf(window);
    if (!notice) {
        notice = new ResultNotice(window);
        QAccessibleEvent created(notice, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
    notice->text = output->text();
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* windowAccessible(QWidget* window) {
    return new WindowAccessible(window);
}

#endif

} // namespace kalorix
