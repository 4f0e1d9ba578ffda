/*
 * Writes contacts as lines of text, one contact through lines or a whole list through listLines.
 * Both use BlockWriter, which fetches each value through a callable, so the order and the captions
 * are the same whether the values come from a FieldSource or straight from list rows. The Layout
 * decides captions, date form and extent, and empty values leave no line.
 */
#include "contacts/contactblock.h"

#include "app/fieldtext.h"
#include "lists/listtable.h"

#include <QStringBuilder>

using F = ContactRecord::Field;

namespace {

// A pair such as first and last name: both with one blank between, or the one that is set.
QString joined(QStringView first, QStringView second)
{
    if (!first.isEmpty() && !second.isEmpty())
        return first % u' ' % second;
    return (first.isEmpty() ? second : first).toString();
}

bool isNoDate(QStringView text)
{
    return text.isEmpty() || text == u"1900-01-01";
}

// Cutting a view beyond its end gives a shorter or empty piece, so short text is no error:
// "2020-05" becomes ".05.2020".
QString rearranged(QStringView dateText)
{
    return dateText.mid(8, 2) % u'.' % dateText.mid(5, 2) % u'.' % dateText.left(4);
}

// The date as the command writes it; empty when it gives no line.
QString writtenDate(QStringView text, ContactBlock::DateForm form)
{
    switch (form) {
    case ContactBlock::DateForm::Panel:
        if (isNoDate(text) || text == u"01.01.1900")
            return QString();
        // A dot at index 2 marks text already in day-first form, which is only cut to ten
        // characters, dropping a time after the date. The size test has to come first, because
        // at(2) must not be called on shorter text.
        return text.size() > 2 && text.at(2) == u'.' ? text.left(10).toString() : rearranged(text);
    case ContactBlock::DateForm::Stored: return isNoDate(text) ? QString() : text.toString();
    case ContactBlock::DateForm::Rearranged: return isNoDate(text) ? QString() : rearranged(text);
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

// `Source` gives a field's stored text (QString or QStringView) for a ContactRecord::Field.
template<class Source> class BlockWriter
{
public:
    BlockWriter(const Source &field, const ContactBlock::Layout &layout, QStringList &out)
        : m_field(field), m_layout(layout), m_out(out)
    {
    }

    void write()
    {
        // A source may return a temporary QString, which lives only until the end of the
        // statement. The helpers take views of it, so they must copy the text into m_out and never
        // keep the view.
        line(m_field(F::Salutation));
        line(joined(m_field(F::Firstname), m_field(F::LastnameOrCompany)));
        line(m_field(F::Street));
        line(joined(m_field(F::PostalCode), m_field(F::City)));
        line(m_field(F::State));
        line(m_field(F::Country));
        // The lines up to here carry no caption; everything after them does.
        if (m_layout.extent == ContactBlock::Extent::AddressOnly)
            return;
        // clang-format off
        static constexpr std::pair<int, F> kContactLines[] = {
            {5, F::PhonePrivate},   {6, F::MobilePrivate},   {7, F::FaxPrivate},   {8, F::EMailPrivate},
            {30, F::WebsitePrivate}, {31, F::IMAddressPrivate},
            {9, F::PhoneBusiness},  {10, F::MobileBusiness}, {11, F::FaxBusiness}, {12, F::EMailBusiness},
            {32, F::WebsiteBusiness}, {33, F::IMAddressBusiness},
        };
        // clang-format on
        for (const auto &[column, field] : kContactLines)
            captioned(column, m_field(field));
        // The literal numbers are caption columns, paired by hand with their fields.
        captioned(13, writtenDate(m_field(F::Birthday), m_layout.dateForm));
        notes(m_field(F::Notes));
        captioned(16, m_field(F::Link));
        captioned(17, writtenDate(m_field(F::Anniversary), m_layout.dateForm));
        captioned(19, writtenDate(m_field(F::DayOfDeath), m_layout.dateForm));
        // Here one number serves as both caption column and field, so the enumeration has to
        // number these fields as the columns are numbered. The same holds for 38 to 44.
        for (int n = 21; n <= 27; ++n)
            captioned(n, m_field(F(n)));
        for (int n = 38; n <= 44; ++n)
            captioned(n, m_field(F(n)));
        categories(m_field(F::Categories));
    }

private:
    const QString &caption(int column) const
    {
        // Static because a reference to it is returned. If the layout has too few captions, the
        // line starts with ": ".
        static const QString kNone;
        return column < m_layout.captions.size() ? m_layout.captions.at(column) : kNone;
    }

    void line(QStringView text)
    {
        if (!text.isEmpty())
            m_out << text.toString();
    }

    void captioned(int column, QStringView value)
    {
        if (!value.isEmpty())
            m_out << (caption(column) % QLatin1StringView(": ") % value);
    }

    void notes(QStringView text)
    {
        if (text.isEmpty())
            return;
        if (!text.contains(u'~')) {
            captioned(14, text);
            return;
        }
        // A tilde marks notes of several lines: the caption then stands alone and the pieces
        // follow below it.
        m_out << caption(14) + u':';
        m_out << FieldText::tildeLines(text.toString());
    }

    void categories(QStringView storedView)
    {
        if (storedView.isEmpty())
            return;
        const QString stored = storedView.toString();
        QStringList names;
        // Going through the configured items puts the names in their configured order and leaves
        // out stored categories that are no longer configured.
        for (const QString &item : m_layout.categoryItems) {
            if (FieldText::hasCategory(stored, item))
                names << item;
        }
        if (!names.isEmpty())
            captioned(28, names.join(QStringLiteral(", ")));
    }

    // Only references are held, so source, layout and output list have to outlive the writer.
    const Source &m_field;
    const ContactBlock::Layout &m_layout;
    QStringList &m_out;
};

} // namespace

namespace ContactBlock {

QString rearrangedDate(const QString &dateText)
{
    return rearranged(dateText);
}

QStringList lines(const FieldSource &field, const Layout &layout)
{
    QStringList out;
    BlockWriter<FieldSource>(field, layout, out).write();
    return out;
}

QStringList listLines(const ListTable &contacts, const Layout &layout, bool leaveOutHidden)
{
    QStringList out;
    const ListRow *current = nullptr;
    // Captures the pointer by reference, so one callable serves every row. It may be called only
    // after current has been set, since it starts as null.
    const auto field = [&current](F f) { return current->view(f); };
    for (int i = 0; i < contacts.rowCount(); ++i) {
        current = &contacts.row(i);
        // Tested before anything is written, so a hidden contact leaves no empty line either.
        if (leaveOutHidden && FieldText::isFlagSet(current->field(F::HideInExports)))
            continue;
        BlockWriter<decltype(field)>(field, layout, out).write();
        out << QString();
    }
    return out;
}

} // namespace ContactBlock
