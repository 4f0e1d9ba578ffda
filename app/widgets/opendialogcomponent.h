#pragma once

#include <QObject>
#include <QString>

// A window's open-file dialog as a named component, so that a language file can set its title
// and filter. The filter is kept in the form "Text|*.a;*.b|All|*.*".
class OpenDialogComponent : public QObject
{
    Q_OBJECT

public:
    explicit OpenDialogComponent(const QString &name, QObject *parent = nullptr);

    QString title;
    QString filter;

    // Asks for a file to open, starting in `folder`; empty when the user cancelled.
    QString execute(const QString &folder) const;
};
