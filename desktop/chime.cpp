#include "desktop/chime.h"

#include "platform/core/datafile.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace vez {

ChimeSound chimeSound(bool hasAudioOutput, bool soundFileExists)
{
    if (!hasAudioOutput)
        return ChimeSound::None;
    return soundFileExists ? ChimeSound::Gong : ChimeSound::Beep;
}

Chime::Chime(std::string soundPath, QObject* parent)
    : QObject(parent),
      soundPath_(std::move(soundPath)),
      hasAudioOutput_([] { return !QMediaDevices::audioOutputs().isEmpty(); })
{
}

Chime::~Chime() = default;

ChimeSound Chime::ring()
{
    const ChimeSound sound = chimeSound(hasAudioOutput_(), vez::fileExists(soundPath_));
    switch (sound) {
    case ChimeSound::None:
        break;
    case ChimeSound::Gong:
        // Loaded once; the effect reads its file again only when the source changes.
        if (!effect_) {
            effect_ = new QSoundEffect(this);
            effect_->setSource(QUrl::fromLocalFile(QFile::decodeName(soundPath_.c_str())));
        }
        // A file the effect could not decode rings the beep, as a missing one does.
        if (effect_->status() == QSoundEffect::Error) {
            QApplication::beep();
            return ChimeSound::Beep;
        }
        effect_->play();
        break;
    case ChimeSound::Beep:
        QApplication::beep();
        break;
    }
    return sound;
}

}  // namespace vez
