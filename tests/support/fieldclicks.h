#pragma once

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

// A click into a date or time field that puts the cursor before its text's character `character`:
// on the field's text edit, where the user's click lands.
inline void clickFieldCharacter(QDateTimeEdit *field, int character)
{
    auto *text = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(text);
    const int y = text->height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < text->width(); ++x) {
        if (text->cursorPositionAt(QPoint(x, y)) == character) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    QVERIFY2(first >= 0, qPrintable(QStringLiteral("no character %1 in \"%2\"").arg(character).arg(text->text())));
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint((first + last) / 2, y));
}
