/*
 * Checks how language files reach the program's texts and how the current texts are written out as
 * such a file. Small in-memory windows and components take the place of real ones, while the
 * message table and the program texts are the real classes. In one direction a test writes an ini
 * file into a temporary folder, passes it to Language::apply and looks at which fields were set.
 * In the other, Language::writeOutput writes a file that is read again through IniFile and, in two
 * tests, applied to blanked tables to prove that nothing is lost. Unlisted texts must stay as they
 * were, so many checks are about what did not change.
 */
#include "config/inifile.h"
#include "config/languagefile.h"
#include "config/messagetable.h"
#include "config/programtexts.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using Language::Property;

namespace {

// A component with plain text fields, standing for any window component.
class FakeComponent final : public Language::Component
{
public:
    // The parameter items hides the member of the same name here, so the move takes from the
    // parameter and fills the member.
    FakeComponent(QString name, QString cls, QStringList items = {})
        : m_name(std::move(name)), m_class(std::move(cls)), items(std::move(items))
    {
    }

    QString name() const override { return m_name; }
    QString vclClass() const override { return m_class; }
    // value() returns an empty string for a property that was never set and adds no entry. A read
    // by the code under test therefore leaves no trace in the map.
    QString text(Property p) const override { return texts.value(p); }
    // Stores an entry even when the text is empty, so texts.contains(p) tells whether the property
    // was set at all, which a comparison with an empty string could not.
    void setText(Property p, const QString &t) override { texts[p] = t; }
    int itemCount() const override { return int(items.size()); }
    // QList::at needs 0 <= i < itemCount(). Callers have to ask for the count first, and so do
    // callers of setItem().
    QString item(int i) const override { return items.at(i); }
    void setItem(int i, const QString &t) override { items[i] = t; }

private:
    QString m_name;
    QString m_class;

public:
    QMap<Property, QString> texts;
    QStringList items;
};

// The message table as the memo MemoGlobalLanguage.
class FakeMessages final : public Language::Component
{
public:
    // Keeps a reference only, so the table must outlive this object. Lines set through the
    // component are at once visible in the test's own table.
    explicit FakeMessages(MessageTable &table) : m_table(table) { }
    QString name() const override { return QStringLiteral("MemoGlobalLanguage"); }
    QString vclClass() const override { return QStringLiteral("TMemo"); }
    // The memo has lines but no caption, hint or other property, so reading one gives nothing and
    // setting one has no effect.
    QString text(Property) const override { return QString(); }
    void setText(Property, const QString &) override { }
    int itemCount() const override { return int(m_table.lines().size()); }
    QString item(int i) const override { return m_table.at(i); }
    void setItem(int i, const QString &t) override { m_table.setLine(i, t); }

private:
    MessageTable &m_table;
};

// A window whose components live as long as it does; the adapter hands out proxies.
class FakeWindow final : public Language::Window
{
public:
    FakeWindow(QString name, QString caption) : caption_(std::move(caption)), m_name(std::move(name)) { }

    QString name() const override { return m_name; }
    QString caption() const override { return caption_; }
    void setCaption(const QString &c) override { caption_ = c; }
    // The caller owns and destroys the returned objects, while the tests need their components
    // afterwards to check them. So each call wraps the parts in fresh proxies, and only those die
    // with the vector.
    std::vector<std::unique_ptr<Language::Component>> components() override
    {
        std::vector<std::unique_ptr<Language::Component>> result;
        for (Language::Component *c : parts)
            result.push_back(std::make_unique<Proxy>(*c));
        return result;
    }

    QString caption_;
    // Not owned: these point to objects held by the test, which must still exist whenever
    // components() or one of its proxies is used.
    QList<Language::Component *> parts;

private:
    // Passes each call on to the wrapped component and keeps no state of its own, so a text set
    // through a proxy is still there once the proxy is gone.
    class Proxy final : public Language::Component
    {
    public:
        explicit Proxy(Language::Component &c) : m_c(c) { }
        QString name() const override { return m_c.name(); }
        QString vclClass() const override { return m_c.vclClass(); }
        QString text(Property p) const override { return m_c.text(p); }
        void setText(Property p, const QString &t) override { m_c.setText(p, t); }
        int itemCount() const override { return m_c.itemCount(); }
        QString item(int i) const override { return m_c.item(i); }
        void setItem(int i, const QString &t) override { m_c.setItem(i, t); }

