#pragma once

#include <array>

#include "text/translatable.h"
#include "ui/lazy_dialog.h"
#include "update/device_update.h"
#include "update/icmp_echo_client.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessellor {
class Messenger;
class ProjectStore;
}  // namespace tessellor

namespace tessellor::ui {

class TitlePanel;

// The update dialog over Ethernet: the device's address, what to update, and Execute Update
// Firmware, which checks the device, writes the parameter file and runs the updater. It stays
// open after an update; Cancel closes it. While the updater runs the dialog and the window go
// on working; Cancel then stops waiting for it, and ends it if the user says so.
class TFBoot : public LazyDialog, public Translatable {
    Q_OBJECT
  public:
    TFBoot(QString programFolder, ProgramSettings& settings, const ProjectStore& store,
           Messenger& messenger, QWidget* parent);

    void Set_Lang() override;
    void Btn_UpdateClick();
    void reject() override;

    // The update behind the dialog; tests give it a scripted echo client and clock.
    update::DeviceUpdate& deviceUpdate() { return update_; }

  protected:
    void makeControls() override;
    void showEvent(QShowEvent* event) override;

  private:
    void layOutAddress();
    void layOutOptions();
    void layOutButtons();
    void FormShow();
    void showProgress(const Message& doing);
    // The address, the options and Execute take input, or not while an update runs; Cancel
    // always does.
    void setInputsEnabled(bool enabled);
    void endBusy();

    ProgramSettings& settings_;
    const ProjectStore& store_;
    update::IcmpEchoClient echo_;
    update::DeviceUpdate update_;
    Messenger& messenger_;
    bool busy_ = false;
    bool busyCursor_ = false;

    TitlePanel* title_ = nullptr;
    std::array<QFrame*, 2> inputs_{};  // the address and options panels
    QLabel* L_IP = nullptr;
    std::array<QLineEdit*, 4> E_IP{};
    QLabel* L_Options = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QLabel* L_Status = nullptr;  // what the dialog is doing while it checks or updates
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;
};

}  // namespace tessellor::ui
