#pragma once

#include "lists/listtable.h"

// One contact: a row of the contact list and a line of the contacts data file. Field 0 is the
// row's caption, field n (1 to 44) its sub-item n - 1. The record is the row itself; this class
// names its fields.
class ContactRecord
{
public:
    enum Field : int {
        LastnameOrCompany,
        Firstname,
        Street,
        PostalCode,
        City,
        PhonePrivate,
        MobilePrivate,
        FaxPrivate,
        EMailPrivate,
        PhoneBusiness,
        MobileBusiness,
        FaxBusiness,
        EMailBusiness,
        Birthday,
        Notes,
        BirthdayCheckOff,
        Link,
        Anniversary,
        AnniversaryCheckOff,
        DayOfDeath,
        DayOfDeathCheckOff,
        Field22,
        Field23,
        Field24,
        Field25,
        Field26,
        Field27,
        Field28,
        Categories,
        Photo,
        WebsitePrivate,
        IMAddressPrivate,
        WebsiteBusiness,
        IMAddressBusiness,
        Salutation,
        State,
        Country,
        HideInExports,
        Field39,
        Field40,
        Field41,
        Field42,
        Field43,
        Field44,
        Field45,
    };
    static constexpr int FieldCount = 45;

    explicit ContactRecord(const ListRow &row) : m_row(&row) { }

    // A field the row lacks reads as empty.
    QString operator[](Field field) const { return m_row->field(field); }
    const ListRow &row() const { return *m_row; }

private:
    const ListRow *m_row;
};