    private:
        Language::Component &m_c;
    };

    QString m_name;
};

// The main window's caption: the program's name and version.
const QString kCaption = QStringLiteral("Pendrel " PENDREL_VERSION);

// Writes the text with one byte per character, whatever the parameter's name suggests: 'ü'
// (U+00FC) becomes the single byte 0xFC, and a character above 0xFF becomes '?'. Line ends go out
// as given, so callers spell out \r\n. The file is closed on return and can be read at once.
QString writeIni(const QTemporaryDir &dir, const QString &name, const QString &utf8Text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    QByteArray bytes;
    for (const QChar c : utf8Text)
        bytes += char(c.unicode() <= 0xFF ? c.unicode() : '?');
    // open() has to come first, and a short write counts as a failure too. qFatal ends the whole
    // run, since QVERIFY contains a plain return and does not fit a function that returns a value.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write test file");
    return path;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for its namesake, which then runs once for each row.
class TestLanguageFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classesByName_data();
    void classesByName();
    void appliesCaptionsHintsAndLabels();
    void onlyExactClassesAreTouched();
    void messageLinesStopAtTheFirstGap();
    void messageLinesBeyondTheTableAreIgnored();
    void columnsBeyondTheListEndIt();
    void missingFileChangesNothing();
    void germanAfterEnglishReplacesOnlyListedTexts();
    void outputFile();
    void programTextsFromTheLanguageFile();
    void programTextsAreWrittenLast();
    void failedOutputKeepsTheOldFileAndIsLogged_data();
    void failedOutputKeepsTheOldFileAndIsLogged();
};

// An empty second column means that the name gives no class.
void TestLanguageFile::classesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::newRow("button") << "ButtonKonfigurationOK"
                            << "TButton";
    // This name also begins with "Label", so a match on the shorter word would wrongly give
    // TLabel.
    QTest::newRow("labeled edit before label") << "LabeledEditSucheFilter"
                                               << "TLabeledEdit";
    QTest::newRow("label") << "LabelKontakteAnzahl"
                           << "TLabel";
    QTest::newRow("tool button") << "ToolButtonKontakte"
                                 << "TToolButton";
    QTest::newRow("image button") << "JvImgBtnKontakteCache"
                                  << "TJvImgBtn";
    QTest::newRow("menu item") << "MenuDateiBeenden"
                               << "TMenuItem";
    QTest::newRow("memo") << "MemoGlobalLanguage"
                          << "TMemo";
    QTest::newRow("list view") << "JvListViewTermine"
                               << "TJvListView";
    QTest::newRow("open dialog") << "JvOpenDialogFoto"
                                 << "TJvOpenDialog";
    // Sharing the beginning "Check" with a check box is not enough to get a class.
    QTest::newRow("check list is no check box") << "CheckListBoxKontakteKategorie"
                                                << "";
    QTest::newRow("edit") << "EditKontakteVorname"
                          << "";
    QTest::newRow("status bar") << "StatusBar1"
                                << "";
    // Open dialogs get a class from their name, as in the row for JvOpenDialogFoto, but save
    // dialogs do not.
    QTest::newRow("save dialog") << "JvSaveDialog1"
                                 << "";
}

void TestLanguageFile::classesByName()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QCOMPARE(Language::classFromName(name), cls);
}

