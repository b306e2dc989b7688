#pragma once

#include <QObject>

#include <functional>
#include <string>

class QSoundEffect;

namespace vez {

// What the hourly chime does: nothing without an audio output (then alarms still go on as usual), the gong
// from the program directory, or the platform's beep when the gong's file is missing.
enum class ChimeSound { None, Gong, Beep };

ChimeSound chimeSound(bool hasAudioOutput, bool soundFileExists);

// The desktop calendar's hourly chime (the alarm check says when it is due). The sound plays in the
// background: ring() returns at once.
class Chime : public QObject {
    Q_OBJECT

public:
    static constexpr char kSoundFileName[] = "gong.wav";

    // `soundPath` is gong.wav in the program directory (never the current directory).
    explicit Chime(std::string soundPath, QObject* parent = nullptr);
    ~Chime() override;

    // Whether the system has an audio output now (Qt Multimedia's list of outputs); a test replaces it.
    void setAudioOutputCheck(std::function<bool()> check) { hasAudioOutput_ = std::move(check); }

    ChimeSound ring();

private:
    std::string soundPath_;
    std::function<bool()> hasAudioOutput_;
    QSoundEffect* effect_ = nullptr;  // made on the first gong, owned as a child
};

}  // namespace vez
