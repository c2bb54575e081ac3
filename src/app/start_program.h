#pragma once

#include <QString>
#include <functional>

namespace tessellor {

inline constexpr int kStartProgramWaitMs = 150000;

// How a program started by Start_Program fared.
struct ProgramRun {
    enum class End {
        NotStarted,    // `reason` says why
        Exited,        // `status` is its exit status
        Signalled,     // `status` is the number of the signal that ended it
        StillRunning,  // the wait ended first; the program goes on
    };
    End end = End::NotStarted;
    int status = 0;
    QString reason;
};

// Starts `NomeSW` with the command line `Parameter` and waits until it ends or `waitMs` have
// passed, calling `whileWaiting` (when given) between two looks at the program, so that a
// window can keep painting. The program is never stopped, and outlives this program if it must.
// `tipo` asks for a hidden window where the platform has windows to hide.
ProgramRun Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo,
                         int waitMs = kStartProgramWaitMs,
                         const std::function<void()>& whileWaiting = {});

}  // namespace tessellor