// Which keys count depends on the component's class, so the file holds both keys that fit and keys
// that must be passed over. Both sections have a ButtonA, to show that a window takes texts from
// the section with its own name only.
void TestLanguageFile::appliesCaptionsHintsAndLabels()
{
    QTemporaryDir dir;
    const QString path = writeIni(dir, QStringLiteral("lang.ini"),
                                  QStringLiteral("[Form1]\r\n"
                                                 "Form1.Caption=Pendrel English\r\n"
                                                 "ButtonA.Caption=Save\r\n"
                                                 "buttona.hint=Saves|the whole list\r\n"
                                                 "LabeledEditName.EditLabel.Caption=Name:\r\n"
                                                 "LabeledEditName.Caption=ignored\r\n"
                                                 "ComboBoxStatus.Hint=Status\r\n"
                                                 "ComboBoxStatus.Caption=ignored\r\n"
                                                 "JvOpenDialogFoto.Filter=Pictures|*.jpg\r\n"
                                                 "Unknown.Caption=x\r\n"
                                                 "[OKBottomDlgInfo]\r\n"
                                                 "OKBottomDlgInfo.Caption=About\r\n"
                                                 "ButtonA.Caption=OK\r\n"));
    FakeWindow main(QStringLiteral("Form1"), kCaption);
    FakeComponent button(QStringLiteral("ButtonA"), QStringLiteral("TButton"));
    FakeComponent edit(QStringLiteral("LabeledEditName"), QStringLiteral("TLabeledEdit"));
    FakeComponent combo(QStringLiteral("ComboBoxStatus"), QStringLiteral("TComboBox"));
    FakeComponent dialog(QStringLiteral("JvOpenDialogFoto"), QStringLiteral("TJvOpenDialog"));
    main.parts = {&button, &edit, &combo, &dialog};
    FakeWindow info(QStringLiteral("OKBottomDlgInfo"), QStringLiteral("Info"));
    FakeComponent infoButton(QStringLiteral("ButtonA"), QStringLiteral("TButton"));
    info.parts = {&infoButton};

    // The unnamed IniFile lives until the end of this statement, which is long enough because
    // apply() has set the texts by the time it returns.
    Language::apply(IniFile(path), {&main, &info});

    // A key that starts with the window's own name sets the window's caption, not that of a
    // component.
    QCOMPARE(main.caption_, QStringLiteral("Pendrel English"));
    QCOMPARE(button.texts.value(Property::Caption), QStringLiteral("Save"));
    // The file spells this key "buttona.hint", so names and properties match without regard to
    // case. The '|' is part of the hint and must not split it.
    QCOMPARE(button.texts.value(Property::Hint), QStringLiteral("Saves|the whole list"));
    QCOMPARE(edit.texts.value(Property::EditLabelCaption), QStringLiteral("Name:"));
    // A labeled edit takes the caption of its label, while its plain Caption key is passed over.
    // Asking contains() proves that setText() was not even called.
    QVERIFY(!edit.texts.contains(Property::Caption));
    QCOMPARE(combo.texts.value(Property::Hint), QStringLiteral("Status"));
    QVERIFY(!combo.texts.contains(Property::Caption));
    QCOMPARE(dialog.texts.value(Property::Filter), QStringLiteral("Pictures|*.jpg"));
    // The file has no Title for the dialog, and a key that is not there must not set an empty
    // text.
    QVERIFY(!dialog.texts.contains(Property::Title));
    QCOMPARE(info.caption_, QStringLiteral("About"));
    // Same component name as in Form1, where it got "Save"; here the text of the second section
    // counts.
    QCOMPARE(infoButton.texts.value(Property::Caption), QStringLiteral("OK"));
}

// Classes are compared as whole names and with regard to case: TButtonEx and tbutton come close to
// TButton and still get nothing.
void TestLanguageFile::onlyExactClassesAreTouched()
{
    QTemporaryDir dir;
    QString text = QStringLiteral("[Form1]\r\n");
    const QStringList classes = {"TBitBtn",    "TEdit",     "TJvSaveDialog", "TCheckListBox",
                                 "TStatusBar", "TButtonEx", "tbutton"};
    // One arg() call replaces all four %1, so each component C0 to C6 gets a caption, a hint, a
    // title and a line. Whatever kind of text a wrong match would set, it would show up.
    for (int i = 0; i < classes.size(); ++i)
        text += QStringLiteral("C%1.Caption=x\r\nC%1.Hint=x\r\nC%1.Title=x\r\nC%1.Lines[0]=x\r\n").arg(i);
    const QString path = writeIni(dir, QStringLiteral("lang.ini"), text);

    FakeWindow main(QStringLiteral("Form1"), QString());
    // The window keeps plain pointers to the components. Holding them by unique_ptr keeps their
    // addresses valid while the vector grows.
    std::vector<std::unique_ptr<FakeComponent>> components;
    for (int i = 0; i < classes.size(); ++i) {
        components.push_back(
            std::make_unique<FakeComponent>(QStringLiteral("C%1").arg(i), classes[i], QStringList{"built-in"}));
        main.parts << components.back().get();
    }
    Language::apply(IniFile(path), {&main});
    for (const auto &c : components) {
        // The class name is given as the message, since a failure inside the loop would not
        // otherwise say which class was touched.
        QVERIFY2(c->texts.isEmpty(), qPrintable(c->vclClass()));
        QCOMPARE(c->items, QStringList{"built-in"});
    }
}

