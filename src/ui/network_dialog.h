#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "editors/network_edits.h"
#include "lint/network_report.h"
#include "project/project_store.h"
#include "text/message.h"
#include "text/messenger.h"
#include "text/translatable.h"
#include "ui/lazy_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace tessellor::ui {

class TitlePanel;

// The Network window: the converter's node ID and bit rate, and each remote CANopen device the
// project keeps, with what its device file says of it, the rows of the CANopen tables that talk
// to it and the network check's warnings about it. Its buttons add a device (through the PDO
// editor's import), rename one, give one another node ID (the rows that follow the node ID
// change with it) or remove one, with or without the rows that talk to it. On the list, Enter
// renames and Delete removes.
class TFNetwork : public LazyDialog, public Translatable {
    Q_OBJECT

  public:
    // Removing a device that rows talk to: the rows go too, they stay, or nothing is removed.
    enum class RowsAnswer { RemoveRows, KeepRows, Cancel };
    // What the window asks beyond yes or no; tests answer in its place.
    struct Prompts {
        std::function<std::optional<QString>(const Message& prompt, const QString& name)> name;
        std::function<std::optional<int>(const Message& prompt, int node)> nodeId;
        std::function<RowsAnswer(const Message& question)> removeRows;
    };

    explicit TFNetwork(Messenger& messenger, QWidget* parent = nullptr);
    ~TFNetwork() override;

    // Reads the project's network afresh and shows it; what cannot be read is said in the
    // window.
    void FormShow(const ProjectFiles& files);
    void Set_Lang() override;
    void setPrompts(Prompts prompts) { prompts_ = std::move(prompts); }

    // The node ID of the device chosen in the list.
    std::optional<int> currentNode() const;

    void Btn_AddClick();
    void Btn_RenameClick();
    void Btn_Node_IdClick();
    void Btn_RemoveClick();

  Q_SIGNALS:
    // The PDO editor is to be shown with its import from a device file, whose OK keeps the
    // device.
    void importRequested();

  protected:
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Reads the files again and shows them, the device at `node` chosen when it is still kept.
    void reload(std::optional<int> node);
    void showDevices(std::optional<int> node);
    void showChosenDevice();
    const lint::DeviceReport* chosenReport() const;
    // Shows why a change failed, then the files as they are.
    void finish(const Status& done, std::optional<int> node);
    Prompts boxPrompts();

    Messenger& messenger_;
    Prompts prompts_;
    ProjectFiles files_;
    NetworkEdits edits_;
    std::vector<lint::DeviceReport> reports_;
    std::vector<QString> revisions_;  // of each report's device
    Message converter_;
    Message problem_;  // why the network cannot be listed

    TitlePanel* title_ = nullptr;
    QLabel* L_Converter = nullptr;
    QLabel* L_Note = nullptr;
    QLabel* L_Devices = nullptr;
    QTreeWidget* LV_Devices = nullptr;
    QLabel* L_Rows = nullptr;
    QTreeWidget* LV_Rows = nullptr;
    QLabel* L_Warnings = nullptr;
    QListWidget* LB_Warnings = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Rename = nullptr;
    QPushButton* Btn_Node_Id = nullptr;
    QPushButton* Btn_Remove = nullptr;
    QPushButton* Btn_Close = nullptr;
};

}  // namespace tessellor::ui
