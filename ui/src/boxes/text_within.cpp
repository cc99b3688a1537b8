#include "boxes/text_within.h"

#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace kalorix {
namespace {

// QTextLayout takes time that grows with the square of a run's length: a text of 32767
// characters would take a tenth of a second. Only the ends of a long text are shown, so only
// pieces of this length at its ends are laid out, longer ones only as far as needed.
constexpr qsizetype kPiece = 4096;

struct Line {
    qsizetype start;
    QString text;
};

// The lines of text[from, to) at `width`, as if that part were the whole text.
QList<Line> linesOf(const QString& text, qsizetype from, qsizetype to, const QFont& font,
                    int width) {
    QTextLayout layout(text.mid(from, to - from), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = layout.text().mid(line.textStart(), line.textLength());
        // What ends the line is not shown on it.
        while (!part.isEmpty() && (part.back() == u' ' || part.back() == QChar::LineSeparator)) {
            part.chop(1);
        }
        lines.append({from + line.textStart(), part});
    }
    layout.endLayout();
    return lines;
}

QString joined(const QList<Line>& lines) {
    QStringList texts;
    for (const Line& line : lines) {
        texts.append(line.text);
    }
    return texts.join(u'\n');
}

} // namespace

QString textWithin(const QString& text, const QFont& font, int width, int maxLines) {
    maxLines = std::max(maxLines, 3);
    // As in the system's message box, a CR, an LF and a CR-LF each start a new line.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    shown.replace(u'\r', QChar::LineSeparator);
    shown.replace(u'\n', QChar::LineSeparator);
    const qsizetype size = shown.size();

    // From the start, until it is the whole text or more lines than fit: all of them but the
    // last are then the lines of the whole text.
    QList<Line> head;
    bool whole = false;
    for (qsizetype length = kPiece;; length *= 4) {
        whole = length >= size;
        head = linesOf(shown, 0, std::min(length, size), font, width);
        if (whole || head.size() > maxLines + 1) {
            break;
        }
    }
    if (whole && head.size() <= maxLines) {
        return joined(head);
    }

    const qsizetype kept = maxLines - 1;
    const qsizetype tailCount = std::max<qsizetype>(kept / 3, 1);
    const qsizetype headCount = kept - tailCount;
    QList<Line> tail;
    if (whole) {
        tail = head.mid(head.size() - tailCount);
    } else {
        // From a point before the end, until more lines than the tail takes: its first line
        // may start inside a line, and is dropped. Never from before the end of the head.
        const qsizetype headEnd = head[headCount].start;
        for (qsizetype length = kPiece;; length *= 4) {
            const qsizetype from = std::max(headEnd, size - length);
            tail = linesOf(shown, from, size, font, width);
            if (from == headEnd || tail.size() > tailCount) {
                break;
            }
        }
        tail = tail.mid(std::max<qsizetype>(tail.size() - tailCount, 0));
    }
    head.resize(headCount);
    return joined(head) + u'\n' + QChar(0x2026) + u'\n' + joined(tail);
}

} // namespace kalorix