void TestLanguageFile::messageLinesStopAtTheFirstGap()
{
    QTemporaryDir dir;
    QString text = QStringLiteral("[Form1]\r\n");
    for (int i = 0; i <= 9; ++i)
        text += QStringLiteral("MemoGlobalLanguage.Lines[%1]=E%1\r\n").arg(i);
    text += QStringLiteral("MemoGlobalLanguage.Lines[11]=E11\r\n");
    const QString path = writeIni(dir, QStringLiteral("lang.ini"), text);

    MessageTable messages;
    // A copy taken before apply(), to compare the untouched lines with later.
    const QStringList builtIn = messages.lines();
    FakeMessages memo(messages);
    FakeWindow main(QStringLiteral("Form1"), QString());
    main.parts = {&memo};
    Language::apply(IniFile(path), {&main});

    for (int i = 0; i <= 9; ++i)
        QCOMPARE(messages.at(i), QStringLiteral("E%1").arg(i));
    QCOMPARE(messages[Msg::ProgramEnds], builtIn[10]);
    QCOMPARE(messages[Msg::ContactsFileReadFailed], builtIn[11]);
    // The comparison above would also hold if both sides were empty, so the text itself is checked
    // once.
    QCOMPARE(messages[Msg::ContactsFileReadFailed],
             QStringLiteral("Fehler beim Daten einlesen! Prüfen Sie die Kontakt-Datenbank-Datei!"));
}

// The file numbers its lines from 0 to kLineCount, one more than the table holds. The table must
// neither grow nor lose its last line.
void TestLanguageFile::messageLinesBeyondTheTableAreIgnored()
{
    const int last = MessageTable::kLineCount - 1;
    QTemporaryDir dir;
    QString text = QStringLiteral("[Form1]\r\n");
    for (int i = 0; i <= last + 1; ++i)
        text += QStringLiteral("MemoGlobalLanguage.Lines[%1]=E%1\r\n").arg(i);
    const QString path = writeIni(dir, QStringLiteral("lang.ini"), text);

    MessageTable messages;
    FakeMessages memo(messages);
    FakeWindow main(QStringLiteral("Form1"), QString());
    main.parts = {&memo};
    Language::apply(IniFile(path), {&main});
    QCOMPARE(messages.lines().size(), MessageTable::kLineCount);
    QCOMPARE(messages.at(last), QStringLiteral("E%1").arg(last));
    // Reading one past the end gives an empty string here, so the surplus line was not stored.
    QCOMPARE(messages.at(last + 1), QString());
}

// The list has two columns and the file three; the memo has one line and the file three. Surplus
// entries end the reading of that component's items but not of its other keys, so the hint after
// the columns still arrives.
void TestLanguageFile::columnsBeyondTheListEndIt()
{
    QTemporaryDir dir;
    const QString path = writeIni(dir, QStringLiteral("lang.ini"),
                                  QStringLiteral("[Form1]\r\n"
                                                 "JvListViewTermine.Columns[0].Caption=Topic\r\n"
                                                 "JvListViewTermine.Columns[1].Caption=Due date\r\n"
                                                 "JvListViewTermine.Columns[2].Caption=Beyond\r\n"
                                                 "JvListViewTermine.Hint=Dates\r\n"
                                                 "MemoX.Lines[0]=one\r\n"
                                                 "MemoX.Lines[1]=beyond\r\n"
                                                 "MemoX.Lines[2]=further\r\n"));
    // The two built-in columns set the limit: indexes 0 and 1 are replaced, and a setItem(2, ...)
    // would go past the end of the list.
    FakeComponent list(QStringLiteral("JvListViewTermine"), QStringLiteral("TJvListView"),
                       {"Thema", "Fälligkeitsdatum"});
    FakeComponent memo(QStringLiteral("MemoX"), QStringLiteral("TMemo"), {"eins"});
    FakeWindow main(QStringLiteral("Form1"), QString());
    main.parts = {&list, &memo};
    Language::apply(IniFile(path), {&main});
    QCOMPARE(list.items, (QStringList{"Topic", "Due date"}));
    QCOMPARE(list.texts.value(Property::Hint), QStringLiteral("Dates"));
    QCOMPARE(memo.items, QStringList{"one"});
}

