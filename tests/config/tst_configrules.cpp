/*
 * Checks the rules that turn single config.ini texts into numbers, switches, widths, lists,
 * colours and passwords, and back, by calling ConfigRules, ColorText and PasswordCipher directly
 * with strings. No file is read or written, and the tests share no state, so their order does not
 * matter. Most tests come in pairs in which the _data slot lists inputs with the expected result
 * and its partner makes the call. Where a value can also be written, the tests check that the
 * written text reads back to the same value.
 */
#include "config/colortext.h"
#include "config/configrules.h"
#include "lists/listtable.h"
#include "config/passwordcipher.h"
#include "contacts/contactrecord.h"
#include "platform/ansitext.h"

#include <QSet>
#include <QTest>

using ColorText::Color;

class TestConfigRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void integers_data();
    void integers();
    void switches_data();
    void switches();
    void switchTextReadsBack();
    void columnWidths_data();
    void columnWidths();
    void widthsTextOfAList();
    void categories_data();
    void categories();
    void searchColumns_data();
    void searchColumns();
    void minutes_data();
    void minutes();
    void delimiter_data();
    void delimiter();
    void colorFromText_data();
    void colorFromText();
    void colorToText_data();
    void colorToText();
    void cipherRoundTrip_data();
    void cipherRoundTrip();
    void cipherStoredForm();
    void storedPasswordWhoseKeyRunsHigh();
    void cipherKeepsTheFirst85Characters();
    void cipherBadInput_data();
    void cipherBadInput();
};

void TestConfigRules::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -999 stands for "no number"

    QTest::newRow("plain") << "10" << 10;
    // The base is fixed at ten. A reading that took the base from the prefix would give 8 for
    // "010" and refuse "08".
    QTest::newRow("leading zeros are decimal") << "010" << 10;
    QTest::newRow("eight is no octal digit") << "08" << 8;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("empty") << "" << -999;
    QTest::newRow("sign alone") << "-" << -999;
    // The dollar form is known to the colour texts alone; a plain number refuses it.
    QTest::newRow("hexadecimal") << "$10" << -999;
    QTest::newRow("0x") << "0x10" << -999;
    // QString::toInt ignores blanks around a number, so its success alone does not satisfy this
    // row and the next.
    QTest::newRow("blank before") << " 1" << -999;
    QTest::newRow("blank after") << "1 " << -999;
    QTest::newRow("letters") << "abc" << -999;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // The literal needs the LL suffix because 2147483648 does not fit an int before the minus sign
    // is applied.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    // One past the largest int counts as no number; it neither wraps nor stops at the limit.
    QTest::newRow("too large") << "2147483648" << -999;
    QTest::newRow("far too large") << "99999999999999999999" << -999;
}

void TestConfigRules::integers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // The second argument comes back when the text is no number. -999 is used since no row has it
    // as a real value.
    QCOMPARE(ConfigRules::toIntOr(text, -999), value);
}

void TestConfigRules::switches_data()
{
    QTest::addColumn<QString>("text");
    // Both rules read the same text. They agree on "1" and "0" and differ on all the other rows,
    // where OnWhenOne says off and OnUnlessZero says on.
    QTest::addColumn<bool>("onWhenOne");
    QTest::addColumn<bool>("onUnlessZero");

    QTest::newRow("1") << "1" << true << true;
    QTest::newRow("0") << "0" << false << false;
    // A null string stands for a missing key and the next row for an empty value; both rules treat
    // the two alike.
    QTest::newRow("missing") << QString() << false << true;
    QTest::newRow("empty") << "" << false << true;
    QTest::newRow("blank before 1") << " 1" << false << true;
    QTest::newRow("blank after 1") << "1 " << false << true;
    QTest::newRow("leading zero") << "01" << false << true;
    QTest::newRow("true") << "true" << false << true;
    QTest::newRow("2") << "2" << false << true;
    QTest::newRow("-1") << "-1" << false << true;
    QTest::newRow("blank before 0") << " 0" << false << true;
    QTest::newRow("blank after 0") << "0 " << false << true;
    QTest::newRow("00") << "00" << false << true;
    QTest::newRow("false") << "false" << false << true;
    QTest::newRow("letter O") << "O" << false << true;
}

