#pragma once

#include <QString>
#include <array>
#include <functional>

#include "app/program_settings.h"
#include "app/program_watch.h"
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
// parameter file and runs the updater from the program folder. The updater is watched without
// holding the caller's thread: the event loop goes on, and how it ended is shown once it has.
// Every failure is shown to the user and stops the update.
class DeviceUpdate {
  public:
    DeviceUpdate(QString programFolder, ProgramSettings& settings, Messenger& messenger,
                 EchoClient& echo);

    // Runs while the check waits for the device, so that the window keeps painting.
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

    // True when the updater was started and is watched; `finished` is called once its end has
    // been shown. False when the update stopped before (reported, if it must be, already).
    bool execute(const UpdateRequest& request, const ProjectFiles& files);
    void setFinished(std::function<void()> finished) { finished_ = std::move(finished); }
    bool isRunning() const { return watch_.isWatching(); }
    // Stops watching the updater, without a report; it is asked to end first when
    // `endUpdater` is set, else left running.
    void cancel(bool endUpdater);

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
    std::function<void()> finished_;
    ProgramWatch watch_;
    QString updater_;
    DeviceCheck::Clock clock_ = DeviceCheck::steadyClock;
    int updaterWaitMs_ = kProgramWatchMs;
};

}  // namespace tessellor::update