// The file named below is never created. Its absence has to count as a file without entries, so
// that the built-in texts stay.
void TestLanguageFile::missingFileChangesNothing()
{
    QTemporaryDir dir;
    MessageTable messages;
    const QStringList builtIn = messages.lines();
    FakeMessages memo(messages);
    FakeComponent button(QStringLiteral("ButtonA"), QStringLiteral("TButton"));
    FakeWindow main(QStringLiteral("Form1"), kCaption);
    main.parts = {&memo, &button};
    Language::apply(IniFile(dir.filePath(QStringLiteral("language-german.ini"))), {&main});
    QCOMPARE(messages.lines(), builtIn);
    QCOMPARE(main.caption_, kCaption);
    QVERIFY(button.texts.isEmpty());
}

// Applying a file does not first restore the built-in texts. What the second file leaves out keeps
// the text from the first, here "Search" and "Tue.".
void TestLanguageFile::germanAfterEnglishReplacesOnlyListedTexts()
{
    QTemporaryDir dir;
    const QString english =
        writeIni(dir, QStringLiteral("language-english.ini"),
                 QStringLiteral("[Form1]\r\nButtonA.Caption=Save\r\nButtonB.Caption=Search\r\n"
                                "MemoGlobalLanguage.Lines[0]=Mon.\r\nMemoGlobalLanguage.Lines[1]=Tue.\r\n"));
    const QString german = writeIni(dir, QStringLiteral("language-german.ini"),
                                    QStringLiteral("[Form1]\r\nButtonA.Caption=Abspeichern\r\n"
                                                   "MemoGlobalLanguage.Lines[0]=Mo.\r\n"));
    MessageTable messages;
    FakeMessages memo(messages);
    FakeComponent a(QStringLiteral("ButtonA"), QStringLiteral("TButton"));
    FakeComponent b(QStringLiteral("ButtonB"), QStringLiteral("TButton"));
    FakeWindow main(QStringLiteral("Form1"), QString());
    main.parts = {&memo, &a, &b};
    // The order matters: the later file wins, and with the two calls swapped ButtonA would end up
    // as "Save" and the first line as "Mon.".
    Language::apply(IniFile(english), {&main});
    Language::apply(IniFile(german), {&main});
    QCOMPARE(a.texts.value(Property::Caption), QStringLiteral("Abspeichern"));
    QCOMPARE(b.texts.value(Property::Caption), QStringLiteral("Search"));
    QCOMPARE(messages[Msg::Monday], QStringLiteral("Mo."));
    QCOMPARE(messages[Msg::Tuesday], QStringLiteral("Tue."));
}