void TestConfigRules::switches()
{
    QFETCH(QString, text);
    QFETCH(bool, onWhenOne);
    QFETCH(bool, onUnlessZero);
    // Called without a rule, the function has to behave as with OnWhenOne.
    QCOMPARE(ConfigRules::switchIsOn(text), onWhenOne);
    QCOMPARE(ConfigRules::switchIsOn(text, ConfigRules::SwitchRule::OnWhenOne), onWhenOne);
    QCOMPARE(ConfigRules::switchIsOn(text, ConfigRules::SwitchRule::OnUnlessZero), onUnlessZero);
}

void TestConfigRules::switchTextReadsBack()
{
    QCOMPARE(ConfigRules::switchText(true), QStringLiteral("1"));
    QCOMPARE(ConfigRules::switchText(false), QStringLiteral("0"));
    // The written text has to read back the same under either rule, so code that writes a switch
    // need not know which rule its reader uses.
    for (const auto rule : {ConfigRules::SwitchRule::OnWhenOne, ConfigRules::SwitchRule::OnUnlessZero}) {
        QVERIFY(ConfigRules::switchIsOn(ConfigRules::switchText(true), rule));
        QVERIFY(!ConfigRules::switchIsOn(ConfigRules::switchText(false), rule));
    }
}

void TestConfigRules::columnWidths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("widths");

    // The list starts with four columns of width 50.
    QTest::newRow("all set") << "200|90|80|35|" << QList<int>{200, 90, 80, 35};
    // A field counts when a bar ends it, so 90 is not applied and the second column keeps 50.
    QTest::newRow("no bar after the last field") << "200|90" << QList<int>{200, 50, 50, 50};
    QTest::newRow("field that is no number is kept") << "200|x|80|" << QList<int>{200, 50, 80, 50};
    QTest::newRow("blanks make no number") << "200| 90|" << QList<int>{200, 50, 50, 50};
    // An empty field is skipped but still takes up its position, so 90 goes to the second column.
    QTest::newRow("empty field") << "|90|" << QList<int>{50, 90, 50, 50};
    // Fields 5 and 6 have no column and are ignored.
    QTest::newRow("fields beyond the columns") << "1|2|3|4|5|6|" << QList<int>{1, 2, 3, 4};
    QTest::newRow("empty text") << "" << QList<int>{50, 50, 50, 50};
    // Zero is a valid width and is applied, unlike an empty field.
    QTest::newRow("zero hides") << "0|" << QList<int>{0, 50, 50, 50};
}

void TestConfigRules::columnWidths()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, widths);
    ListTable table;
    table.setColumns(
        {{QStringLiteral("a"), 50}, {QStringLiteral("b"), 50}, {QStringLiteral("c"), 50}, {QStringLiteral("d"), 50}});
    // Changes the table in place, so the widths are collected from it afterwards.
    ConfigRules::applyColumnWidths(text, table);
    QList<int> actual;
    for (const ListColumn &c : table.columns())
        actual << c.width;
    QCOMPARE(actual, widths);
}

void TestConfigRules::widthsTextOfAList()
{
    ListTable table;
    table.setColumns({{QStringLiteral("a"), 200}, {QStringLiteral("b"), 0}, {QStringLiteral("c"), 35}});
    // The text ends with a bar after the last width too. Without it applyColumnWidths would leave
    // out the 35 when reading the text back.
    QCOMPARE(ConfigRules::columnWidthsText(table), QStringLiteral("200|0|35|"));
}

