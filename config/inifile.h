#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The key lines of one INI section as they stand in the file ("key=value", file order), with
// the look-up every reader uses: the first line whose key equals the name without regard to
// letter case gives the value; no such line gives an empty value. The keys are indexed once, so
// a look-up costs the same in a section of any length.
class IniSection
{
public:
    IniSection() = default;
    explicit IniSection(QStringList lines);

    const QStringList &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    QString value(const QString &key) const;
    bool hasKey(const QString &key) const;
    QStringList keys() const;

private:
    qsizetype indexOf(const QString &key) const;

    QStringList m_lines;
    QHash<QString, qsizetype> m_firstLineOfKey; // by the key folded from A to Z
};

// An INI file in Windows-1252 (CR LF written, LF also read). Sections are "[name]" lines, key
// lines hold "key=value", lines starting with ";" are comments. Section and key names match
// without regard to the letter case of A to Z; the first match wins. A value is the text after
// the first "=" as it stands (neither trimmed nor unquoted), cut to 2047 characters on reading.
// Writing one key replaces that key's line, or adds it at the end of its section, or adds the
// section at the end of the file, and keeps every other byte of the file.
class IniFile
{
public:
    static constexpr int kValueLimit = 2047;

    // Reads `path`; a missing file reads as one without sections. Raises OsError when the file
    // exists but cannot be read.
    explicit IniFile(const QString &path);

    // A file without a line yet, for writing whole: save() replaces whatever stands at `path`.
    static IniFile blank(const QString &path);

    const QString &path() const { return m_path; }

    IniSection section(const QString &name) const;
    QString value(const QString &section, const QString &key) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sectionNames() const;

    // Changes one key in memory. CR and LF are removed from section, key and value, so that a
    // value cannot add lines to the file.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Writes the file atomically; a failed write leaves the previous file as it was.
    void save();
    // setValue and save: one key written into the file.
    void writeValue(const QString &section, const QString &key, const QString &value);

    QByteArray bytes() const;

private:
    IniFile() = default;

    struct Line
    {
        QByteArray text; // without its line end
        QByteArray end; // "\r\n", "\n" or empty (last line without a line end)
    };

    // Index of the head line of the first section named `name`, or -1.
    qsizetype findSection(const QString &name) const;
    // One past the last line belonging to the section whose head is at `head`.
    qsizetype sectionEnd(qsizetype head) const;
    qsizetype findKey(qsizetype head, const QString &key) const;

    QString m_path;
    QList<Line> m_lines;
};

namespace IniText {
// Letter case folded for A to Z only.
bool equalNames(QStringView a, QStringView b);
// The name with A to Z lower-cased: equal names give equal folded names.
QString foldedName(QStringView name);
} // namespace IniText
