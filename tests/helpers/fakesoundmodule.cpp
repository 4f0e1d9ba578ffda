// A sound module that plays nothing: its player writes down what it is asked, so that a test sees
// what the program hands to the module. Built a second time without the factory, as a module
// that does not fit.
#include "platform/sound/soundmodule.h"

#include <QStringList>
#include <QtGlobal>

namespace {

QStringList g_calls;

class RecordingPlayer final : public SoundPlayer
{
public:
    RecordingPlayer() { g_calls << QStringLiteral("create"); }
    ~RecordingPlayer() override { g_calls << QStringLiteral("destroy"); }
    void play(const QString &file) override { g_calls << QStringLiteral("play ") + file; }
    void stop() override { g_calls << QStringLiteral("stop"); }
};

} // namespace

#ifndef PENDREL_FAKE_SOUND_WITHOUT_FACTORY
extern "C" Q_DECL_EXPORT SoundPlayer *pendrel_sound_create_player()
{
    return new RecordingPlayer();
}
#endif

// What every player of this module was asked, in order.
extern "C" Q_DECL_EXPORT const QStringList *pendrel_fake_sound_calls()
{
    return &g_calls;
}