void TestConfigRules::categories_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("three") << "Privat|Geschäftlich|Verwandtschaft"
                           << QStringList{"Privat", "Geschäftlich", "Verwandtschaft"};
    // Empty pieces are dropped wherever they stand, so a text made of bars alone gives no items at
    // all.
    QTest::newRow("double and trailing bars") << "a||b|" << QStringList{"a", "b"};
    QTest::newRow("leading bar") << "|a" << QStringList{"a"};
    QTest::newRow("blanks kept") << " a |b" << QStringList{" a ", "b"};
    // The items are not made unique, and they keep the order of the text.
    QTest::newRow("duplicates stay") << "a|a" << QStringList{"a", "a"};
    QTest::newRow("no bar") << "single" << QStringList{"single"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("bars only") << "||" << QStringList{};
}

void TestConfigRules::categories()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(ConfigRules::categoryItems(text), items);
}

void TestConfigRules::searchColumns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("hidden");

    const int count = ContactRecord::FieldCount; // columns are numbered from 1
    // The limit is taken from FieldCount, so the rows stay right when contact columns are added.
    // Numbers count from 1 in the text and from 0 in the result, so 5 becomes 4.
    QTest::newRow("numbers, word and out of range") << "1,5,x," + QString::number(count + 1) << QList<int>{0, 4};
    // The first and last valid numbers are 1 and the column count. 0 and -1 lie below the range
    // and are dropped.
    QTest::newRow("bounds") << "0,1," + QString::number(count) + ",-1" << QList<int>{0, count - 1};
    QTest::newRow("empty pieces") << ",,3," << QList<int>{2};
    // The piece after the comma is " 2" with its blank, which is no number, so just the first
    // column is hidden.
    QTest::newRow("blank makes no number") << "1, 2" << QList<int>{0};
    QTest::newRow("leading zero") << "07" << QList<int>{6};
    QTest::newRow("empty") << "" << QList<int>{};
}

void TestConfigRules::searchColumns()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, hidden);
    QCOMPARE(ConfigRules::hiddenSearchColumns(text), hidden);
}

void TestConfigRules::minutes_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("0") << 0 << "000";
    QTest::newRow("5") << 5 << "005";
    QTest::newRow("9") << 9 << "009";
    QTest::newRow("10") << 10 << "010";
    QTest::newRow("99") << 99 << "099";
    QTest::newRow("100") << 100 << "100";
    QTest::newRow("999") << 999 << "999";
    // Three digits are all the text has room for, so larger values show as 999.
    QTest::newRow("1000") << 1000 << "999";
    QTest::newRow("1500") << 1500 << "999";
}

void TestConfigRules::minutes()
{
    QFETCH(int, minutes);
    QFETCH(QString, shown);
    QCOMPARE(ConfigRules::minutesDisplay(minutes), shown);
}

void TestConfigRules::delimiter_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("delimiter");

    QTest::newRow("bar") << "|"
                         << "|";
    // Just the first character counts; the x is ignored.
    QTest::newRow("first of two") << ";x"
                                  << ";";
    // Tab is accepted although it is a control character, while carriage return, line feed and the
    // end-of-file mark below are replaced by the bar.
    QTest::newRow("tab") << "\t"
                         << "\t";
    QTest::newRow("empty") << ""
                           << "|";
    QTest::newRow("double quote") << "\""
                                  << "|";
    QTest::newRow("carriage return") << "\r"
                                     << "|";
    QTest::newRow("line feed") << "\n"
                               << "|";
    QTest::newRow("end-of-file mark") << QString(QChar(26)) << "|";
}

void TestConfigRules::delimiter()
{
    QFETCH(QString, setting);
    QFETCH(QString, delimiter);
    QCOMPARE(QString(ConfigRules::delimiterChar(setting)), delimiter);
}

