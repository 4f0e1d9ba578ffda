/*
 * Checks, as Qt Test tables, how web addresses are built from templates with bracketed
 * placeholders, what kind of thing a contact's link points to, and how an address is made ready
 * for the program that opens it. Each _data function fills the rows, and the test function of the
 * same name then runs once per row, fetching columns by name, so the column names must match in
 * both. The link test works on a real temporary folder and changes the process-wide current
 * directory for a moment. The other tests compare strings without touching the disk.
 */
#include "contacts/contactrecord.h"
#include "contacts/weblookup.h"
#include "lists/listrow.h"
#include "platform/webaddress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using F = ContactRecord::Field;

namespace {

// Appends an empty string for every field first, so that setField meets a full-length row and the
// fields a test does not care about read as empty.
ListRow contact(const QString &street, const QString &postalCode, const QString &city)
{
    ListRow row;
    for (int i = 0; i < ContactRecord::FieldCount; ++i)
        row.appendField(QString());
    row.setField(F::Street, street);
    row.setField(F::PostalCode, postalCode);
    row.setField(F::City, city);
    return row;
}

} // namespace

// The addresses of the web look-ups and what a contact's link names.
class TestWebLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholders_data();
    void placeholders();
    void phonebookAddresses();
    void linkTargets_data();
    void linkTargets();
    void addressForTheOpener_data();
    void addressForTheOpener();
};

void TestWebLookup::placeholders_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("map");
    // Blanks from the contact become %20, but the blank the template has between its two
    // placeholders stays as it is. Only the inserted values are encoded here.
    QTest::newRow("default") << "http://maps.example/maps?q=[City] [Street]"
                             << "Am Markt 1"
                             << "Bad Homburg"
                             << "http://maps.example/maps?q=Bad%20Homburg Am%20Markt%201";
    QTest::newRow("twice") << "http://m/?a=[City]&b=[City]"
                           << ""
                           << "Bonn"
                           << "http://m/?a=Bonn&b=Bonn";
    // Placeholder names match in any mix of case.
    QTest::newRow("lower case") << "http://m/?a=[city]&b=[STREET]"
                                << "Weg"
                                << "Bonn"
                                << "http://m/?a=Bonn&b=Weg";
    // The & must become %26, or the street would end the q parameter and begin a new one.
    QTest::newRow("ampersand") << "http://m/?q=[Street]"
                               << "Hof & Garten"
                               << ""
                               << "http://m/?q=Hof%20%26%20Garten";
    QTest::newRow("empty") << "http://m/?q=[City]x"
                           << ""
                           << ""
                           << "http://m/?q=x";
    // What the street brings in is no placeholder.
    QTest::newRow("street holding [City]") << "http://m/?q=[Street]"
                                           << "[City]"
                                           << "Köln"
                                           << "http://m/?q=%5BCity%5D";
    // Characters with a meaning in a URL are encoded when they come from a value, so a/b?c=d#e
    // cannot change the path, while the template's own / and + stay. Letters outside ASCII go out
    // as UTF-8 bytes: ö is %C3%B6.
    QTest::newRow("path") << "http://m/maps/[Street]+[City]/"
                          << "a/b?c=d#e"
                          << "Köln"
                          << "http://m/maps/a%2Fb%3Fc%3Dd%23e+K%C3%B6ln/";
    // The same character is treated by its origin: + and %20 in the template pass unchanged, so
    // nothing is encoded twice, while + and % in the street become %2B and %25. The city shows
    // that - . _ ~ need no encoding.
    QTest::newRow("template's own characters") << "http://m/?q=[City]+a%20b&x=[Street]"
                                               << "1+1; 100%"
                                               << "-._~"
                                               << "http://m/?q=-._~+a%20b&x=1%2B1%3B%20100%25";
    QTest::newRow("no placeholder") << "http://m/"
                                    << "Weg"
                                    << "Bonn"
                                    << "http://m/";
}

void TestWebLookup::placeholders()
{
    QFETCH(QString, urlTemplate);
    QFETCH(QString, street);
    QFETCH(QString, city);
    QFETCH(QString, map);
    QCOMPARE(WebLookup::mapAddress(urlTemplate, contact(street, "61348", city)), map);
}

