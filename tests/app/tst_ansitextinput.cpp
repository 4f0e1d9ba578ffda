/*
 * Feeds characters into a QLineEdit and a QTextEdit that carry the AnsiTextInput filter, and
 * checks the text that stays, the tooltip that tells how many characters were left out, and the
 * undo history. Controls supplies a shown, active window with both widgets, and bringIn plays one
 * kind of input into one of them. A slot ending in _data fills the table that the slot of the same
 * name reads row by row with QFETCH. Where the filter may act later than the input, the checks
 * poll with the QTRY macros; a plain QCOMPARE right after an input demands that the result is
 * there at once.
 */
#include "app/widgets/ansitextinput.h"
#include "config/programtexts.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

// A window with an edit and a memo that take only what Windows-1252 holds.
struct Controls
{
    // Must stand before the two controls, whose initialisers pass its address. As their parent it
    // also deletes them, so the raw pointers need no delete.
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    QTextEdit *memo = new QTextEdit(&window);
    ProgramTexts texts;

    Controls()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(memo);
        // With rich text off a paste arrives as plain text, so the comparisons with toPlainText()
        // deal with characters alone.
        memo->setAcceptRichText(false);
        // The edit gets another installer than the memo: fieldEditHoldsAnyLength expects this one
        // to lift the length limit, while otherEditsKeepTheirLimit expects install() to leave it.
        AnsiTextInput::installOnField(edit, texts);
        AnsiTextInput::install(memo, texts);
        window.show();
        window.activateWindow();
        // Focus changes need an active window. A QVERIFY would merely leave the constructor and
        // let the test go on without one, so the whole run ends here.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("window not active");
    }

    // Compares addresses: whatever is not the edit is taken for the memo.
    QString text(QWidget *control) const { return control == edit ? edit->text() : memo->toPlainText(); }
};

// `input` brought into `control` as `way` says: "typed" (one key a character), "pasted", "keys"
// (pasted with Ctrl+V), "dropped" (at the end of an edit) or "composed" (an input method's commit).
void bringIn(QWidget *control, const QString &way, const QString &input)
{
    if (way == QLatin1String("typed")) {
        for (const QChar ch : input)
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    } else if (way == QLatin1String("pasted")) {
        QGuiApplication::clipboard()->setText(input);
        // Called by name because QWidget has no paste() and the two controls share no nearer base
        // class. A failing QVERIFY leaves bringIn alone; the calling test goes on to its own
        // comparison.
        QVERIFY(QMetaObject::invokeMethod(control, "paste"));
    } else if (way == QLatin1String("keys")) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("dropped")) {
        // The drop event keeps just a pointer to this object, so it has to live until the event is
        // handled.
        QMimeData data;
        data.setText(input);
        // Two pixels inside the lower right corner lies beyond a short text, so the drop lands at
        // its end. The cast is needed because event() is public in QObject but protected in
        // QWidget.
        QDropEvent drop(control->rect().bottomRight() - QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        // Straight to the edit: without a drag in progress the application passes no drop on.
        static_cast<QObject *>(control)->event(&drop);
    } else {
        // A misspelt name in a data row fails here instead of passing for "composed".
        QVERIFY(way == QLatin1String("composed"));
        QInputMethodEvent composed;
        composed.setCommitString(input);
        QApplication::sendEvent(control, &composed);
    }
}

class TestAnsiTextInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void refusedAndTold_data();
    void refusedAndTold();
    void memoTakesOutAPasteInTheSameUndoStep_data();
    void memoTakesOutAPasteInTheSameUndoStep();
    void editUndoesARewrittenChangeAsOneStep_data();
    void editUndoesARewrittenChangeAsOneStep();
    void rewrittenChangeComesBeforeTheNextInput();
    void fieldEditHoldsAnyLength();
    void otherEditsKeepTheirLimit();
};

// Runs after each row. The tooltip belongs to the application and not to a Controls object, so one
// left by a row with a notice could spoil the next row that expects none.
void TestAnsiTextInput::cleanup()
{
    QToolTip::hideText();
}

