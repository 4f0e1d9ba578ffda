#include "app/widgets/ansitextinput.h"

#include "config/programtexts.h"
#include "platform/textentry.h"

#include <QApplication>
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
#include <optional>
#include <utility>

namespace {

// The tool tip beside the text cursor: how many characters the file could not hold as they came.
// A character outside the Basic Multilingual Plane counts once, as the user sees it.
void tellNotHeld(QWidget *control, QPoint cursorBottom, const ProgramTexts &texts, const QString &notHeld)
{
    const auto count = notHeld.toUcs4().size();
    QToolTip::showText(control->mapToGlobal(cursorBottom), texts[ProgramText::CharactersLeftOut].arg(count), control);
}

// Qt's one-line edit forgets its undo steps whenever a validator replaces its text. So a change that
// must be made what the file holds is refused (the edit takes itself back to the text before it)
// and made again, rewritten, as an edit of its own: Ctrl+Z takes it back as one step, then what came
// before. It comes on the next turn of the event loop, before any input that comes first, so
// nothing typed, clicked or committed meanwhile can reach the text without it.
class UndoableRewrite final : public QObject
{
public:
    explicit UndoableRewrite(QLineEdit *edit) : QObject(edit), m_edit(edit), m_taken(edit->text()) { }

    // The edit holds `text`.
    void taken(const QString &text) { m_taken = text; }

    // The change the edit is making now is refused; `text`, the cursor at `cursor`, comes instead.
    void comesInstead(QString text, qsizetype cursor)
    {
        if (!m_pending)
            QMetaObject::invokeMethod(this, &UndoableRewrite::apply, Qt::QueuedConnection);
        m_pending = Pending{m_taken, std::move(text), cursor};
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (isInput(event->type()))
            apply();
        return false;
    }

private:
    struct Pending
    {
        QString before; // what the refusal leaves
        QString text;
        qsizetype cursor;
    };

    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::FocusOut:
        case QEvent::Close:
        case QEvent::WindowDeactivate: return true;
        default: return false;
        }
    }

    void apply()
    {
        if (!m_pending)
            return;
        const Pending pending = *std::exchange(m_pending, std::nullopt);
        qApp->removeEventFilter(this);
        const QString shown = m_edit->text();
        // Set anew meanwhile: the change no longer belongs to what the edit shows.
        if (shown != pending.before)
            return;
        // The stretch the change replaces: all but what it keeps at the start and at the end.
        const QString &text = pending.text;
        const qsizetype shorter = std::min(shown.size(), text.size());
        qsizetype start = 0;
        while (start < shorter && shown[start] == text[start])
            ++start;
        qsizetype end = 0;
        while (end < shorter - start && shown[shown.size() - 1 - end] == text[text.size() - 1 - end])
            ++end;
        const qsizetype replaced = shown.size() - start - end;
        if (replaced == 0 && !shown.isEmpty()) {
            // A move of the cursor ends the step being typed, so that the change is one of its own.
            m_edit->setCursorPosition(start == 0 ? 1 : 0);
        }
        m_edit->setSelection(int(start), int(replaced));
        m_edit->insert(text.sliced(start, text.size() - start - end));
        m_edit->setCursorPosition(int(pending.cursor));
    }

    QLineEdit *m_edit;
    QString m_taken;
    std::optional<Pending> m_pending;
};

// A validator that makes the text what the file holds: the edit runs it on every change, whether
// typed, pasted, dropped, composed or set by code. It sees the whole text, so a combining mark
// typed after its letter is composed with it.
class AnsiValidator final : public QValidator
{
public:
    AnsiValidator(QLineEdit *edit, const ProgramTexts &texts)
        : QValidator(edit), m_edit(edit), m_texts(texts), m_rewrite(new UndoableRewrite(edit))
    {
    }

    State validate(QString &input, int &pos) const override
    {
        QString notHeld;
        const QList<TextEntry::Change> changes = TextEntry::changes(input, TextEntry::LineBreaks::OneBlank, &notHeld);
        if (changes.isEmpty()) {
            m_rewrite->taken(input);
            return Acceptable;
        }
        qsizetype cursor = std::clamp<qsizetype>(pos, 0, input.size());
        QString storable = TextEntry::applied(input, changes, &cursor);
        if (!notHeld.isEmpty()) {
            const QRect cursorRect = m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            tellNotHeld(m_edit, cursorRect.bottomLeft(), m_texts, notHeld);
        }
        if (m_edit->isUndoAvailable()) {
            m_rewrite->comesInstead(std::move(storable), cursor);
            return Invalid;
        }
        // Set by code, which leaves the edit no undo steps to keep.
        input = std::move(storable);
        pos = int(cursor);
        return Acceptable;
    }

private:
    QLineEdit *m_edit;
    const ProgramTexts &m_texts;
    UndoableRewrite *m_rewrite;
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