void TestWebLookup::phonebookAddresses()
{
    const QString weather = "http://w/cgi-bin/regframe?3&PRG=citybild&LANG=de&PLZ=[PostalCode]&PLZN=[City]";
    QCOMPARE(WebLookup::weatherAddress(weather, contact("Weg", "61348", "Bad Homburg")),
             QStringLiteral("http://w/cgi-bin/regframe?3&PRG=citybild&LANG=de&PLZ=61348&PLZN=Bad%20Homburg"));
    // An empty name leaves "kw=" in place; the parameter is not dropped.
    QCOMPARE(WebLookup::phonebookStandardAddress("http://t/?form_name=search_nat&kw=[Name]&ci=[City]", "", "Ulm"),
             QStringLiteral("http://t/?form_name=search_nat&kw=&ci=Ulm"));
    QCOMPARE(WebLookup::phonebookReverseAddress("http://t/?form_name=search_inv&ph=[Tel]", "0711 1234"),
             QStringLiteral("http://t/?form_name=search_inv&ph=0711%201234"));
}

void TestWebLookup::linkTargets_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    QTest::newRow("file") << "@dir/brief.odt" << int(WebLookup::LinkTarget::File) << "@dir/brief.odt";
    // A folder is reported without its trailing slash.
    QTest::newRow("folder") << "@dir/" << int(WebLookup::LinkTarget::Folder) << "@dir";
    // A relative link resolves against the current directory, and the target comes back absolute.
    QTest::newRow("relative file") << "@rel" << int(WebLookup::LinkTarget::File) << "@dir/brief.odt";
    QTest::newRow("www in capitals") << "WWW.x.de" << int(WebLookup::LinkTarget::WebAddress) << "http://WWW.x.de";
    // A web address is passed on as typed, blank included; a missing scheme is added only for the
    // www form above.
    QTest::newRow("http") << "http://x.de/a b" << int(WebLookup::LinkTarget::WebAddress) << "http://x.de/a b";
    QTest::newRow("HTTPS") << "HTTPS://x.de" << int(WebLookup::LinkTarget::WebAddress) << "HTTPS://x.de";
    QTest::newRow("ftp") << "ftp://x" << int(WebLookup::LinkTarget::Unknown) << "";
    QTest::newRow("missing file") << "@dir/gone.odt" << int(WebLookup::LinkTarget::Unknown) << "";
    QTest::newRow("empty") << "" << int(WebLookup::LinkTarget::Unknown) << "";
}

void TestWebLookup::linkTargets()
{
    // @dir and @rel stand in for paths in the rows, because the temporary folder gets its name
    // only here, when the test runs.
    QFETCH(QString, link);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QFile file(dir.filePath("brief.odt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    if (link == "@rel")
        link = "brief.odt";
    link.replace("@dir", dir.path());
    target.replace("@dir", dir.path());
    const WebLookup::LinkTarget found = WebLookup::linkTarget(link);
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // later tests in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    QCOMPARE(int(found.kind), kind);
    QCOMPARE(found.target, target);
}

void TestWebLookup::addressForTheOpener_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("forOpener");
    QTest::newRow("blank") << "http://m/maps?q=Bad Homburg"
                           << "http://m/maps?q=Bad%20Homburg";
    QTest::newRow("umlaut") << "http://m/maps?q=Köln&x=1"
                            << "http://m/maps?q=K%C3%B6ln&x=1";
    QTest::newRow("lone percent") << "http://m/?q=100%"
                                  << "http://m/?q=100%25";
    QTest::newRow("encoded stays") << "http://m/?q=a%20b"
                                   << "http://m/?q=a%20b";
    // Each percent sign is judged by itself: the one before & is no escape and becomes %25, while
    // %20, %2B and %25 in the same address stay.
    QTest::newRow("lone percent beside escapes") << "http://m/?p=5%&q=a%20b%2B%25"
                                                 << "http://m/?p=5%25&q=a%20b%2B%25";
    // An escape needs two hex digits, so %2 counts as a lone percent and gives %252.
    QTest::newRow("percent with one hex digit") << "http://m/?q=%2"
                                                << "http://m/?q=%252";
    // Text without a scheme gives an empty result. The strict check in the test skips this row,
    // since an empty QUrl is not valid.
    QTest::newRow("no address") << "Bad Homburg"
                                << "";
}

void TestWebLookup::addressForTheOpener()
{
    QFETCH(QString, address);
    QFETCH(QString, forOpener);
    QCOMPARE(WebAddress::forOpener(address), forOpener);
    // What the opener gets is an address even under strict parsing.
    if (!forOpener.isEmpty())
        QVERIFY(QUrl(forOpener, QUrl::StrictMode).isValid());
}

QTEST_GUILESS_MAIN(TestWebLookup)
#include "tst_weblookup.moc"
