#pragma once

#include <QString>
#include <QTranslator>

// Qt's own words (the buttons of the question boxes, the file and colour dialogs, the edit
// fields' menus) in the program's language: Qt's German translation, qtbase_de.qm from Debian's
// qt6-translations-l10n, while the program speaks German, and Qt's built-in English otherwise.
// Without the translation Qt's words stay English.
class QtTranslation
{
public:
    // `folder` holds Qt's translation files.
    explicit QtTranslation(QString folder = qtFolder());
    ~QtTranslation();

    QtTranslation(const QtTranslation &) = delete;
    QtTranslation &operator=(const QtTranslation &) = delete;

    // Qt's translations folder.
    static QString qtFolder();

    // Puts the German translation into the application, or takes it out again.
    void follow(bool german);
    // Whether Qt speaks German now.
    bool isGerman() const { return m_installed; }

private:
    QString m_folder;
    QTranslator m_translator;
    bool m_installed = false;
};