void TestConfigRules::colorFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Colours are written with blue in the third byte, green in the second and red in the lowest,
    // so yellow, red plus green, is 0x00FFFF.
    QTest::addColumn<uint>("color");

    QTest::newRow("name") << "clYellow" << true << 0x00FFFFu;
    QTest::newRow("name in other case") << "CLRED" << true << 0x0000FFu;
    QTest::newRow("extended name") << "clMoneyGreen" << true << 0xC0DCC0u;
    // System colours carry 0xFF in the top byte, so the type has to hold all 32 bits without a
    // sign.
    QTest::newRow("system colour") << "clBtnFace" << true << 0xFF00000Fu;
    QTest::newRow("orange") << "$000080FF" << true << 0x000080FFu;
    QTest::newRow("green") << "$0040FF00" << true << 0x0040FF00u;
    QTest::newRow("lower-case hex") << "$00ff0000" << true << 0x00FF0000u;
    // Fewer than eight digits are allowed after the dollar sign; the missing leading ones count as
    // zero.
    QTest::newRow("short hex") << "$FF" << true << 0xFFu;
    QTest::newRow("decimal") << "255" << true << 0xFFu;
    // Nine digits are refused for their number, even though the value would be zero.
    QTest::newRow("too many digits") << "$000000000" << false << 0u;
    QTest::newRow("dollar alone") << "$" << false << 0u;
    QTest::newRow("no hex") << "$00GG0000" << false << 0u;
    QTest::newRow("unknown name") << "clOrange" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
}

void TestConfigRules::colorFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(uint, color);
    const auto result = ColorText::fromText(text);
    QCOMPARE(result.has_value(), valid);
    // The result is an optional and holds nothing for an invalid text, so it is read just for
    // valid rows. The 0 in the invalid rows is a placeholder.
    if (valid)
        QCOMPARE(*result, Color(color));
}

void TestConfigRules::colorToText_data()
{
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("text");

    // A value with a known name is written as that name. The others become a dollar sign and eight
    // hexadecimal digits in upper case, padded with zeros.
    QTest::newRow("yellow") << 0x00FFFFu << "clYellow";
    QTest::newRow("black") << 0u << "clBlack";
    QTest::newRow("orange has no name") << 0x000080FFu << "$000080FF";
    QTest::newRow("green has no name") << 0x0040FF00u << "$0040FF00";
    QTest::newRow("system colour") << 0xFF00000Fu << "clBtnFace";
    QTest::newRow("odd value") << 0x00ABCDEFu << "$00ABCDEF";
}

void TestConfigRules::colorToText()
{
    QFETCH(uint, color);
    QFETCH(QString, text);
    QCOMPARE(ColorText::toText(Color(color)), text);
    // Names and hexadecimal texts must both lead back to the value they were made from.
    QCOMPARE(ColorText::fromText(text), std::optional<Color>(Color(color)));
}

void TestConfigRules::cipherRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << "";
    QTest::newRow("plain") << "geheim123";
    // Each of these seven letters is one byte in Windows-1252, so 21 digits are expected.
    QTest::newRow("Windows-1252 letters") << "Grüße€ß";
    QTest::newRow("control and high bytes") << QString::fromLatin1("\x01\x7F\xFF");
    // The longest password that is stored whole: 85 bytes give 255 digits.
    QTest::newRow("exactly 85") << QString(85, QLatin1Char('p'));
}

void TestConfigRules::cipherRoundTrip()
{
    QFETCH(QString, password);
    const QString stored = PasswordCipher::Encrypt(password);
    // The length depends on the encoded bytes, three digits for each, and so it is taken from the
    // encoding and not from the password.
    QCOMPARE(stored.size(), 3 * AnsiText::encode(password).size());
    for (const QChar c : stored)
        QVERIFY(c.isDigit());
    QCOMPARE(PasswordCipher::Decrypt(stored), password);
}