// Covers which keys are written and which are left out, and then reads the result back. The rule
// differs by kind: a property without text gets no key, while columns, memo lines and window
// captions are written even when empty.
void TestLanguageFile::outputFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Language-Output.ini"));
    {
        // An older file is put in place first, since the output must replace it and not add to it.
        // The inner block closes the file before writeOutput() starts.
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("[Stale]\r\nOld=1\r\n");
    }

    MessageTable messages;
    FakeMessages memo(messages);
    FakeComponent saved(QStringLiteral("ButtonA"), QStringLiteral("TButton"));
    saved.texts[Property::Caption] = QStringLiteral("Abspeichern");
    FakeComponent bare(QStringLiteral("ButtonB"), QStringLiteral("TButton"));
    FakeComponent hintOnly(QStringLiteral("ComboBoxC"), QStringLiteral("TComboBox"));
    hintOnly.texts[Property::Hint] = QStringLiteral("Status|long");
    // The name begins like that of a plain button, but the class reported by the component
    // decides, and TBitBtn is not among those written.
    FakeComponent bitBtn(QStringLiteral("ButtonD"), QStringLiteral("TBitBtn"));
    bitBtn.texts[Property::Caption] = QStringLiteral("never");
    // The second column has an empty caption on purpose; its key must appear all the same.
    FakeComponent list(QStringLiteral("JvListViewTermine"), QStringLiteral("TJvListView"), {"Thema", ""});
    FakeWindow main(QStringLiteral("Form1"), kCaption);
    main.parts = {&saved, &bare, &hintOnly, &bitBtn, &list, &memo};
    FakeWindow info(QStringLiteral("OKBottomDlgInfo"), QString());

    Language::writeOutput(path, {&main, &info});

    const IniFile out(path);
    // Comparing the whole list checks two things at once: the sections follow the order of the
    // windows, and the old section Stale is gone.
    QCOMPARE(out.sectionNames(), (QStringList{"Form1", "OKBottomDlgInfo"}));
    const IniSection form1 = out.section(QStringLiteral("Form1"));
    QCOMPARE(form1.value(QStringLiteral("Form1.Caption")), kCaption);
    QCOMPARE(form1.value(QStringLiteral("ButtonA.Caption")), QStringLiteral("Abspeichern"));
    QVERIFY(!form1.hasKey(QStringLiteral("ButtonA.Hint")));
    QVERIFY(!form1.hasKey(QStringLiteral("ButtonB.Caption")));
    QVERIFY(!form1.hasKey(QStringLiteral("ButtonB.Hint")));
    QCOMPARE(form1.value(QStringLiteral("ComboBoxC.Hint")), QStringLiteral("Status|long"));
    QVERIFY(!form1.hasKey(QStringLiteral("ButtonD.Caption")));
    QCOMPARE(form1.value(QStringLiteral("JvListViewTermine.Columns[0].Caption")), QStringLiteral("Thema"));
    // The value is empty, so only the key itself can show that the column was written.
    QVERIFY(form1.hasKey(QStringLiteral("JvListViewTermine.Columns[1].Caption")));

    // Each line of the table must have its key. The total is compared with kLineCount, so the
    // check keeps up when the table grows.
    int memoKeys = 0;
    for (const QString &key : form1.keys()) {
        if (key.startsWith(QLatin1String("MemoGlobalLanguage.Lines[")))
            ++memoKeys;
    }
    QCOMPARE(memoKeys, MessageTable::kLineCount);
    // This text looks like a section header, but it stands behind a key and must come back as a
    // plain value.
    QCOMPARE(form1.value(QStringLiteral("MemoGlobalLanguage.Lines[20]")), QStringLiteral("[20]"));
    QCOMPARE(form1.value(QStringLiteral("MemoGlobalLanguage.Lines[27]")), QString());
    // An empty line needs its key as well. Reading stops at the first missing number, so without
    // key 27 all lines from 28 on would be lost when the file is applied.
    QVERIFY(form1.hasKey(QStringLiteral("MemoGlobalLanguage.Lines[27]")));
    // A letter outside ASCII has to survive both writing and reading.
    QCOMPARE(form1.value(QStringLiteral("MemoGlobalLanguage.Lines[95]")), QStringLiteral("März"));
    QCOMPARE(out.section(QStringLiteral("OKBottomDlgInfo")).lines(), QStringList{"OKBottomDlgInfo.Caption="});

    // Written as a language file, it gives the same texts back.
    MessageTable other;
    // The new table starts with the built-in texts, which would make the comparison below pass
    // without any reading. Blanking the lines first means that the texts can only come from the
    // file.
    for (int i = 0; i < MessageTable::kLineCount; ++i)
        other.setLine(i, QString());
    FakeMessages otherMemo(other);
    FakeWindow reread(QStringLiteral("Form1"), QString());
    reread.parts = {&otherMemo};
    Language::apply(out, {&reread});
    QCOMPARE(other.lines(), messages.lines());
    QCOMPARE(reread.caption_, kCaption);
}

// Two ways for the write to fail, each with the error code whose text has to appear in the log.
void TestLanguageFile::failedOutputKeepsTheOldFileAndIsLogged_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<int>("reason"); // errno of the failed write
    QTest::newRow("the disk takes no more bytes") << false << EFBIG;
    QTest::newRow("a folder where the file goes") << true << EISDIR;
}

