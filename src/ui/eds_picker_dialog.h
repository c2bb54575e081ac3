#pragma once

#include <QDialog>
#include <map>
#include <optional>
#include <vector>

#include "editors/import_variables.h"
#include "eds/eds_device.h"
#include "project/network_file.h"
#include "text/messenger.h"
#include "text/result.h"

class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessellor::ui {

// What both imports from a CANopen device file share: the file and the node ID of the remote
// device, the items the file offers as a tree with ticks and a filter, the lines of the file
// that were not understood, defaults for the new rows, the EtherCAT variables the import makes
// (on unless unticked; their names from a prefix, each renamable), OK and Cancel. OK imports the
// ticked items into the editor's tables in one step; a refusal is shown and the dialog stays
// open.
class EdsPickerDialog : public QDialog {
    Q_OBJECT

  public:
    EdsPickerDialog(const char* name, Messenger& messenger, QWidget* parent);

    // Reads the device file at `path` and shows what it offers; an unreadable file is
    // reported and leaves the tree empty.
    void openFile(const QString& path);
    QTreeWidget* tree() const { return tree_; }

    void accept() override;

    // The defaults of the new rows by their controls' names (the node ID aside): what the
    // picker shows, and what a picker opened later starts from.
    using Defaults = std::map<QString, int>;
    Defaults defaultsShown() const;
    // Starts from `defaults` and, until a file names its own, the node ID `nodeId`.
    void propose(int nodeId, const Defaults& defaults);
    int nodeId() const;

  protected:
    // Space ticks or unticks the current item, whichever of its cells is current.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Sets the tree's columns, each caption a UI text index, wide enough for their captions.
    void setColumns(const QList<int>& captions);
    // Widens each column but the last, which takes the rest, to its caption and its cells.
    void fitColumns();
    // Where a picker adds the defaults of its new rows.
    QFormLayout* defaults() const { return defaults_; }
    QSpinBox* addDefault(const char* name, int caption, int minimum, int maximum, int value);

    const eds::EdsDevice* device() const { return device_ ? &*device_ : nullptr; }

    // Each item of the tree keeps under this role what it stands for, the same for the same
    // device whatever the node ID.
    static constexpr int kKeyRole = Qt::UserRole;

    // Fills the tree from the device; runs when a file is opened and when the node ID changes.
    virtual void fillTree() = 0;
    // Imports the ticked items; the reason when the import is refused.
    virtual Status importTicked() = 0;
    // Lines of the file that were not understood, beyond those of the device itself.
    void showProblems(std::vector<Message> more);

    // An EtherCAT variable the ticked items would make, under a key of the picker's own.
    struct PlannedVariable {
        QString key;
        int direction;  // the variable table it goes to
        NewVariable variable;
    };
    // The variables the ticked items would make, named after their objects.
    virtual std::vector<PlannedVariable> plannedVariables() const = 0;
    // The names the project's variables have, which new ones must differ from.
    virtual QSet<QString> variableNamesTaken() const = 0;
    // Whether the import makes variables.
    bool createsVariables() const;
    // What names the device: the variables' names and the rows' mnemonics begin with it.
    QString prefix() const;
    // The device as the project's network keeps it: node ID, prefix and its file as read.
    KeptDevice keptDevice() const;
    // The name the list shows for the variable of `key`.
    QString shownVariableName(const QString& key) const;
    // Lists the variables the ticked items would make anew.
    void refreshVariables();

    // Makes `item` tickable, or greys it out with the reason `refusal` (a UI text index) as its
    // tooltip when refusal >= 0.
    static void setTickable(QTreeWidgetItem* item, int refusal);
    // The tickable items that are ticked, in tree order.
    std::vector<QTreeWidgetItem*> tickedItems() const;

    Messenger& messenger_;

  private:
    void browse();
    // The prefix the device proposes, unless the user typed one.
    void proposePrefix();
    // Fills the tree anew; the items ticked before stay ticked.
    void refill();
    void applyFilter();
    void updateOk();

    std::optional<eds::EdsDevice> device_;
    QString devicePath_;
    QByteArray deviceBytes_;  // the device file as read
    QLineEdit* file_ = nullptr;
    QSpinBox* node_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QListWidget* problems_ = nullptr;
    QFormLayout* defaults_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QCheckBox* createVariables_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    bool prefixTyped_ = false;
    QTreeWidget* variables_ = nullptr;
    std::map<QString, QString> renamed_;  // names the user gave, by key
};

}  // namespace tessellor::ui
