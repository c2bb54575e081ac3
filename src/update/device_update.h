#pragma once

#include <QString>
#include <array>
#include <functional>

#include "app/program_settings.h"
#include "app/start_program.h"
#include "update/device_check.h"

namespace tessellor {
class Messenger;
struct ProjectFiles;
}  // namespace tessellor

namespace tessellor::update {

// What the user chose in the update dialog.
struct UpdateRequest {
    std::array<QString, 4> address;  // the four fields, as typed
    int option = 0;
    bool readBack = true;
};

// Execute Update Firmware: checks that the device answers, remembers the choice, writes the
// parameter file and runs the updater from the program folder, waiting for it to end. Every
// failure is shown to the user and stops the update; how the updater ended is shown too.
class DeviceUpdate {
  public:
    DeviceUpdate(QString programFolder, ProgramSettings& settings, Messenger& messenger,
                 EchoClient& echo);

    // Runs while the check and the updater are waited for, so that the window keeps painting.
    void setKeepPainting(std::function<void()> keepPainting) {
        keepPainting_ = std::move(keepPainting);
    }
    // Told what the update is doing ("Checking 10.1.2.3 …", "Update program running …"), and
    // an empty message once it is done.
    void setProgress(std::function<void(const Message&)> progress) {
        progress_ = std::move(progress);
    }
    void setClock(DeviceCheck::Clock clock) { clock_ = std::move(clock); }
    void setUpdaterWaitMs(int waitMs) { updaterWaitMs_ = waitMs; }
    void setEchoClient(EchoClient& echo) { echo_ = &echo; }

    void execute(const UpdateRequest& request, const ProjectFiles& files);

  private:
    bool firmwareAvailable(int option) const;
    void showProgress(const Message& doing) const;
    void reportEnd(const ProgramRun& run, const QString& updater) const;

    QString programFolder_;
    ProgramSettings& settings_;
    Messenger& messenger_;
    EchoClient* echo_;
    std::function<void()> keepPainting_;
    std::function<void(const Message&)> progress_;
    DeviceCheck::Clock clock_ = DeviceCheck::steadyClock;
    int updaterWaitMs_ = kStartProgramWaitMs;
};

}  // namespace tessellor::update
