/*
 * Fixes a memo's wrap width and works out its displayed lines by laying its plain text out again,
 * paragraph by paragraph. displayedLines uses the width that setFixedWrapWidth stored, or the
 * document's text width when the memo wraps in another mode.
 */
#include "app/widgets/memolines.h"

#include <QScrollBar>
#include <QTextEdit>
#include <QTextLayout>

namespace MemoLines {

void setFixedWrapWidth(QTextEdit *memo, int width)
{
    memo->setLineWrapMode(QTextEdit::FixedPixelWidth);
    memo->setLineWrapColumnOrWidth(width);
    // A bar that is always there takes the same share of the width for short and long texts, so
    // the sum below holds for both.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFixedWidth(width + 2 * memo->frameWidth() + memo->verticalScrollBar()->sizeHint().width());
}

QStringList displayedLines(const QTextEdit *memo)
{
    const QTextDocument *document = memo->document();
    // The document wraps inside its margins.
    const qreal width = memo->lineWrapMode() == QTextEdit::FixedPixelWidth
        ? memo->lineWrapColumnOrWidth() - 2 * document->documentMargin()
        : document->textWidth() - 2 * document->documentMargin();
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(memo->wordWrapMode());

    QStringList lines;
    const QStringList paragraphs = memo->toPlainText().split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, document->defaultFont());
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line starts where the one before it ended, so it needs its width before the next is
        // created; an invalid line means the paragraph is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
    }
    // "a\n" splits into "a" and "", and the empty paragraph still gives one empty line, which goes
    // here. "a\n\n" gives "a", "", "" and keeps one of the two.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void setLines(QTextEdit *memo, const QStringList &lines)
{
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace MemoLines