void TestLanguageFile::failedOutputKeepsTheOldFileAndIsLogged()
{
    QFETCH(bool, folderInItsPlace);
    QFETCH(int, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Language-Output.ini"));
    const QByteArray old = "[Form1]\r\nForm1.Caption=Alt\r\n";
    // In the folder row the output path itself is a folder, and the file to be kept lies inside
    // it. In the other row the kept file is the old output file itself.
    const QString kept = folderInItsPlace ? path + QStringLiteral("/kept.ini") : path;
    // Creates the folder at the output path in the second row. In the first row the parent is the
    // temporary folder, which already exists, and mkpath() returns true for that too.
    QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
    {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    MessageTable messages;
    FakeMessages memo(messages);
    FakeWindow main(QStringLiteral("Form1"), kCaption);
    main.parts = {&memo};

    // No message box: the file's path and the reason go to the log.
    const QString expected = QStringLiteral("Language output %1 not written: .*%1: %2")
                                 .arg(QRegularExpression::escape(path),
                                      QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(reason))));
    // Has to come before the write. Qt Test fails the test if the announced message does not
    // arrive, so this also proves that the failure is logged. The path is expected twice, at the
    // start and just before the reason, and is escaped because its dots would match any character.
    // The dot option lets the middle part run over line breaks.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^") + expected + QStringLiteral("$"),
                                            QRegularExpression::DotMatchesEverythingOption));
    {
        // The limit is the size of the old file, 28 bytes, and the new output with all its message
        // lines is far longer. It applies in the folder row as well, where the logged reason must
        // still be EISDIR. The block keeps the limit object alive for the write only.
        FileSizeLimit fullDisk(old.size());
        Language::writeOutput(path, {&main});
    }
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Nothing may be left beside the target, such as a half-written file. Hidden entries are
    // listed too, so a leftover with a leading dot would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Language-Output.ini"});
}

// Program texts come from their own section, where keys match without regard to case and the first
// of two equal keys wins. Here "saverefused" comes before "SaveRefused", so its text is the one
// used. An unknown key is passed over.
void TestLanguageFile::programTextsFromTheLanguageFile()
{
    QTemporaryDir dir;
    const QString path = writeIni(dir, QStringLiteral("lang.ini"),
                                  QStringLiteral("[Form1]\r\n"
                                                 "SaveRefused=not from a window's section\r\n"
                                                 "[ProgramTexts]\r\n"
                                                 "saverefused=The %1 was not read: %2 stays.\r\n"
                                                 "SaveRefused=second line of the same key\r\n"
                                                 "WriteFailed=Not written: %1\\n%2\\n\\nThe %3 is unsaved.\r\n"
                                                 "ContactsListName=contact list\r\n"
                                                 "NoSuchText=ignored\r\n"));
    ProgramTexts texts;
    FakeWindow main(QStringLiteral("Form1"), QString());
    Language::apply(IniFile(path), {&main}, &texts);

    const ProgramTexts builtIn;
    QCOMPARE(texts[ProgramText::SaveRefused], QStringLiteral("The %1 was not read: %2 stays."));
    // The file holds a backslash and an n, which become a real line break when applied. The
    // placeholders %1 to %3 must come through unchanged, as they are filled in only when the text
    // is used.
    QCOMPARE(texts[ProgramText::WriteFailed], QStringLiteral("Not written: %1\n%2\n\nThe %3 is unsaved."));
    QCOMPARE(texts[ProgramText::ContactsListName], QStringLiteral("contact list"));
    // Texts without a key in the file keep their built-in wording.
    for (const ProgramText kept : {ProgramText::TakeOverFailed, ProgramText::DatesListName, ProgramText::CloseKeptOpen})
        QCOMPARE(texts[kept], builtIn[kept]);
    QCOMPARE(builtIn[ProgramText::CloseKeptOpen],
             QStringLiteral(
                 "Die Änderungen konnten nicht gespeichert werden. Pendrel bleibt geöffnet, damit nichts verloren "
                 "geht."));

    // A file without the section leaves the texts as they are.
    const QString plain = writeIni(dir, QStringLiteral("plain.ini"), QStringLiteral("[Form1]\r\nForm1.Caption=X\r\n"));
    // The new caption proves that this file was read, and the text from the first file shows that
    // a missing section does not bring back the built-in texts.
    Language::apply(IniFile(plain), {&main}, &texts);
    QCOMPARE(texts[ProgramText::SaveRefused], QStringLiteral("The %1 was not read: %2 stays."));
    QCOMPARE(main.caption_, QStringLiteral("X"));
}

