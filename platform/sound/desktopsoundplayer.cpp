#include "platform/sound/desktopsoundplayer.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <utility>

DesktopSoundPlayer::DesktopSoundPlayer(OutputCheck hasAudioOutput) : m_hasAudioOutput(std::move(hasAudioOutput))
{
}

DesktopSoundPlayer::~DesktopSoundPlayer() = default;

bool DesktopSoundPlayer::hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void DesktopSoundPlayer::play(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return;
    // Asked every time: a headset may have been plugged in since.
    if (!m_hasAudioOutput())
        return;
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    m_effect->stop();
    const QUrl source = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (m_effect->source() != source)
        m_effect->setSource(source);
    // Loads in the background and starts once loaded; a file it cannot read ends as an error
    // status that nobody needs to hear about.
    m_effect->play();
    m_started = file;
}

void DesktopSoundPlayer::stop()
{
    if (m_effect)
        m_effect->stop();
    m_started.clear();
}
