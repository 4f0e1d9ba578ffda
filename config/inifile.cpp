/*
 * Reads an INI file into lines of raw bytes, answers look-ups from them and writes them back with
 * only the changed lines differing. Text is decoded only for comparing or returning it, so
 * untouched lines keep their exact bytes and line ends. IniFile searches its lines directly, while
 * section() hands out an IniSection, a separate copy with a key index that does not follow later
 * changes. Changes stay in memory until save() is called.
 */
#include "config/inifile.h"

#include "platform/ansitext.h"
#include "platform/files.h"

namespace {

QChar foldAtoZ(QChar c)
{
    const char16_t u = c.unicode();
    // Letters outside A to Z stay as they are, so "Ä" and "ä" remain different names. The hash
    // index and the line search both rest on this one function and so agree on which names are
    // equal.
    return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + (u'a' - u'A'))) : c;
}

bool isSectionHead(QStringView line)
{
    return line.startsWith(QLatin1Char('['));
}

bool isComment(QStringView line)
{
    return line.startsWith(QLatin1Char(';'));
}

QStringView sectionName(QStringView head)
{
    QStringView name = head.mid(1);
    const qsizetype close = name.indexOf(QLatin1Char(']'));
    // Text after the "]" is ignored, and a head without "]" still counts: "[Files]x" and "[Files"
    // both give "Files".
    return close < 0 ? name : name.left(close);
}

// The key of a key line; false for section heads, comments and lines without "=".
bool keyOf(QStringView line, QStringView *key)
{
    if (isSectionHead(line) || isComment(line))
        return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq);
    return true;
}

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

const QByteArray kCrLf("\r\n");
const QByteArray kLf("\n");

} // namespace

namespace IniText {

bool equalNames(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAtoZ(a[i]) != foldAtoZ(b[i]))
            return false;
    }
    return true;
}

QString foldedName(QStringView name)
{
    // Left uninitialised because the loop below writes every position.
    QString folded(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        folded[i] = foldAtoZ(name[i]);
    return folded;
}

} // namespace IniText

// --- IniSection ---

namespace {

QStringView keyOfLine(const QString &line)
{
    // A line without "=" is all key (QStringView::left takes a negative count as the whole).
    return QStringView(line).left(line.indexOf(QLatin1Char('=')));
}

} // namespace

IniSection::IniSection(QStringList lines) : m_lines(std::move(lines))
{
    m_firstLineOfKey.reserve(m_lines.size());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString key = IniText::foldedName(keyOfLine(m_lines.at(i)));
        // QHash::insert would replace an earlier entry, so without this test the last of several
        // equal keys would win, not the first.
        if (!m_firstLineOfKey.contains(key))
            m_firstLineOfKey.insert(std::move(key), i);
    }
}

qsizetype IniSection::indexOf(const QString &key) const
{
    return m_firstLineOfKey.value(IniText::foldedName(key), -1);
}

QString IniSection::value(const QString &key) const
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return QString();
    const QString &line = m_lines.at(i);
    // Only the first "=" separates: "a=b=c" gives "b=c" for the key "a".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

bool IniSection::hasKey(const QString &key) const
{
    return indexOf(key) >= 0;
}

// Keeps the file's spelling and order, and lists a repeated key as often as it occurs.
QStringList IniSection::keys() const
{
    QStringList result;
    for (const QString &line : m_lines)
        result << keyOfLine(line).toString();
    return result;
}

// --- IniFile ---

IniFile::IniFile(const QString &path) : m_path(path)
{
    if (!Files::exists(path))
        return;
    const QByteArray data = Files::readAll(path);
    m_lines.reserve(data.count('\n') + 1);
    qsizetype start = 0;
    // "a=1\r\nb=2" becomes two lines, the second with an empty end. Data that ends in a line feed
    // leaves the loop here and gets no extra empty line, so bytes() returns exactly what was read.
    while (start < data.size()) {
        const qsizetype lf = data.indexOf('\n', start);
        if (lf < 0) {
            m_lines.append({data.mid(start), QByteArray()});
            break;
        }
        // The test for `lf > start` keeps an empty first line from reading index -1.
        const bool cr = lf > start && data.at(lf - 1) == '\r';
        const qsizetype textEnd = cr ? lf - 1 : lf;
        // The line ends share one of two texts: a long file costs no allocation per line end.
        m_lines.append({data.mid(start, textEnd - start), cr ? kCrLf : kLf});
        start = lf + 1;
    }
}

IniFile IniFile::blank(const QString &path)
{
    IniFile file;
    file.m_path = path;
    return file;
}