// Writes the same windows twice, once without and once with the program texts, and compares the
// bytes. The extra section may only be added at the end and must not alter what stands before it.
void TestLanguageFile::programTextsAreWrittenLast()
{
    QTemporaryDir dir;
    MessageTable messages;
    FakeMessages memo(messages);
    FakeComponent saved(QStringLiteral("ButtonA"), QStringLiteral("TButton"));
    saved.texts[Property::Caption] = QStringLiteral("Abspeichern");
    FakeWindow main(QStringLiteral("Form1"), QStringLiteral("Pendrel 3.1"));
    main.parts = {&saved, &memo};
    FakeWindow info(QStringLiteral("OKBottomDlgInfo"), QString());

    const QString windowsOnly = dir.filePath(QStringLiteral("windows.ini"));
    Language::writeOutput(windowsOnly, {&main, &info});
    const QString path = dir.filePath(QStringLiteral("Language-Output.ini"));
    const ProgramTexts texts;
    Language::writeOutput(path, {&main, &info}, &texts);

    // The windows' sections stand as without the program texts, byte for byte; the texts follow.
    QFile before(windowsOnly);
    QFile after(path);
    QVERIFY(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly));
    const QByteArray windowBytes = before.readAll();
    const QByteArray bytes = after.readAll();
    QVERIFY(bytes.startsWith(windowBytes));
    // Looked for exactly where the windows' part ends, so nothing else can stand between that part
    // and the new section.
    const QByteArray head = "\r\n[ProgramTexts]\r\nTakeOverFailed=Die Datei %1 konnte nicht ";
    QCOMPARE(bytes.mid(windowBytes.size(), head.size()), head);

    const IniFile out(path);
    QCOMPARE(out.sectionNames(), (QStringList{"Form1", "OKBottomDlgInfo", "ProgramTexts"}));
    const IniSection section = out.section(QStringLiteral("ProgramTexts"));
    // The full list in the order of writing. A program text that is added, renamed or moved needs
    // the same change here.
    QCOMPARE(section.keys(),
             (QStringList{"TakeOverFailed",
                          "SaveRefused",
                          "WriteFailed",
                          "ContactsListName",
                          "DatesListName",
                          "CloseKeptOpen",
                          "RecordGone",
                          "CharactersLeftOut",
                          "ImportCharactersLeftOut",
                          "LinkNotStorable",
                          "ConfigWriteFailed",
                          "DataFolderInUse",
                          "DueTimeInputName",
                          "MailBodyInputName",
                          "TermsOfUseInputName",
                          "AboutDescriptionInputName",
                          "CopyMailAddressButtonName",
                          "NotesEnlargeButtonName",
                          "NotesShrinkButtonName",
                          "SeriesMonthlyDayInputName",
                          "SeriesMonthlyIntervalInputName",
                          "SeriesYearlyDayInputName",
                          "SeriesYearlyMonthInputName",
                          "SeriesYearlyIntervalInputName",
                          "SeriesWeeklyIntervalInputName",
                          "MailFailedNoSenderAddress",
                          "MailFailedNoRecipient",
                          "MailFailedNoPortNumber",
                          "MailFailedAttachmentUnreadable",
                          "MailFailedNoConnection",
                          "MailFailedTlsNotOffered",
                          "MailFailedCertificateRefused",
                          "MailFailedLoginRefused",
                          "MailFailedSmtpUtf8NotOffered",
                          "MailFailedRefused",
                          "MailFailedOther"}));
    // IniSection returns the value as it stands in the file, with a backslash and an n for each
    // line break. Turning them back into line breaks is left to Language::apply.
    QCOMPARE(section.value(QStringLiteral("WriteFailed")),
             QStringLiteral("Fehler beim Daten schreiben! Die Datei %1 konnte nicht geschrieben werden:\\n%2\\n\\n"
                            "Die bisherige Datei ist unverändert; die %3 ist noch nicht gespeichert."));

    // Read back as a language file, it gives every text back, line breaks included.
    ProgramTexts other;
    // Blanked first so that a text missing from the file would show up as empty. The cast relies
    // on the values of ProgramText running from 0 to kCount - 1 without gaps.
    for (int i = 0; i < ProgramTexts::kCount; ++i)
        other.setText(ProgramText(i), QString());
    // No windows are passed, so the sections Form1 and OKBottomDlgInfo have no taker; the program
    // texts are read without them.
    Language::apply(out, {}, &other);
    for (int i = 0; i < ProgramTexts::kCount; ++i)
        QCOMPARE(other[ProgramText(i)], texts[ProgramText(i)]);
}

// Supplies a main() with a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_languagefile.moc"
