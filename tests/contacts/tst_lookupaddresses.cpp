#include "config/defaultconfig.h"
#include "config/settings.h"
#include "contacts/contactrecord.h"
#include "contacts/widgets/contactsview.h"
#include "lists/listtable.h"
#include "support/recordrows.h"
#include "support/startedwindow.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

using F = ContactRecord::Field;

namespace {

enum class LookUp { PhonebookStandard, PhonebookReverse, Map, Weather };

QString defaultTemplate(const QString &key)
{
    for (const QString &line : DefaultConfig::lines([] { return false; })) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QString();
}

// A piece of the template with every placeholder replaced by the contact's text as it stands:
// what the service has to read back.
QString filledAsTyped(QString piece, const QString &value)
{
    for (const char *placeholder : {"[Name]", "[City]", "[Tel]", "[Street]", "[PostalCode]"})
        piece.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
    return piece;
}

// A query value as a web service reads it: "+" is a blank, then the escapes are undone.
QString formDecoded(QString encoded)
{
    encoded.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(encoded.toLatin1());
}

// The structure the template lays out, split by hand (its placeholders are no URL text).
struct TemplateParts
{
    QString authority;
    QStringList pathSegments;
    QList<std::pair<QString, QString>> queryItems;
};

TemplateParts templateParts(const QString &urlTemplate)
{
    TemplateParts parts;
    const qsizetype authorityStart = urlTemplate.indexOf(QLatin1String("://")) + 3;
    const qsizetype pathStart = urlTemplate.indexOf(QLatin1Char('/'), authorityStart);
    const qsizetype queryStart = urlTemplate.indexOf(QLatin1Char('?'), pathStart);
    parts.authority = urlTemplate.mid(authorityStart, pathStart - authorityStart);
    parts.pathSegments = urlTemplate.mid(pathStart, queryStart < 0 ? -1 : queryStart - pathStart).split('/');
    if (queryStart >= 0) {
        for (const QString &item : urlTemplate.mid(queryStart + 1).split(QLatin1Char('&')))
            parts.queryItems.append({item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1)});
    }
    return parts;
}

} // namespace

// The web look-ups in a started program: whatever a contact's fields hold, the address handed to
// the desktop's opener has the template's structure, and the service reads back each field's text
// exactly.
class TestLookupAddresses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void valuesArriveAsTheContactHoldsThem_data();
    void valuesArriveAsTheContactHoldsThem();

private:
    QString lookUp(LookUp kind, const QString &urlTemplate, const QString &value);

    std::unique_ptr<StartedWindow> s;
};

void TestLookupAddresses::initTestCase()
{
    s = std::make_unique<StartedWindow>();
    writeFile(s->install.dataDir + QStringLiteral("contacts.dtb"), RecordRows::contactLine("Meier"));
    QVERIFY(s->start());
}

void TestLookupAddresses::cleanupTestCase()
{
    const std::unique_ptr<StartedWindow> window = std::move(s);
    QVERIFY(window->boxes->texts().isEmpty());
    QVERIFY2(window->unexpectedQuestions().isEmpty(), qPrintable(window->unexpectedQuestions()));
}

void TestLookupAddresses::valuesArriveAsTheContactHoldsThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("value");
    const std::pair<const char *, std::pair<LookUp, QString>> templates[] = {
        {"phone book", {LookUp::PhonebookStandard, defaultTemplate("Contacts-URLPhonebookStandardSearch")}},
        {"reverse phone book", {LookUp::PhonebookReverse, defaultTemplate("Contacts-URLPhonebookReverseSearch")}},
        {"map", {LookUp::Map, defaultTemplate("Contacts-URLMap")}},
        {"weather", {LookUp::Weather, defaultTemplate("Contacts-URLWeather")}},
        {"path placeholders", {LookUp::Map, "http://maps.example/maps/[Street]+[City]/data"}},
        {"query placeholders", {LookUp::Map, "http://maps.example/find?street=[street]&plz=[PostalCode]&de"}},
        // A lone "%" of the template's own must not make the opener escape the values' escapes again.
        {"lone percent in the template", {LookUp::Weather, "http://w.example/?rabatt=5%&plz=[PostalCode]"}},
    };
    const QString values[] = {"+49 221 123", "Köln & Umland", "Ring 5 #3", "a/b?c=d", "100%", "ä"};
    for (const auto &[name, lookup] : templates) {
        QVERIFY2(lookup.second.startsWith("http"), name);
        for (const QString &value : values)
            QTest::addRow("%s, %s", name, qPrintable(value)) << int(lookup.first) << lookup.second << value;
    }
}

