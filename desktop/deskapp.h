#pragma once

#include <string>

namespace vez {

// The desktop calendar's start-up: one desktop calendar per display (a second start brings the first one
// forward and ends), the resource bundle, the skin painter, then the panel until it is closed.
class DeskApp {
public:
    enum class StartStatus {
        Ready,             // run the panel
        AlreadyRunning,    // the running desktop calendar was brought forward; end quietly
        ResourcesMissing,  // "资源文件丢失!" was shown; end
    };

    // Names the application (the caption of its message boxes) without a display name, which Qt would append
    // to the window title "Sundrift" by which the other programs find the panel.
    static void nameApplication();

    // The checks before the panel: another desktop calendar answering under "Sundrift" is restored, and the
    // resource bundle of `programDir` is registered (or its message shown).
    static StartStatus prepare(const std::string& programDir);

    // The whole program; the process exit code.
    static int run(int argc, char** argv);
};

}  // namespace vez
