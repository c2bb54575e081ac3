#include "update/device_update.h"

#include <QFileInfo>
#include <QStringList>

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
      echo_(&echo) {}

void DeviceUpdate::execute(const UpdateRequest& request, const ProjectFiles& files) {
    if (!firmwareAvailable(request.option))
        return;
    const QString address = QStringList(request.address.begin(), request.address.end()).join(u'.');
    DeviceCheck check(*echo_, keepPainting_, clock_);
    if (!check.Send_Ping(address)) {
        check.showFailure(messenger_);
        return;
    }
    settings_.deviceAddress = address;
    settings_.updateOption = request.option;
    settings_.readBack = request.readBack;

    const UpdateParameters parameters{address,          request.option,
                                      request.readBack, firmwarePath(programFolder_),
                                      files.bank1,      files.bank2};
    if (const Message failure =
            Compile_XML_Parameter_New_Boot(parameters, parameterFilePath(programFolder_));
        !failure.isEmpty()) {
        messenger_.error(failure);
        return;
    }
    const QString updater = updaterPath(programFolder_);
    const QString reason = Start_Program(updater, QString(), false, updaterWaitMs_, keepPainting_);
    if (!reason.isEmpty()) {
        messenger_.error(Message(texts::kUpdaterNotStarted)
                             .value(updater)
                             .text(texts::kReasonSeparator)
                             .value(reason));
    }
}

// The firmware image comes with the program; the updater is not started without it.
bool DeviceUpdate::firmwareAvailable(int option) const {
    const QString firmware = firmwarePath(programFolder_);
    if (!includesFirmware(option) || QFileInfo(firmware).isFile())
        return true;
    messenger_.error(Message(texts::kFirmwareMissing).value(firmware));
    return false;
}

}  // namespace tessellor::update
