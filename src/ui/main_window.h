#pragma once

#include <QList>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>

#include "map/data_map.h"
#include "program/program_start.h"
#include "text/message.h"
#include "text/translatable.h"

class QAbstractButton;
class QDialog;
class QLabel;

namespace tessellor {
class BackgroundVersionCheck;
class Messenger;
class VersionSource;
}  // namespace tessellor

namespace tessellor::ui {

class PictureButton;
class TFAbout;
class TFDataMap;
class TFBoot;
class TFEtherCATSlave;
class TFEtherCATSlave_Group;
class TFNetwork;
class TFNew_Project;
class TFOpenConf;
class TFSoftOptions;
class TFParGen;
class TFSet_PDO_Access;
class TFSet_SDO_Client_Access;
class TFSet_SDO_Server_Access;

// The program's one top-level window: the build's identity, the active configuration and the
// eight steps of the work. Creating it brings the program up (folders, settings, texts, last
// configuration) and then creates every dialog once; closing it writes the settings.
class MainWindow : public QWidget, public Translatable {
    Q_OBJECT
  public:
    // Shows a dialog modally and returns its result. Tests replace it to drive the dialogs.
    using DialogRunner = std::function<int(QDialog&)>;

    // `versions` answers the version checks of the timer and of the options dialog.
    MainWindow(Messenger& messenger, QString programFolder,
               std::shared_ptr<VersionSource> versions = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

    // The one click handler of every button.
    void Btn_Click(const QAbstractButton* button);

    // Applies the UI texts to the window and refreshes the active configuration lines.
    void Set_Lang() override;
    // After a rebuild of the UI text table: Set_Lang of the window and of every dialog.
    void Change_Language();

    // The tick of Timer_Update: stops the timer, checks off the user-interface thread, and on
    // the answer shows or hides LL_Update and restarts the timer with the long interval.
    void Timer_UpdateTimer();

    // Shows LL_Update pointing at `page`; an empty page hides it.
    void setUpdateLink(const QUrl& page);

    // Every dialog, in the order of creation.
    const QList<QDialog*>& dialogs() const { return dialogs_; }

    ProgramSettings& settings() { return program_.settings(); }
    const ProjectStore& store() const { return program_.store(); }
    const QTimer& Timer_Update() const { return Timer_Update_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct StepButton;
    static std::span<const StepButton> stepButtons();

    void FormCreate();
    void createDialogs(std::shared_ptr<VersionSource> versions);
    template <typename D, typename... Args>
    D* addDialog(Args&&... args);
    void layOutForDevice();
    void layOutSteps();
    void layOutIconButtons();
    void layOutActiveConfiguration();
    void showIdentity();
    void enableTimerFromSettings();
    void showActiveConfiguration();
    // Shows where the last file written went; it follows language changes.
    void showStatus(const Message& status);
    int showModal(QDialog& dialog);
    // Writes the settings file; a failure is shown. True when written.
    bool saveSettings();
    // Writes the settings; when that fails, shows why and asks whether to close without them.
    // True when the window may close.
    bool saveSettingsOrConfirmClosing();

    // Step 1 and the icon buttons.
    void Create_New_Project();
    void Open_Project();
    void Show_About();
    void Software_Options();

    // Steps 2 to 8, run only while a configuration is open.
    void Prm_Gen();
    void EtherCAT_Set_Access();
    void EtherCAT_Set_Group();
    void SDO_Server_CANopen();
    void SDO_Client_CANopen();
    void PDO_CANopen();
    void CANopen_EDS();
    void EtherCAT_ESI_File();
    void Update_Device();
    void Data_Map();
    void Network();
    // The PDO editor with its import from a device file opened, for the Network window.
    void importDevice();
    // Shows the editor of the use's table with the cell of its position current.
    void showEditorAt(const data_map::Use& use);

    Messenger& messenger_;
    ProgramStart program_;
    ProgramSettings& settings_;
    ProjectStore& store_;
    TranslatableWindows translatables_;  // this window, then every dialog that shows texts
    QTimer Timer_Update_;
    std::unique_ptr<BackgroundVersionCheck> timerCheck_;
    QUrl updatePage_;
    DialogRunner runDialog_;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_Begin = nullptr;
    QLabel* L_Active_Conf1 = nullptr;
    QLabel* L_Active_Conf2 = nullptr;
    QLabel* LL_Update = nullptr;
    QLabel* L_Status = nullptr;
    Message status_;
    QList<QLabel*> stepLabels_;
    QList<PictureButton*> stepButtons_;  // in the order of stepButtons()
    PictureButton* Btn_Info = nullptr;
    PictureButton* Btn_Opz = nullptr;
    PictureButton* Btn_Close = nullptr;

    QList<QDialog*> dialogs_;
    TFNew_Project* newProject_ = nullptr;
    TFOpenConf* openConf_ = nullptr;
    TFAbout* about_ = nullptr;
    TFSoftOptions* options_ = nullptr;
    TFParGen* parGen_ = nullptr;
    TFEtherCATSlave* variables_ = nullptr;
    TFBoot* boot_ = nullptr;
    TFSet_PDO_Access* pdos_ = nullptr;
    TFSet_SDO_Client_Access* sdoClient_ = nullptr;
    TFSet_SDO_Server_Access* sdoServer_ = nullptr;
    TFEtherCATSlave_Group* groups_ = nullptr;
    TFDataMap* dataMap_ = nullptr;
    TFNetwork* network_ = nullptr;
};

}  // namespace tessellor::ui