// "set" and "shift return" are handled by the test itself, the other ways by bringIn. The count in
// leftOut takes in letters that were reduced to their base letter as well as those that vanished.
void TestAnsiTextInput::refusedAndTold_data()
{
    QTest::addColumn<bool>("inMemo");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown"); // after "ab" and the input
    QTest::addColumn<int>("leftOut"); // 0: no notice

    for (const bool inMemo : {false, true}) {
        const char *control = inMemo ? "memo" : "edit";
        // Ł has no canonical decomposition and so no base letter to keep: the text stays "ab" and
        // one character is told.
        QTest::addRow("%s, typed", control) << inMemo << "typed" << QStringLiteral("Ł") << "ab" << 1;
        // The euro sign is in Windows-1252 but not in Latin-1, so this row fails for a filter that
        // goes by Latin-1.
        QTest::addRow("%s, typed umlaut and euro", control)
            << inMemo << "typed" << QStringLiteral("ä€") << QStringLiteral("abä€") << 0;
        // Ł goes, ó is in the code page and stays, ź becomes z: "ódz" remains and two characters
        // are counted.
        QTest::addRow("%s, pasted", control)
            << inMemo << "pasted" << QStringLiteral("Łódź") << QStringLiteral("abódz") << 2;
        QTest::addRow("%s, composed", control) << inMemo << "composed" << QStringLiteral("zęby") << "abzeby" << 1;
        // Setting replaces the whole text, so the input brings the "ab" along itself.
        QTest::addRow("%s, set by code", control) << inMemo << "set" << QStringLiteral("abŁ") << "ab" << 1;
        // The emoji takes two QChars, a surrogate pair; counting by QChar would tell 2.
        QTest::addRow("%s, character outside the BMP counts once", control)
            << inMemo << "pasted" << QStringLiteral("x\U0001F600y") << "abxy" << 1;
        // A combining mark arrives after its letter; the file holds the composed letter.
        QTest::addRow("%s, decomposed typed", control)
            << inMemo << "typed" << QStringLiteral("Rene\u0301e Mu\u0308ller") << QStringLiteral("abRenée Müller") << 0;
        QTest::addRow("%s, decomposed pasted", control)
            << inMemo << "pasted" << QStringLiteral("Rene\u0301e Mu\u0308ller") << QStringLiteral("abRenée Müller")
            << 0;
        QTest::addRow("%s, decomposed composed", control)
            << inMemo << "composed" << QStringLiteral("o\u0308") << QStringLiteral("abö") << 0;
        QTest::addRow("%s, decomposed set by code", control)
            << inMemo << "set" << QStringLiteral("abRene\u0301") << QStringLiteral("abRené") << 0;
        // A letter the file lacks keeps its base letter, precomposed or decomposed alike, and counts once.
        QTest::addRow("%s, decomposed letter the file lacks counts once", control)
            << inMemo << "pasted" << QStringLiteral("c\u030Ce") << QStringLiteral("abce") << 1;
        QTest::addRow("%s, precomposed letter typed", control)
            << inMemo << "typed" << QStringLiteral("Čapkova") << QStringLiteral("abCapkova") << 1;
        QTest::addRow("%s, precomposed letters pasted", control)
            << inMemo << "pasted" << QStringLiteral("Čapkova Șimleu") << QStringLiteral("abCapkova Simleu") << 2;
        // The S is already in the control when its mark arrives. The pair makes a letter the code
        // page lacks, so the mark goes, the S stays and one is counted.
        QTest::addRow("%s, decomposed letter typed", control)
            << inMemo << "typed" << QStringLiteral("S\u0326tefan") << QStringLiteral("abStefan") << 1;
        // The e carries two marks and still counts once; with the S that makes 2. The result is a
        // plain e, although ê alone would be in the code page.
        QTest::addRow("%s, decomposed letters pasted", control)
            << inMemo << "pasted" << QStringLiteral("Nguye\u0302\u0303n S\u0326tefan")
            << QStringLiteral("abNguyen Stefan") << 2;
        QTest::addRow("%s, letter without a base letter in the code page", control)
            << inMemo << "pasted" << QStringLiteral("Łza") << QStringLiteral("abza") << 1;
        // The mark follows the b of "ab", and there is no composed letter for that pair, so the
        // mark is left out and the b stays.
        QTest::addRow("%s, mark after a letter it does not compose with", control)
            << inMemo << "typed" << QStringLiteral("\u0308") << QStringLiteral("ab") << 1;
    }
    // A one-line edit holds what the file will: a line break as one blank.
    QTest::newRow("edit, pasted line breaks") << false << "pasted" << QStringLiteral("Neu\nZeile\r\nzwei\rdrei\u2029")
                                              << QStringLiteral("abNeu Zeile zwei drei ") << 0;
    QTest::newRow("edit, decomposed dropped")
        << false << "dropped" << QStringLiteral("Rene\u0301") << QStringLiteral("abRené") << 0;
    QTest::newRow("edit, dropped line break") << false << "dropped" << QStringLiteral("a\r\nb") << "aba b" << 0;
    // Counted over all lines: Ł and ź in the first, ź in the third, 3 in all. The CR LF shows as
    // one line feed.
    QTest::newRow("memo, pasted lines") << true << "pasted" << QStringLiteral("Łódź\r\nzwei\nź") << "abódz\nzwei\nz"
                                        << 3;
    // Shift+Return inserts U+2028, which Windows-1252 does not hold either; as a line break it
    // must stay and cause no notice.
    QTest::newRow("memo, line break typed with Shift") << true << "shift return" << QString() << "ab\u2028" << 0;
}

