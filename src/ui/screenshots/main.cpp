// Renders the main window and every dialog it creates into PNG files, one per window, named
// after the window's class: tessellor-screenshots OUTPUT_FOLDER. Runs without a display.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/program_folder.h"
#include "app/program_settings.h"
#include "app/safe_write.h"
#include "text/silent_messenger.h"
#include "text/text_table.h"
#include "ui/general_parameters_dialog.h"
#include "ui/main_window.h"
#include "ui/table_editor_dialog.h"

namespace {

using tessellor::SilentMessenger;

// Drops the namespace: "tessellor::ui::MainWindow" gives "MainWindow". A name with no colon gives
// lastIndexOf −1, so the whole name is kept.
QString className(const QWidget& window) {
    const QString name = QString::fromLatin1(window.metaObject()->className());
    return name.mid(name.lastIndexOf(u':') + 1);
}

// Writes <class><suffix>.png.
bool saveShot(QWidget& window, const QDir& folder, const QString& suffix = QString()) {
    // The window is shown and pending events are run, so its layout and painting are up to date
    // before grab.
    window.show();
    QApplication::processEvents();
    const QString path = folder.filePath(className(window) + suffix + QStringLiteral(".png"));
    const bool saved = window.grab().save(path);
    // Every file reports its outcome on stderr, and a failure does not stop the run.
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// The language files and flags the build ships, beside the programs.
void copyLanguages(const QString& folder) {
    // The language folder beside the executable is copied into the sample program folder's
    // language folder. QFile::copy does not overwrite existing files, and failures here are
    // ignored.
    const QDir shipped(tessellor::pathIn(QApplication::applicationDirPath(),
                                         QString::fromLatin1(tessellor::folders::kLanguage)));
    const QString target =
        tessellor::pathIn(folder, QString::fromLatin1(tessellor::folders::kLanguage));
    QDir().mkpath(target);
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), tessellor::pathIn(target, name));
}

// Says so when a file of the sample program folder cannot be written.
bool written(const tessellor::Status& status, const QString& path) {
    // A failed status is printed with its error, and the result tells the caller whether to go on.
    if (!status)
        std::fprintf(stderr, "FAILED %s: %s\n", qPrintable(path),
                     qPrintable(status.error().render()));
    return status.ok();
}

bool writeSample(const QString& path, const QByteArray& bytes) {
    return written(tessellor::writeFileAtomically(path, bytes), path);
}

