#pragma once

#include <QString>

namespace tessellor {

inline constexpr int kStartProgramWaitMs = 150000;

// Starts `NomeSW` with the command line `Parameter` and waits until it ends or `waitMs` have
// passed, processing no events. The program is never stopped; one that cannot be started
// returns at once. `tipo` asks for a hidden window where the platform has windows to hide.
void Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo,
                   int waitMs = kStartProgramWaitMs);

}  // namespace tessellor
