#include "app/widgets/tildememo.h"

#include "app/fieldtext.h"

#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace TildeMemo {

namespace {

QFont memoFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    return font;
}

} // namespace

void configure(QTextEdit *memo, int wrapWidth)
{
    memo->setAcceptRichText(false);
    memo->setFont(memoFont());
    memo->document()->setDefaultFont(memoFont());
    memo->setLineWrapMode(QTextEdit::FixedPixelWidth);
    memo->setLineWrapColumnOrWidth(wrapWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    const int scrollBar = memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo);
    memo->setFixedWidth(wrapWidth + scrollBar + 2 * memo->frameWidth());
}

void setLines(QTextEdit *memo, const QStringList &lines)
{
    const QString text = lines.join(QLatin1Char('\n'));
    // Setting the same text again would only repaint it; one that can undo is set anew, so that
    // no undo reaches the text shown before.
    if (memo->toPlainText() != text || memo->document()->isUndoAvailable())
        memo->setPlainText(text);
    scrollToTop(memo);
}

QStringList displayedLines(const QTextEdit *memo)
{
    QTextDocument *document = memo->document();
    // Lays out every block at the fixed wrap width, shown or not.
    document->size();
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        if (!layout || layout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString piece = text.mid(line.textStart(), line.textLength());
            // A line break typed with Shift ends its line as a separator character, which is no
            // text of the line (and none the data files could hold).
            if (piece.endsWith(QChar::LineSeparator))
                piece.chop(1);
            lines << piece;
        }
    }
    return lines;
}

void removeTrailingEmptyLines(QTextEdit *memo)
{
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    const QStringList kept = FieldText::withoutTrailingEmptyLines(lines);
    if (kept.size() != lines.size())
        memo->setPlainText(kept.join(QLatin1Char('\n')));
}

void scrollToTop(QTextEdit *memo)
{
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    memo->setTextCursor(cursor);
    memo->verticalScrollBar()->setValue(0);
}

} // namespace TildeMemo