void TestLookupAddresses::valuesArriveAsTheContactHoldsThem()
{
    QFETCH(int, kind);
    QFETCH(QString, urlTemplate);
    QFETCH(QString, value);
    const QString opened = lookUp(LookUp(kind), urlTemplate, value);
    QVERIFY(!opened.isEmpty());

    const QUrl url(opened, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    const TemplateParts expected = templateParts(urlTemplate);
    QCOMPARE(url.authority(), expected.authority);
    QCOMPARE(url.hasFragment(), false);
    // A "+" may stand for a blank to a service anywhere: only the template's own are left.
    QCOMPARE(opened.count(QLatin1Char('+')), urlTemplate.count(QLatin1Char('+')));

    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    QCOMPARE(segments.size(), expected.pathSegments.size());
    for (qsizetype i = 0; i < segments.size(); ++i)
        QCOMPARE(QUrl::fromPercentEncoding(segments[i].toLatin1()), filledAsTyped(expected.pathSegments[i], value));

    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    QCOMPARE(items.size(), expected.queryItems.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items[i].first, expected.queryItems[i].first);
        QCOMPARE(formDecoded(items[i].second), filledAsTyped(expected.queryItems[i].second, value));
    }
}

// Gives the contact `value` in every field a look-up reads, runs the look-up with `urlTemplate`
// and returns the address the opener was handed.
QString TestLookupAddresses::lookUp(LookUp kind, const QString &urlTemplate, const QString &value)
{
    ListTable &table = s->form->contactsView()->table();
    for (const F field : {F::LastnameOrCompany, F::Street, F::PostalCode, F::City, F::PhonePrivate})
        table.setField(0, field, value);
    table.setSelectedIndex(-1);
    table.setSelectedIndex(0);
    // A command first writes the panel's focused field into the record; nothing may be typed there.
    s->form->findChild<QAbstractItemView *>(QStringLiteral("JvListViewKontakte"))->setFocus();

    Settings &settings = s->form->settings();
    settings.ContactsURLPhonebookStandardSearch = settings.ContactsURLPhonebookReverseSearch = settings.ContactsURLMap =
        settings.ContactsURLWeather = QString();
    const char *dialogButton = nullptr;
    const char *button = nullptr;
    switch (kind) {
    case LookUp::PhonebookStandard:
        settings.ContactsURLPhonebookStandardSearch = urlTemplate;
        dialogButton = "ButtonTelefonbuchSucheStandard";
        button = "JvImgBtnKontakteTelefonbuchSucheImInternet";
        break;
    case LookUp::PhonebookReverse:
        settings.ContactsURLPhonebookReverseSearch = urlTemplate;
        dialogButton = "ButtonTelefonbuchSucheRueckwaerts";
        button = "JvImgBtnKontakteTelefonbuchSucheImInternet";
        break;
    case LookUp::Map:
        settings.ContactsURLMap = urlTemplate;
        button = "JvImgBtnKontakteKartenAnzeigeImInternet";
        break;
    case LookUp::Weather:
        settings.ContactsURLWeather = urlTemplate;
        button = "JvImgBtnKontakteWetterInternet";
        break;
    }
    TestShell shell;
    TestDialogAnswerer answerer({QStringLiteral("OKBottomDlgTelefonbuchSuche")});
    answerer.onShown = [dialogButton](QDialog *dialog) {
        dialog->findChild<QPushButton *>(QString::fromLatin1(dialogButton))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("ButtonTelefonbuchSucheOK"))->click();
    };
    s->form->findChild<QAbstractButton *>(QString::fromLatin1(button))->click();
    return shell.opened.size() == 1 ? shell.opened.first() : QString();
}

QTEST_MAIN(TestLookupAddresses)
#include "tst_lookupaddresses.moc"
