#pragma once

#include "platform/soundplayer.h"

#include <QString>

#include <memory>

// The desktop's sound player from the sound module, loaded at the first play(): Qt Multimedia
// and the libraries behind it cost every start of the program, while most runs play no sound.
// Without the module it plays nothing and logs that once.
class ModuleSoundPlayer final : public SoundPlayer
{
public:
    explicit ModuleSoundPlayer(QString modulePath = besideProgram());
    ~ModuleSoundPlayer() override;

    void play(const QString &file) override;
    // Loads nothing: before any play() there is nothing to stop.
    void stop() override;

    // Whether the module is loaded and gave its player.
    bool isLoaded() const { return m_player != nullptr; }

    // The module in the program's own folder, so that the user's library path never picks it.
    static QString besideProgram();

private:
    void load();

    QString m_modulePath;
    bool m_loadTried = false;
    std::unique_ptr<SoundPlayer> m_player;
};
