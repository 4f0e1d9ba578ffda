#pragma once

#include "platform/soundplayer.h"

#include <memory>

class QSoundEffect;

// Plays a WAV file on the default audio output, asynchronously. A new sound ends the one playing.
// Without the file or without an audio output it plays nothing and says nothing.
class DesktopSoundPlayer final : public SoundPlayer
{
public:
    DesktopSoundPlayer();
    ~DesktopSoundPlayer() override;

    void play(const QString &file) override;
    void stop() override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