qsizetype IniFile::findSection(const QString &name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Only a head is decoded: a long section's key lines are passed over by their first byte.
        if (!m_lines.at(i).text.startsWith('['))
            continue;
        const QString text = AnsiText::decode(m_lines.at(i).text);
        if (IniText::equalNames(sectionName(text), name))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype head) const
{
    qsizetype i = head + 1;
    while (i < m_lines.size() && !m_lines.at(i).text.startsWith('['))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype head, const QString &key) const
{
    const qsizetype end = sectionEnd(head);
    for (qsizetype i = head + 1; i < end; ++i) {
        const QString text = AnsiText::decode(m_lines.at(i).text);
        QStringView lineKey;
        // Names are not trimmed: the line "key =1" has the key "key " and is not found as "key".
        if (keyOf(text, &lineKey) && IniText::equalNames(lineKey, key))
            return i;
    }
    return -1;
}

// Only the first section of that name is read; a later one with the same name is not merged in.
// The cut to the value limit affects this copy alone, so saving keeps a long value whole.
IniSection IniFile::section(const QString &name) const
{
    const qsizetype head = findSection(name);
    if (head < 0)
        return IniSection();
    QStringList lines;
    const qsizetype end = sectionEnd(head);
    lines.reserve(end - head - 1);
    for (qsizetype i = head + 1; i < end; ++i) {
        const QString text = AnsiText::decode(m_lines.at(i).text);
        QStringView key;
        if (!keyOf(text, &key))
            continue;
        // The line is its key, "=" and its value; only a value beyond the limit makes a new text.
        lines << text.left(key.size() + 1 + kValueLimit);
    }
    return IniSection(std::move(lines));
}

QString IniFile::value(const QString &section, const QString &key) const
{
    // The parameter hides the method of the same name, hence `this->`. Each call builds and
    // indexes the whole section, so a reader of many keys should call section() once.
    return this->section(section).value(key);
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const qsizetype head = findSection(section);
    // Tells a key with an empty value from a missing key, which value() cannot do.
    return head >= 0 && findKey(head, key) >= 0;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        const QString text = AnsiText::decode(line.text);
        if (isSectionHead(text))
            names << sectionName(text).toString();
    }
    return names;
}

void IniFile::setValue(const QString &sectionArg, const QString &keyArg, const QString &valueArg)
{
    const QString section = withoutLineBreaks(sectionArg);
    const QString key = withoutLineBreaks(keyArg);
    const QByteArray keyLine = AnsiText::encode(QString(key + QLatin1Char('=') + withoutLineBreaks(valueArg)));

    const qsizetype head = findSection(section);
    if (head >= 0) {
        const qsizetype existing = findKey(head, key);
        if (existing >= 0) {
            // Only the text is replaced; the line keeps its own line end, even a bare LF.
            m_lines[existing].text = keyLine;
            return;
        }
        // After the section's last non-empty line, so that the blank line before the next
        // section stays where it is.
        qsizetype insertAt = sectionEnd(head);
        // For "[A]", "x=1", an empty line and "[B]", the index goes from 3 to 2 and the new key
        // lands right after "x=1". Stopping at `head + 1` keeps it below the head when the section
        // is empty.
        while (insertAt > head + 1 && m_lines.at(insertAt - 1).text.trimmed().isEmpty())
            --insertAt;
        // A last line without a line end would otherwise run together with the new key, as in
        // "a=1b=2".
        if (m_lines[insertAt - 1].end.isEmpty())
            m_lines[insertAt - 1].end = kCrLf;
        m_lines.insert(insertAt, {keyLine, kCrLf});
        return;
    }

    if (!m_lines.isEmpty()) {
        if (m_lines.last().end.isEmpty())
            m_lines.last().end = kCrLf;
        // Sets the new section off with one blank line, unless the file already ends in one.
        if (!m_lines.last().text.trimmed().isEmpty())
            m_lines.append({QByteArray(), kCrLf});
    }
    m_lines.append({AnsiText::encode(QString(QLatin1Char('[') + section + QLatin1Char(']'))), kCrLf});
    m_lines.append({keyLine, kCrLf});
}

QByteArray IniFile::bytes() const
{
    QByteArray data;
    for (const Line &line : m_lines)
        data += line.text + line.end;
    return data;
}

void IniFile::save()
{
    Files::writeAtomically(m_path, bytes());
}

void IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    // save() writes the whole file, so earlier setValue() changes still in memory are written
    // along with this one.
    setValue(section, key, value);
    save();
}
