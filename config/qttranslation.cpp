/*
 * Installs or removes Qt's German translator as the chosen language changes; follow() acts only
 * when the wanted state differs from the present one.
 */
#include "config/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <utility>

QtTranslation::QtTranslation(QString folder) : m_folder(std::move(folder))
{
}

QtTranslation::~QtTranslation()
{
    follow(false);
}

QString QtTranslation::qtFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtTranslation::follow(bool german)
{
    if (german == m_installed)
        return;
    if (!german) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
        return;
    }
    // The loaded catalogue is kept when switching away, so it is read once. After a failed load
    // m_installed stays false and the next follow(true) tries again.
    if (m_translator.isEmpty() && !m_translator.load(QStringLiteral("qtbase_de"), m_folder)) {
        // The program works as well with Qt's English words.
        qInfo("Qt's German translation (qtbase_de.qm in %s) not loaded; Qt's own words stay English",
              qPrintable(m_folder));
        return;
    }
    m_installed = QCoreApplication::installTranslator(&m_translator);
}