// A password line from a config.ini whose running key passes 53022 at its second group, where a
// key times the multiplier no longer fits an int: the key wraps at 16 bits as for any other.
void TestConfigRules::storedPasswordWhoseKeyRunsHigh()
{
    // The 18 digits are six groups and give six bytes. The product has to be formed in a type that
    // can hold it, since overflow of a signed int is undefined in C++ and the key would not have
    // to wrap as expected.
    QCOMPARE(PasswordCipher::Decrypt(QStringLiteral("000000001228892427")),
             AnsiText::decode(QByteArrayView("\x4e\xf5\x1a\xc0\x47\x46")));
}

void TestConfigRules::cipherStoredForm()
{
    // Each byte is three digits of its scrambled value; the running key makes equal letters
    // scramble differently, and the stored form depends on the start key.
    const QString stored = PasswordCipher::Encrypt(QStringLiteral("aaaa"));
    QCOMPARE(stored.size(), 12);
    QSet<QString> groups;
    for (int i = 0; i < 12; i += 3) {
        const int value = stored.mid(i, 3).toInt();
        QVERIFY(value >= 0 && value <= 255);
        groups.insert(stored.mid(i, 3));
    }
    // Four equal letters have to give at least two different groups. They need not all differ,
    // since two scrambled values may coincide by chance.
    QVERIFY(groups.size() > 1);
    // The second argument is the start key; the calls without it use the default one. Text stored
    // under one key does not give the password back under another.
    QVERIFY(PasswordCipher::Encrypt(QStringLiteral("aaaa"), 1) != stored);
    QVERIFY(PasswordCipher::Decrypt(stored, 1) != QStringLiteral("aaaa"));
    // A group is read as a number whose low byte counts.
    QCOMPARE(PasswordCipher::Decrypt(QStringLiteral("999")), PasswordCipher::Decrypt(QStringLiteral("231")));
    // A group shorter than three digits is read as the number it shows, so "7" stands for the same
    // byte as "007".
    QCOMPARE(PasswordCipher::Decrypt(QStringLiteral("007")), PasswordCipher::Decrypt(QStringLiteral("7")));
}

void TestConfigRules::cipherKeepsTheFirst85Characters()
{
    QString password;
    // Letters run from a to z and start again, so a lost or shifted piece would show in the
    // comparison. The last one kept is at index 84, and 84 % 26 = 6 makes it a g.
    for (int i = 0; i < 100; ++i)
        password += QChar(u'a' + i % 26);
    const QString stored = PasswordCipher::Encrypt(password);
    // 85 characters of three digits each. The 15 beyond them are dropped without an error.
    QCOMPARE(stored.size(), 255);
    QCOMPARE(PasswordCipher::Decrypt(stored), password.left(85));
}

void TestConfigRules::cipherBadInput_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("length"); // -1: empty result

    QTest::newRow("letters") << "abcdef" << -1;
    // The groups are 123, x56 and 789. One that is no number empties the whole result, so no
    // partly decoded password comes back.
    QTest::newRow("one bad group among good ones") << "123x56789" << -1;
    // The blank is not trimmed; "12 " is a bad group, while the shorter "12" would be read.
    QTest::newRow("blank in a group") << "12 " << -1;
    QTest::newRow("empty") << "" << -1;
    // Splits into 123 and 45, which gives two characters.
    QTest::newRow("short last group counts") << "12345" << 2;
    // 999 is 3 * 256 + 231, so the byte used is 231.
    QTest::newRow("value above 255 uses its low byte") << "999" << 1;
}

void TestConfigRules::cipherBadInput()
{
    QFETCH(QString, stored);
    QFETCH(int, length);
    const QString plain = PasswordCipher::Decrypt(stored);
    if (length < 0)
        QVERIFY(plain.isEmpty());
    else
        QCOMPARE(plain.size(), length);
}

// These tests need no windows either, so an application object without a display is enough.
QTEST_GUILESS_MAIN(TestConfigRules)
#include "tst_configrules.moc"
