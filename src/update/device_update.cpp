/*
 * Carries out a device update in steps: firmwareAvailable, a DeviceCheck that pings the typed
 * address, saving the choice in the settings, writing the parameter file, then starting the
 * updater under a ProgramWatch. execute returns as soon as the updater has started. The ended
 * signal later clears the progress line, reportEnd shows how the run ended, and finished_ is
 * called. progress_, keepPainting_ and finished_ are optional callbacks, and each is checked
 * before it runs.
 */
#include "update/device_update.h"

#include <QFileInfo>
#include <QStringList>

#include "base/platform.h"
#include "project/project_store.h"
#include "text/messenger.h"
#include "text/text_indices.h"
#include "update/update_files.h"
#include "update/update_parameters.h"
#include "update/update_texts.h"

namespace tessellor::update {

DeviceUpdate::DeviceUpdate(QString programFolder, ProgramSettings& settings, Messenger& messenger,
                           EchoClient& echo)
    : programFolder_(std::move(programFolder)),
      settings_(settings),
      messenger_(messenger),
      echo_(&echo) {
    // The watch itself is the context object, so the connection goes away with it. The lambda
    // reads updater_ as the latest execute set it.
    QObject::connect(&watch_, &ProgramWatch::ended, &watch_, [this](const ProgramRun& run) {
        showProgress({});
        reportEnd(run, updater_);
        if (finished_)
            finished_();
    });
}

// The progress line is cleared before any message is shown.
bool DeviceUpdate::execute(const UpdateRequest& request, const ProjectFiles& files) {
    if (!firmwareAvailable(request.option))
        return false;
    const QString address = QStringList(request.address.begin(), request.address.end()).join(u'.');
    showProgress(Message(texts::kChecking).value(address).text(texts::kEllipsis));
    // A fresh check is made on each execute, so it uses the current echo client, painting callback
    // and clock.
    DeviceCheck check(*echo_, keepPainting_, clock_);
    const bool answered = check.Send_Ping(address);
    showProgress({});
    if (!answered) {
        check.showFailure(messenger_);
        return false;
    }
    // The choice is remembered only once the device has answered. It stays saved even if writing
    // the parameter file then fails.
    settings_.deviceAddress = address;
    settings_.updateOption = request.option;
    settings_.readBack = request.readBack;

    const UpdateParameters parameters{address,          request.option,
                                      request.readBack, firmwarePath(programFolder_),
                                      files.bank1,      files.bank2};
    if (const Status written =
            Compile_XML_Parameter_New_Boot(parameters, parameterFilePath(programFolder_));
        !written) {
        messenger_.error(written.error());
        return false;
    }
    // Kept for reportEnd, which names the updater when it could not start.
    updater_ = updaterPath(programFolder_);
    showProgress(Message(texts::kUpdaterRunning));
    // Started with no arguments; the updater takes its instructions from the parameter file just
    // written.
    watch_.start(updater_, {}, updaterWaitMs_);
    return true;
}

void DeviceUpdate::cancel(bool endUpdater) {
    // When no watch is running there is nothing to stop, and the progress line is left as it is.
    if (!watch_.isWatching())
        return;
    watch_.stopWatching(endUpdater);
    showProgress({});
}

void DeviceUpdate::showProgress(const Message& doing) const {
    if (progress_)
        progress_(doing);
}

void DeviceUpdate::reportEnd(const ProgramRun& ran, const QString& updater) const {
    switch (ran.end) {
        case ProgramRun::End::NotStarted:
            messenger_.error(Message(texts::kUpdaterNotStarted)
                                 .value(updater)
                                 .text(texts::kReasonSeparator)
                                 .append(notStartedReason(ran)));
            return;
        case ProgramRun::End::Exited:
            // Only a zero exit status counts as success.
            if (ran.status == 0)
                messenger_.information(Message(texts::kUpdaterFinished));
            else
                messenger_.error(Message(texts::kUpdaterExitStatus).value(ran.status));
            return;
        case ProgramRun::End::Signalled:
            messenger_.error(Message(texts::kUpdaterSignal)
                                 .value(ran.status)
                                 .text(texts::kReasonSeparator)
                                 .value(platform::signalName(ran.status)));
            return;
        case ProgramRun::End::StillRunning:
            messenger_.warning(Message(texts::kUpdaterStillRunning));
            return;
    }
}

// The firmware image comes with the program; the updater is not started without it.
bool DeviceUpdate::firmwareAvailable(int option) const {
    const QString firmware = firmwarePath(programFolder_);
    // Options that write no firmware pass without looking for the file.
    if (!includesFirmware(option) || QFileInfo(firmware).isFile())
        return true;
    messenger_.error(Message(texts::kFirmwareMissing).value(firmware));
    return false;
}

}  // namespace tessellor::update
