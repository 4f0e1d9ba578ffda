#include "platform/widgets/modulesoundplayer.h"

#include "platform/sound/soundmodule.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>
#include <utility>

ModuleSoundPlayer::ModuleSoundPlayer(QString modulePath) : m_modulePath(std::move(modulePath))
{
}

// The module stays loaded until the process ends: the player's code lives in it.
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

QString ModuleSoundPlayer::besideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" PENDREL_SOUND_MODULE);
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
    m_loadTried = true;
    // dlopen itself, not QLibrary: exactly this file, no name variants or other folders tried.
    // RTLD_NOW: a module that does not fit fails here, not in the middle of an alarm.
    void *module = ::dlopen(QFile::encodeName(m_modulePath).constData(), RTLD_NOW | RTLD_LOCAL);
    const auto create = module ? reinterpret_cast<SoundModuleFactory>(::dlsym(module, kSoundModuleFactory)) : nullptr;
    if (create)
        m_player.reset(create());
    if (m_player)
        return;
    const char *reason = create ? "it gave no player" : ::dlerror();
    qWarning("The alarm plays no sound: the sound module %s cannot be loaded (%s)", qPrintable(m_modulePath),
             reason ? reason : "unknown reason");
    if (module)
        ::dlclose(module);
}
