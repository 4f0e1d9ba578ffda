#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Values a user can type that hold double quotes or the delimiter "|", and the field of a data
// file's line that holds each: as the caption or a middle field, and as the last of several
// fields (which is read as it stands unless its quotes enclose a delimiter).
struct QuotedValue
{
    const char *name;
    QString value;
    QByteArray written;
    QByteArray writtenLast;
};

inline const QList<QuotedValue> &quotedValues()
{
    // clang-format off
    static const QList<QuotedValue> values{
        {"quoted name first",        R"("Bob" Smith)",      R"("""Bob"" Smith")",    R"("Bob" Smith)"},
        {"opening quote only",       R"("0221)",            R"("""0221")",           R"("0221)"},
        {"quoted word first",        R"("Projekt" Start)",  R"("""Projekt"" Start")", R"("Projekt" Start)"},
        {"quotes and delimiter",     R"(Haus "A"|B)",       R"("Haus ""A""|B")",     R"("Haus ""A""|B")"},
        {"quoted whole",             R"("XY")",             R"("""XY""")",           R"("XY")"},
        {"quotes around delimiter",  R"(a"|"b)",            R"("a""|""b")",          R"("a""|""b")"},
        {"quote alone",              R"(")",                R"("""")",               R"(")"},
        {"quote, then delimiter",    R"("a|b)",             R"("""a|b")",            R"("""a|b")"},
        {"delimiter, then quote",    R"(x|")",              R"("x|""")",             R"("x|""")"},
        {"delimiter inside",         R"(a|b)",              R"("a|b")",              R"("a|b")"},
        {"two quotes",               R"("")",               R"("""""")",             R"("")"},
        {"two quotes inside",        R"(a""b)",             R"(a""b)",               R"(a""b)"},
        {"only quotes",              R"(""")",              R"("""""""")",           R"(""")"},
        {"quoted word inside",       R"(Firma "XY" GmbH)",  R"(Firma "XY" GmbH)",    R"(Firma "XY" GmbH)"},
        {"closing quote only",       R"(5")",               R"(5")",                 R"(5")"},
        {"no quote",                 R"(Meier)",            R"(Meier)",              R"(Meier)"},
        {"empty",                    R"()",                 R"()",                   R"()"},
    };
    // clang-format on
    return values;
}