void TestAnsiTextInput::refusedAndTold()
{
    QFETCH(bool, inMemo);
    QFETCH(QString, way);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(int, leftOut);
    Controls c;
    QWidget *control = inMemo ? static_cast<QWidget *>(c.memo) : c.edit;
    control->setFocus();
    // Gives each row existing text that the filter must not touch, and gives a lone combining mark
    // a letter to follow.
    QTest::keyClicks(control, QStringLiteral("ab"));
    if (way == QLatin1String("set")) {
        if (inMemo)
            c.memo->setPlainText(input);
        else
            c.edit->setText(input);
    } else if (way == QLatin1String("shift return")) {
        QTest::keyClick(control, Qt::Key_Return, Qt::ShiftModifier);
    } else {
        bringIn(control, way, input);
    }
    // The memo's plain text shows a line separator as a line feed.
    QTRY_COMPARE(c.text(control), inMemo ? QString(shown).replace(QChar::LineSeparator, u'\n') : shown);
    if (leftOut == 0) {
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    // The notice may come later than the text, so this check polls too.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), c.texts[ProgramText::CharactersLeftOut].arg(leftOut));

    // Typing goes on after the kept text.
    if (way != QLatin1String("set")) {
        // Not done after "set", since setPlainText() leaves the memo's cursor at the start. Rows
        // with no notice have returned already, so no line separator needs replacing in this
        // comparison.
        QTest::keyClicks(control, QStringLiteral("!"));
        QCOMPARE(c.text(control), shown + u'!');
    }
}

void TestAnsiTextInput::memoTakesOutAPasteInTheSameUndoStep_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters the file lacks") << QStringLiteral("Łódź") << QStringLiteral("ódz");
    QTest::newRow("decomposed letters") << QStringLiteral("Mu\u0308nster Ke\u0301") << QStringLiteral("Münster Ké");
}

void TestAnsiTextInput::memoTakesOutAPasteInTheSameUndoStep()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    Controls c;
    c.memo->setFocus();
    QTest::keyClicks(c.memo, QStringLiteral("Stadt "));
    QGuiApplication::clipboard()->setText(pasted);
    c.memo->paste();
    // No waiting here: the memo's text must be filtered by the time paste() returns.
    QCOMPARE(c.memo->toPlainText(), QStringLiteral("Stadt ") + kept);
    // "Stadt " has 6 characters, so after "ódz" the cursor stands at 9, behind the kept text and
    // not where the longer pasted text would have ended.
    QCOMPARE(c.memo->textCursor().position(), 6 + kept.size());
    // One undo must take back the paste and its filtering together; as two steps the first undo
    // would bring the refused letters back.
    c.memo->undo();
    QCOMPARE(c.memo->toPlainText(), QStringLiteral("Stadt "));
    c.memo->redo();
    QCOMPARE(c.memo->toPlainText(), QStringLiteral("Stadt ") + kept);
}

void TestAnsiTextInput::editUndoesARewrittenChangeAsOneStep_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("selected"); // characters after "Anfang Q" the change replaces
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");

    // clang-format off
    QTest::newRow("pasted line break")            << "pasted"  << 0 << QStringLiteral("a\nb")        << QStringLiteral("Anfang Qa bEnde");
    QTest::newRow("pasted copied line")           << "pasted"  << 0 << QStringLiteral("Berlin\r\n")  << QStringLiteral("Anfang QBerlin Ende");
    QTest::newRow("pasted separate accent")       << "pasted"  << 0 << QStringLiteral("Rene\u0301")  << QStringLiteral("Anfang QRenéEnde");
    QTest::newRow("pasted letter, base kept")     << "pasted"  << 0 << QStringLiteral("Čapek")       << QStringLiteral("Anfang QCapekEnde");
    QTest::newRow("pasted letter left out")       << "pasted"  << 0 << QStringLiteral("Łza")         << QStringLiteral("Anfang QzaEnde");
    // The two characters after the Q, "En", are replaced by "a b", which leaves "de" of "Ende".
    QTest::newRow("pasted over a selection")      << "pasted"  << 2 << QStringLiteral("a\nb")        << QStringLiteral("Anfang Qa bde");
    QTest::newRow("pasted with the keys")         << "keys"    << 0 << QStringLiteral("a\nb")        << QStringLiteral("Anfang Qa bEnde");
    // The drop goes to the end of the text and not to the cursor behind the Q.
    QTest::newRow("dropped")                      << "dropped" << 0 << QStringLiteral("Rene\u0301\n") << QStringLiteral("Anfang QEndeRené ");
    QTest::newRow("typed letter, base kept")      << "typed"   << 0 << QStringLiteral("Č")           << QStringLiteral("Anfang QCEnde");
    QTest::newRow("composed, base kept")          << "composed"<< 0 << QStringLiteral("Čapek")       << QStringLiteral("Anfang QCapekEnde");
    // clang-format on
}

