/*
 * Forwards play and stop to a player that a plug-in module creates at the first play; when loading
 * fails the player stays empty and later calls do nothing.
 */
#include "platform/widgets/modulesoundplayer.h"

#include "platform/pluginmodule.h"
#include "platform/sound/soundmodule.h"

#include <utility>

ModuleSoundPlayer::ModuleSoundPlayer(QString modulePath) : m_modulePath(std::move(modulePath))
{
}

// The module stays loaded until the process ends: the player's code lives in it.
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

QString ModuleSoundPlayer::besideProgram()
{
    return PluginModule::besideProgram(QStringLiteral(PENDREL_SOUND_MODULE));
}

void ModuleSoundPlayer::play(const QString &file)
{
    if (!m_loadTried)
        load();
    if (m_player)
        m_player->play(file);
}

void ModuleSoundPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void ModuleSoundPlayer::load()
{
    // Set before the attempt, so a module that cannot be loaded is tried and logged once, not at
    // every play.
    m_loadTried = true;
    QString reason;
    m_player = PluginModule::create<SoundPlayer>(m_modulePath, kSoundModuleFactory, reason);
    if (!m_player)
        qWarning("The alarm plays no sound: the sound module %s cannot be loaded (%s)", qPrintable(m_modulePath),
                 qPrintable(reason));
}
