#include "app/widgets/ansitextinput.h"

#include "config/programtexts.h"
#include "platform/textentry.h"

#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

// The tool tip beside the text cursor: how many characters the file could not hold as they came.
// A character outside the Basic Multilingual Plane counts once, as the user sees it.
void tellNotHeld(QWidget *control, QPoint cursorBottom, const ProgramTexts &texts, const QString &notHeld)
{
    const auto count = notHeld.toUcs4().size();
    QToolTip::showText(control->mapToGlobal(cursorBottom), texts[ProgramText::CharactersLeftOut].arg(count), control);
}

// A validator that makes the text what the file holds: the edit runs it on every change, whether
// typed, pasted, dropped, composed or set by code. It sees the whole text, so a combining mark
// typed after its letter is composed with it.
class AnsiValidator final : public QValidator
{
public:
    AnsiValidator(QLineEdit *edit, const ProgramTexts &texts) : QValidator(edit), m_edit(edit), m_texts(texts) { }

    State validate(QString &input, int &pos) const override
    {
        QString notHeld;
        const QList<TextEntry::Change> changes = TextEntry::changes(input, TextEntry::LineBreaks::OneBlank, &notHeld);
        if (changes.isEmpty())
            return Acceptable;
        qsizetype cursor = std::clamp<qsizetype>(pos, 0, input.size());
        input = TextEntry::applied(input, changes, &cursor);
        pos = int(cursor);
        if (!notHeld.isEmpty()) {
            const QRect cursorRect = m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            tellNotHeld(m_edit, cursorRect.bottomLeft(), m_texts, notHeld);
        }
        return Acceptable;
    }

private:
    QLineEdit *m_edit;
    const ProgramTexts &m_texts;
};

// A memo has no validator: each change of its document is looked at once it is made, and made what
// the file holds in the same undo step.
class MemoFilter final : public QObject
{
public:
    MemoFilter(QTextEdit *memo, const ProgramTexts &texts) : QObject(memo), m_memo(memo), m_texts(texts)
    {
        connect(memo->document(), &QTextDocument::contentsChange, this, &MemoFilter::contentsChanged);
    }

private:
    void contentsChanged(int position, int /*charsRemoved*/, int charsAdded)
    {
        QTextDocument *document = m_memo->document();
        // The document's last position is the final block's end, which is no character.
        const int end = std::min(position + charsAdded, document->characterCount() - 1);
        if (end <= position)
            return;
        // A combining mark typed after its letter comes on its own: the letter before the change
        // is composed with it.
        const int start =
            position > 0 && document->characterAt(position).combiningClass() != 0 ? position - 1 : position;
        QTextCursor cursor(document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // One character per position; a line break is a block separator (U+2029), and a line
        // break typed with Shift is a line separator (U+2028): both are lines, kept.
        const QString added = cursor.selectedText();
        QString notHeld;
        const QList<TextEntry::Change> changes = TextEntry::changes(added, TextEntry::LineBreaks::Kept, &notHeld);
        if (changes.isEmpty())
            return;
        cursor.joinPreviousEditBlock();
        for (auto change = changes.crbegin(); change != changes.crend(); ++change) {
            cursor.setPosition(start + int(change->position));
            cursor.setPosition(start + int(change->position + change->length), QTextCursor::KeepAnchor);
            cursor.insertText(change->text);
        }
        cursor.endEditBlock();
        if (!notHeld.isEmpty())
            tellNotHeld(m_memo->viewport(), m_memo->cursorRect().bottomLeft(), m_texts, notHeld);
    }

    QTextEdit *m_memo;
    const ProgramTexts &m_texts;
};

} // namespace

namespace AnsiTextInput {

void install(QLineEdit *edit, const ProgramTexts &texts)
{
    Q_ASSERT(edit && !edit->validator());
    edit->setValidator(new AnsiValidator(edit, texts));
}

void install(QTextEdit *memo, const ProgramTexts &texts)
{
    Q_ASSERT(memo);
    new MemoFilter(memo, texts);
}

void installOnField(QLineEdit *edit, const ProgramTexts &texts)
{
    // The default limit (32,767) would cut a longer stored text as soon as the field is shown.
    edit->setMaxLength(std::numeric_limits<int>::max());
    install(edit, texts);
}

} // namespace AnsiTextInput