// Qt's one-line edit forgets its undo steps when its text is replaced: a change made what the file
// holds still undoes as one step, then what was typed before it, and redoes the same way.
void TestAnsiTextInput::editUndoesARewrittenChangeAsOneStep()
{
    QFETCH(QString, way);
    QFETCH(int, selected);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    Controls c;
    // setText() clears the undo history, so this text is the oldest state that undo can reach.
    c.edit->setText(QStringLiteral("Anfang Ende"));
    c.edit->setFocus();
    c.edit->setCursorPosition(7);
    QTest::keyClicks(c.edit, QStringLiteral("Q"));
    const QString typed = c.edit->text();
    if (selected > 0)
        c.edit->setSelection(8, selected);
    // Selecting changes no text, so this equals `typed`; in the row with a selection the first
    // undo has to bring the replaced "En" back.
    const QString before = c.edit->text();
    bringIn(c.edit, way, input);
    QTRY_COMPARE(c.edit->text(), shown);

    // The first undo must stop with the Q still there, even in the row where the rewritten change
    // is a single typed key like the Q itself.
    QTest::keyClick(c.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c.edit->text(), before);
    QTest::keyClick(c.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c.edit->text(), QStringLiteral("Anfang Ende"));
    c.edit->redo();
    QCOMPARE(c.edit->text(), typed);
    c.edit->redo();
    QCOMPARE(c.edit->text(), shown);
    // With no step left, the raw input has not stayed in the history behind the rewritten change.
    QVERIFY(!c.edit->isRedoAvailable());
}

// The rewritten change comes on the next turn of the event loop, but whatever comes first finds it
// made: the next key, and the leaving that writes the field into its record.
void TestAnsiTextInput::rewrittenChangeComesBeforeTheNextInput()
{
    // What the edit holds when it loses the focus, as a panel's Exit reads it.
    struct LeavingWatch : QObject
    {
        QString text;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusOut)
                text = static_cast<QLineEdit *>(watched)->text();
            // False lets the edit handle the event as usual; the filter just looks on.
            return false;
        }
    } leaving;
    // Declared after the watch, so the edit is destroyed first and cannot call a filter that is
    // gone.
    Controls c;
    // Qt asks the filter installed last first, so this one sees the loss of focus ahead of any
    // installed in Controls.
    c.edit->installEventFilter(&leaving);
    c.edit->setFocus();
    QTest::keyClicks(c.edit, QStringLiteral("ab"));
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));

    // No wait follows the paste: the key right after it must already find "x y" in place of
    // "x\ny", and add its "!" behind that.
    c.edit->paste();
    QTest::keyClicks(c.edit, QStringLiteral("!"));
    QCOMPARE(c.edit->text(), QStringLiteral("abx y!"));

    // Here the focus change follows at once, and the watch must read the second paste already
    // rewritten.
    c.edit->paste();
    c.memo->setFocus();
    QCOMPARE(leaving.text, QStringLiteral("abx y!x y"));
}

void TestAnsiTextInput::fieldEditHoldsAnyLength()
{
    Controls c;
    // Well above the 32767 characters a QLineEdit takes by default, so setText() would cut the
    // text if the limit still stood.
    const QString stored(100'000, QLatin1Char('x'));
    c.edit->setText(stored);
    QCOMPARE(c.edit->text(), stored);
    c.edit->setFocus();
    QTest::keyClick(c.edit, Qt::Key_End);
    // Typing has to pass the old limit too, not just setText().
    QTest::keyClicks(c.edit, QStringLiteral("y"));
    QCOMPARE(c.edit->text().size(), stored.size() + 1);
}

void TestAnsiTextInput::otherEditsKeepTheirLimit()
{
    ProgramTexts texts;
    QLineEdit minutes;
    minutes.setMaxLength(3);
    // Comes after setMaxLength(), so the test shows that install() leaves a limit already set
    // alone.
    AnsiTextInput::install(&minutes, texts);
    minutes.setText(QStringLiteral("12345"));
    QCOMPARE(minutes.text(), QStringLiteral("123"));
}

// Builds a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAnsiTextInput)
#include "tst_ansitextinput.moc"