// A program folder with one configuration open, so the windows show their working state.
bool prepareProgramFolder(const QString& folder) {
    // The languages come first, then the settings file, then the five project files. The && chain
    // stops at the first file that cannot be written.
    copyLanguages(folder);
    tessellor::ProgramSettings settings;
    settings.projectName = QStringLiteral("Sample");
    // mkpath also makes PROJECTS and the Sample folder, which the project files below are written
    // into.
    QDir(folder).mkpath(QStringLiteral("PROJECTS/Sample/bin"));
    const QString settingsPath = tessellor::pathIn(folder, QStringLiteral("Tessellor.xml"));
    const QString project = tessellor::pathIn(folder, QStringLiteral("PROJECTS/Sample"));
    return written(tessellor::Save_Setting(settings, settingsPath), settingsPath) &&
           writeSample(
               tessellor::pathIn(project, QStringLiteral("EtherCAT_Slave_Group.xml")),
               "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
               "<row Group_Name=\"Status\" Num_Variables=\"3\" Mnemonic=\"Drive status\"/>"
               "<row Group_Name=\"Values\" Num_Variables=\"2\" Mnemonic=\"Measured values\"/>"
               "</Slave_to_Master><Master_to_Slave>"
               "<row Group_Name=\"Commands\" Num_Variables=\"2\" Mnemonic=\"\"/>"
               "</Master_to_Slave></PROFINET_Master_to_Modbus_TCP_Master>") &&
           writeSample(
               tessellor::pathIn(project, QStringLiteral("EtherCAT_Slave.xml")),
               "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
               "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"Ready\" InitValue=\"0\" "
               "Mnemonic=\"\"/>"
               "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"Fault\" InitValue=\"0\" "
               "Mnemonic=\"\"/>"
               "<row Enable=\"N\" Type=\"Int32\" Length=\"4\" Name=\"Spare\" InitValue=\"\" "
               "Mnemonic=\"\"/>"
               "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"Speed\" InitValue=\"0\" "
               "Mnemonic=\"rpm\"/>"
               "<row Enable=\"Y\" Type=\"String\" Length=\"8\" Name=\"Tag\" InitValue=\"LINE7\" "
               "Mnemonic=\"\"/>"
               "<row Enable=\"Y\" Type=\"Float32\" Length=\"4\" Name=\"Current\" InitValue=\"0\" "
               "Mnemonic=\"A\"/>"
               "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
               "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"Setpoint\" Mnemonic=\"\"/>"
               "<row Enable=\"Y\" Type=\"Array\" Length=\"6\" Name=\"Recipe\" Mnemonic=\"\"/>"
               "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>") &&
           writeSample(
               tessellor::pathIn(project, QStringLiteral("PDO_CANopen.xml")),
               "<PDO_CANopen><Receive_PDO>"
               "<row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1\" "
               "TimeOut=\"500\" Mnemonic=\"Drive 1 status\"/>"
               "<row COB-ID=\"0x182\" Dimension=\"4\" Address_B1=\"2\" Address_B2=\"3\" "
               "Address_B3=\"4\" Address_B4=\"5\" TimeOut=\"0\" Mnemonic=\"Drive 2 speed\"/>"
               "</Receive_PDO><Transmit_PDO>"
               "<row COB-ID=\"0x201\" Dimension=\"2\" Address_B1=\"100\" Address_B2=\"101\" "
               "Send_Time=\"100\" On_Change=\"Y\" Mnemonic=\"Control word\"/>"
               "</Transmit_PDO></PDO_CANopen>") &&
           writeSample(
               tessellor::pathIn(project, QStringLiteral("SDO_Client_CANopen.xml")),
               "<SDO_Client_CANopen><SDO_Read>"
               "<row Device_ID=\"5\" Index=\"0x6041\" SubIndex=\"0\" NByte=\"2\" "
               "Poll_Time=\"100\" Address_B1=\"10\" Address_B2=\"11\" TimeOut=\"1000\" "
               "Mnemonic=\"Status word\"/></SDO_Read><SDO_Write>"
               "<row Device_ID=\"5\" Index=\"0x6040\" SubIndex=\"0\" NByte=\"2\" Poll_Time=\"0\" "
               "On_Change=\"Y\" Address_B1=\"110\" Address_B2=\"111\" Mnemonic=\"Control word\"/>"
               "</SDO_Write></SDO_Client_CANopen>") &&
           writeSample(
               tessellor::pathIn(project, QStringLiteral("SDO_Server_CANopen.xml")),
               "<SDO_Server_CANopen><SDO_Read>"
               "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"4\" Address_B1=\"20\" "
               "Address_B2=\"21\" Address_B3=\"22\" Address_B4=\"23\" Mnemonic=\"Counter\"/>"
               "</SDO_Read><SDO_Write>"
               "<row Index=\"0x2000\" SubIndex=\"2\" NByte=\"1\" Address_B1=\"120\" "
               "Mnemonic=\"Reset\"/></SDO_Write></SDO_Server_CANopen>");
}

}  // namespace

int main(int argc, char* argv[]) {
    // The offscreen platform is used only when no platform was chosen, so an explicit choice is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The argument count is checked after QApplication has taken Qt's own options out of argc and
    // argv. A usage error exits with 2.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: tessellor-screenshots OUTPUT_FOLDER [PROGRAM_FOLDER]\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    // The sample program folder is kept where it is named, for other pictures of its project.
    QTemporaryDir temporary;
    const QString home = argc == 3 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    // A failure to prepare the folders ends the run with 1 before any window is made.
    if (!temporary.isValid() || !output.mkpath(QStringLiteral(".")) || !QDir().mkpath(home) ||
        !prepareProgramFolder(home))
        return 1;

    SilentMessenger messenger;
    tessellor::ui::MainWindow window(messenger, home);
    bool allSaved = saveShot(window, output);
    for (QDialog* dialog : window.dialogs()) {
        // The table editors and the general parameters dialog are filled from the store's files,
        // so their shots show the sample rows.
        if (auto* editor = qobject_cast<tessellor::ui::TableEditorDialog*>(dialog))
            editor->FormShow(window.store().files());
        if (auto* parameters = qobject_cast<tessellor::ui::TFParGen*>(dialog))
            parameters->FormShow(window.store().files());
        // saveShot comes first in the && so every dialog is shot even after an earlier failure.
        allSaved = saveShot(*dialog, output) && allSaved;
        dialog->hide();
    }
    window.hide();

    // The main window and the options dialog once more, in German.
    window.settings().language = QStringLiteral("German");
    // The German texts are rebuilt from the program folder's languages, then Change_Language
    // updates the windows before the second shots.
    QString language = window.settings().language;
    tessellor::uiTexts().rebuild(tessellor::languageFolders(home), language);
    window.Change_Language();
    const QString german = QStringLiteral("-German");
    allSaved = saveShot(window, output, german) && allSaved;
    for (QDialog* dialog : window.dialogs()) {
        // Only the options dialog, found by its object name, is shot again, with the "-German"
        // suffix.
        if (dialog->objectName() == u"TFSoftOptions") {
            allSaved = saveShot(*dialog, output, german) && allSaved;
            dialog->hide();
        }
    }
    window.hide();
    // The exit code is 0 only when every shot was saved.
    return allSaved ? 0 : 1;
}
