#pragma once

#include <QString>
#include <functional>

namespace tessellor {

inline constexpr int kStartProgramWaitMs = 150000;

// Starts `NomeSW` with the command line `Parameter` and waits until it ends or `waitMs` have
// passed, calling `whileWaiting` (when given) between two looks at the program, so that a
// window can keep painting. The program is never stopped. Returns an empty text once the
// program was started, else why it could not be, at once. `tipo` asks for a hidden window where
// the platform has windows to hide.
QString Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo,
                      int waitMs = kStartProgramWaitMs,
                      const std::function<void()>& whileWaiting = {});

}  // namespace tessellor
