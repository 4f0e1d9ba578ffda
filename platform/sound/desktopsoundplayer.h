#pragma once

#include "platform/soundplayer.h"

#include <QString>

#include <functional>
#include <memory>

class QSoundEffect;

// Plays a WAV file on the default audio output, asynchronously. A new sound ends the one playing.
// Without the file or without an audio output it plays nothing and says nothing. It lives in the
// sound module (soundmodule.h), which alone links Qt Multimedia.
class DesktopSoundPlayer final : public SoundPlayer
{
public:
    // Whether the desktop has an audio output now.
    using OutputCheck = std::function<bool()>;

    explicit DesktopSoundPlayer(OutputCheck hasAudioOutput = &DesktopSoundPlayer::hasAudioOutput);
    ~DesktopSoundPlayer() override;

    void play(const QString &file) override;
    void stop() override;

    // The file of the sound last handed to the audio output, until stop(); empty when none was.
    QString started() const { return m_started; }

    static bool hasAudioOutput();

private:
    OutputCheck m_hasAudioOutput;
    std::unique_ptr<QSoundEffect> m_effect;
    QString m_started;
};
