#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 ("ANSI") text, the encoding of every text file the program reads or writes.
// Our own table keeps the round trip of all 256 bytes exact: the five unassigned bytes map to
// the C1 controls of the same value; a character outside the code page is written as "?".
namespace AnsiText {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);
// Appends the encoded text to `bytes`.
void appendEncoded(QByteArray &bytes, QStringView text);
char encodeChar(QChar c);
QChar decodeChar(unsigned char byte);

// Whether the code page holds `c`, so that it is written as itself rather than as "?".
bool canEncode(QChar c);
bool canEncodeAll(QStringView text);

// Lines joined by CR LF, each one ended by it.
QByteArray encodeLines(const QStringList &lines);
// Appends the encoded lines to `bytes`, each one ended by CR LF.
void appendEncodedLines(QByteArray &bytes, const QStringList &lines);

} // namespace AnsiText
