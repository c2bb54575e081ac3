/*
 * Lays out and runs the configurator's main window: a fixed-size form with three icon buttons, a
 * panel naming the open configuration, and numbered steps of buttons described by the
 * stepButtons() table. Every button goes through Btn_Click, which runs the handler for the two
 * configuration buttons and the icon buttons at once, and for every other step only once a
 * configuration is open. Each handler loads the store's files into one of the dialogs made once in
 * createDialogs and runs it through runDialog_. The window and its translatable dialogs register
 * with translatables_, and a QTimer drives a background version check whose result shows or hides
 * the update link.
 */
#include "ui/main_window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>

#include "base/identity.h"
#include "descriptions/description_commands.h"
#include "descriptions/description_texts.h"
#include "image/image_builder.h"
#include "map/map_texts.h"
#include "program/background_version_check.h"
#include "program/version_check.h"
#include "project/network_texts.h"
#include "text/file_messages.h"
#include "text/messenger.h"
#include "text/text_indices.h"
#include "ui/about_dialog.h"
#include "ui/canopen_dialogs.h"
#include "ui/data_map_dialog.h"
#include "ui/ethercat_group_dialog.h"
#include "ui/ethercat_variable_dialog.h"
#include "ui/general_parameters_dialog.h"
#include "ui/link_label.h"
#include "ui/network_dialog.h"
#include "ui/new_project_dialog.h"
#include "ui/open_project_dialog.h"
#include "ui/picture_button.h"
#include "ui/software_options_dialog.h"
#include "ui/ui_texts.h"
#include "ui/update_dialog.h"
#include "ui/web_links.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

constexpr int kWindowWidth = 694;
// There is one step label per caption in kStepCaptions.
constexpr int kStepCount = texts::kStepCaptions.size();
constexpr int kFirstStepTop = 112;
constexpr int kStepPitch = 44;
// Column 0 starts at x 80, the same left edge as the active-configuration frame.
constexpr int kColumnX[] = {80, 258};
constexpr QSize kStepButtonSize(170, 36);
constexpr int kStepLabelX = 16;
constexpr int kStepLabelDrop = 16;
constexpr int kIconButtonSize = 50;
// The first check comes one minute after the timer starts; once any check has finished, the
// interval becomes two hours.
constexpr int kFirstVersionCheckMs = 60000;
constexpr int kVersionCheckMs = 7200000;

// Step 1 sits at 112 and each later step 44 pixels lower: step 8 is at 112 + 44 × 7 = 420.
int stepTop(int step) {
    return kFirstStepTop + kStepPitch * (step - 1);
}

// A plain top-level widget is published to accessibility tools as a client area; the main
// window is published as a window, named by its title.
QAccessibleInterface* accessibleMainWindow(const QString& className, QObject* object) {
    // Every other class gets nullptr here, which leaves it to Qt's other accessibility factories.
    if (className != QLatin1String(MainWindow::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

// One row of the step table: the object name, the grid place (step row and column), the picture,
// the caption and hint text indices, whether an open configuration is required, and the handler to
// run.
struct MainWindow::StepButton {
    const char* name;
    int step;    // 1..8
    int column;  // 0 or 1
    Picture picture;
    int caption;  // text index
    int hint;     // text index
    bool needsConfiguration;
    void (MainWindow::*action)();
};

std::span<const MainWindow::StepButton> MainWindow::stepButtons() {
    using P = Picture;
    // Order matters. layOutSteps makes one button per entry in this order, and Set_Lang and
    // Btn_Click find an entry by the button's index in stepButtons_, so entry i must stay the i-th
    // button made.
    static constexpr StepButton kButtons[] = {
        {"Btn_New", 1, 0, P::NewConfiguration, texts::kNewConfiguration,
         texts::kNewConfigurationHint, false, &MainWindow::Create_New_Project},
        {"Btn_Open", 1, 1, P::OpenConfiguration, texts::kOpenConfiguration,
         texts::kOpenConfigurationHint, false, &MainWindow::Open_Project},
        {"Btn_Prm_Gen", 2, 0, P::Parameters, texts::kSetCommunication, texts::kSetCommunicationHint,
         true, &MainWindow::Prm_Gen},
        {"Btn_EtherCAT_Set_Group", 3, 0, P::Groups, texts::kEtherCatSetGroup,
         texts::kEtherCatSetGroupHint, true, &MainWindow::EtherCAT_Set_Group},
        {"Btn_EtherCAT_Set_Access", 3, 1, P::Table, texts::kEtherCatSetAccess,
         texts::kEtherCatSetAccessHint, true, &MainWindow::EtherCAT_Set_Access},
        {"Btn_SDO_Server_CANopen", 4, 0, P::Table, texts::kSetSdoServer, texts::kSetSdoServerHint,
         true, &MainWindow::SDO_Server_CANopen},
        {"Btn_SDO_Client_CANopen", 5, 0, P::Table, texts::kSetSdoClient, texts::kSetSdoClientHint,
         true, &MainWindow::SDO_Client_CANopen},
        {"Btn_Network", 5, 1, P::Table, texts::kNetButton, texts::kNetButtonHint, true,
         &MainWindow::Network},
        {"Btn_PDO_CANopen", 6, 0, P::Table, texts::kSetPdoAccess, texts::kSetPdoAccessHint, true,
         &MainWindow::PDO_CANopen},
        {"Btn_Data_Map", 6, 1, P::Table, texts::kMapButton, texts::kMapButtonHint, true,
         &MainWindow::Data_Map},
        {"Btn_CANopen_EDS", 7, 0, P::Document, texts::kEdsFile, texts::kEdsFileHint, true,
         &MainWindow::CANopen_EDS},
        {"Btn_EtherCAT_ESI_File", 7, 1, P::Document, texts::kEsiFileKind, texts::kEsiButtonHint,
         true, &MainWindow::EtherCAT_ESI_File},
        {"Btn_CreateBin", 8, 0, P::Update, texts::kUpdateDevice, texts::kUpdateDeviceHint, true,
         &MainWindow::Update_Device},
    };
    return kButtons;
}

// Every dialog the window shows goes through showModal and so through runDialog_, which by default
// runs it modally with exec().
MainWindow::MainWindow(Messenger& messenger, QString programFolder,
                       std::shared_ptr<VersionSource> versions, QWidget* parent)
    : QWidget(parent),
      messenger_(messenger),
      program_(std::move(programFolder)),
      settings_(program_.settings()),
      store_(program_.store()),
      runDialog_([](QDialog& dialog) { return dialog.exec(); }) {
    setObjectName(QStringLiteral("MainWindow"));
    QAccessible::installFactory(accessibleMainWindow);
    // Without a source given, the check goes over HTTP. The same source is shared by timerCheck_
    // and the options dialog.
    if (!versions)
        versions = makeHttpVersionSource();
    Timer_Update_.setObjectName(QStringLiteral("Timer_Update"));
    // The timer is only configured here; enableTimerFromSettings starts it when the settings allow
    // version checks.
    Timer_Update_.setInterval(kFirstVersionCheckMs);
    timerCheck_ = std::make_unique<BackgroundVersionCheck>(versions);
    connect(&Timer_Update_, &QTimer::timeout, this, &MainWindow::Timer_UpdateTimer);
    // A check that fails says nothing here: the link shows only a newer version found.
    connect(timerCheck_.get(), &BackgroundVersionCheck::finished, this, [this] {
        const Result<bool>& newer = timerCheck_->result();
        // A failed check, or one that finds no newer version, gives an empty URL and so hides the
        // link.
        setUpdateLink(newer && *newer ? downloadPageUrl() : QUrl());
        // Timer_UpdateTimer stopped the timer before the check. Restarting it only here, at the
        // longer interval, keeps two checks from overlapping through the timer.
        Timer_Update_.setInterval(kVersionCheckMs);
        enableTimerFromSettings();
    });
    // FormCreate runs program_.start() before any dialog is made with settings_ and store_.
    FormCreate();
    createDialogs(std::move(versions));
}

MainWindow::~MainWindow() = default;

// The window's layout, then the program's start-up, then the window's texts.
void MainWindow::FormCreate() {
    // The labels must exist first, because showIdentity and Set_Lang write into them.
    layOutForDevice();
    program_.start();
    // This runs after program_.start(), so the timer follows the settings as they stand after
    // start-up.
    enableTimerFromSettings();
    showIdentity();
    Set_Lang();
    // Registering the window lets Change_Language call its Set_Lang along with the dialogs.
    translatables_.add(*this);
    // Unreadable settings are only warned about; start-up goes on.
    if (!program_.unreadableSettings().isEmpty())
        messenger_.warning(program_.unreadableSettings());
}

// Every dialog once, in this order: new configuration, open configuration, about box,
// software options, general parameters, EtherCAT variables, update, the CANopen editors,
// EtherCAT groups, the data map, the network.
void MainWindow::createDialogs(std::shared_ptr<VersionSource> versions) {
    // Each dialog is parented to the window, so Qt deletes it with the window; dialogs_ keeps them
    // in creation order.
    newProject_ = addDialog<TFNew_Project>(store_, messenger_);
    openConf_ = addDialog<TFOpenConf>(store_);
    about_ = addDialog<TFAbout>(messenger_);
    // versions is moved in here, so timerCheck_ and this dialog hold the same source.
    options_ = addDialog<TFSoftOptions>(program_, translatables_, messenger_, std::move(versions));
    parGen_ = addDialog<TFParGen>(messenger_);
    variables_ = addDialog<TFEtherCATSlave>(settings_, messenger_);
    boot_ = addDialog<TFBoot>(program_.programFolder(), settings_, store_, messenger_);
    pdos_ = addDialog<TFSet_PDO_Access>(settings_, messenger_);
    sdoClient_ = addDialog<TFSet_SDO_Client_Access>(settings_, messenger_);
    sdoServer_ = addDialog<TFSet_SDO_Server_Access>(settings_, messenger_);
    groups_ = addDialog<TFEtherCATSlave_Group>(settings_, messenger_);
    dataMap_ = addDialog<TFDataMap>();
    // A use picked in the data map opens the editor that owns it, at that cell.
    connect(dataMap_, &TFDataMap::editorRequested, this,
            [this](const data_map::Use& use) { showEditorAt(use); });
    network_ = addDialog<TFNetwork>(messenger_);
    // The network dialog's import request runs importDevice, which opens the PDO editor.
    connect(network_, &TFNetwork::importRequested, this, &MainWindow::importDevice);
}

// Creates a dialog; one that shows UI texts joins the language changes.
template <typename D, typename... Args>
D* MainWindow::addDialog(Args&&... args) {
    auto* dialog = new D(std::forward<Args>(args)..., this);
    dialogs_.append(dialog);
    // Chosen at compile time: dialogs that are not Translatable are created but never told about
    // language changes.
    if constexpr (std::is_base_of_v<Translatable, D>)
        translatables_.add(*dialog);
    return dialog;
}

void MainWindow::layOutForDevice() {
    L_SW_Code = place<QLabel>(this, "L_SW_Code", QRect(16, 8, 300, 34));
    L_SW_Code->setFont(boldFont(font(), 30));
    L_SW_Code->setStyleSheet(QStringLiteral("color: #8a8f96;"));
    L_SW_Desc = place<QLabel>(this, "L_SW_Desc", QRect(16, 42, 480, 20));
    L_SW_Desc->setFont(boldFont(font()));

    // The link stays hidden until setUpdateLink gets a non-empty URL.
    LL_Update = place<LinkLabel>(this, "LL_Update", QRect(208, 19, 306, 20));
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this,
            [this] { openInBrowser(updatePage_, messenger_, this); });

    layOutIconButtons();
    L_Begin = place<QLabel>(this, "L_Begin", QRect(16, 84, 60, 18));
    layOutActiveConfiguration();
    layOutSteps();

    // The web link, separator, status line and window height all hang below the last step. With
    // eight steps, 420 gives the separator at 471, the status at 480 and a height of 572.
    const int lastStepTop = stepTop(kStepCount);
    auto* web = place<LinkLabel>(this, "LL_Web", QRect(560, lastStepTop + kStepLabelDrop, 130, 18));
    web->setText(QString::fromLatin1(identity::kMakerWebHost));
    QFont webFont = web->font();
    webFont.setPixelSize(11);
    web->setFont(webFont);
    connect(web, &QLabel::linkActivated, this,
            [this] { openInBrowser(makerHomePage(), messenger_, this); });

    auto* separator = place<QFrame>(this, "P_Separator", QRect(10, lastStepTop + 51, 674, 1));
    separator->setStyleSheet(QStringLiteral("background: #b8c2ce;"));
    // Where the last file the window wrote went.
    L_Status = place<QLabel>(this, "L_Status", QRect(16, lastStepTop + 60, 662, 34));
    L_Status->setWordWrap(true);
    L_Status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    fixWindowSize(*this, kWindowWidth, lastStepTop + 152);
    // The window is centred on its own screen; when screen() is null it stays where it is.
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

void MainWindow::layOutIconButtons() {
    const auto iconButton = [this](const char* name, Picture picture, int x) {
        auto* button = new PictureButton(name, picture, PictureButton::Style::Icon, this);
        button->setGeometry(x, 8, kIconButtonSize, kIconButtonSize);
        // The button pointer is captured so Btn_Click can tell buttons apart by identity.
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
        return button;
    };
    // The buttons are 58 apart; the last ends at 682, inside the 694-pixel width.
    Btn_Info = iconButton("Btn_Info", Picture::Information, 516);
    Btn_Opz = iconButton("Btn_Opz", Picture::Options, 574);
    Btn_Close = iconButton("Btn_Close", Picture::Close, 632);
}

void MainWindow::layOutActiveConfiguration() {
    // The two labels sit 7 pixels inside the frame, in two 13-pixel rows.
    auto* frame = place<QFrame>(this, "P_Active_Conf", QRect(80, 70, 348, 36));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(
        QStringLiteral("#P_Active_Conf { background: #f4f8fc; border: 1px solid #a7b6c8; }"));
    QFont small = font();
    small.setPixelSize(11);
    L_Active_Conf1 = place<QLabel>(this, "L_Active_Conf1", QRect(87, 75, 336, 13));
    L_Active_Conf2 = place<QLabel>(this, "L_Active_Conf2", QRect(87, 88, 336, 13));
    L_Active_Conf1->setFont(small);
    L_Active_Conf2->setFont(boldFont(small));
}

void MainWindow::layOutSteps() {
    for (int step = 1; step <= kStepCount; ++step) {
        const QByteArray name = "L_Step" + QByteArray::number(step);
        // stepLabels_[step - 1] belongs to step, which Set_Lang relies on when it indexes from 0.
        stepLabels_ << place<QLabel>(this, name.constData(),
                                     QRect(kStepLabelX, stepTop(step) + kStepLabelDrop, 60, 18));
    }
    for (const StepButton& entry : stepButtons()) {
        auto* button =
            new PictureButton(entry.name, entry.picture, PictureButton::Style::Step, this);
        button->setGeometry(
            QRect(QPoint(kColumnX[entry.column], stepTop(entry.step)), kStepButtonSize));
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
        // stepButtons_ runs parallel to stepButtons(): same count, same order.
        stepButtons_ << button;
    }
}

void MainWindow::showIdentity() {
    setWindowTitle(QString::fromLatin1(identity::kMainWindowTitle));
    L_SW_Code->setText(QString::fromLatin1(identity::kSoftwareCode));
    L_SW_Desc->setText(QString::fromLatin1(identity::kDeviceDescription));
}

void MainWindow::enableTimerFromSettings() {
    // Starting only when inactive keeps a running countdown from restarting, since QTimer::start
    // on an active timer resets it.
    if (!settings_.versionCheckEnabled())
        Timer_Update_.stop();
    else if (!Timer_Update_.isActive())
        Timer_Update_.start();
}

void MainWindow::Set_Lang() {
    const TextTable& texts = uiTexts();
    L_Begin->setText(texts[texts::kBegin]);
    for (int step = 0; step < kStepCount; ++step)
        stepLabels_[step]->setText(texts[texts::kStepCaptions[step]]);
    // The icon buttons have no caption: their hints name them.
    for (const auto& [button, text] :
         {std::pair{Btn_Info, texts::kInformation}, std::pair{Btn_Opz, texts::kOptions},
          std::pair{Btn_Close, texts::kCloseConfigurator}}) {
        button->setToolTip(texts[text]);
        button->setAccessibleName(texts[text]);
    }
    const auto entries = stepButtons();
    // entries[i] describes stepButtons_[i] because both were built in the same order.
    for (qsizetype i = 0; i < stepButtons_.size(); ++i) {
        stepButtons_[i]->setText(texts[entries[i].caption]);
        stepButtons_[i]->setToolTip(texts[entries[i].hint]);
    }
    LL_Update->setText(texts[texts::kNewVersionLink]);
    showActiveConfiguration();
    // status_ is kept as a Message, not as text, so the last status is rendered again in the new
    // language.
    L_Status->setText(status_.render());
}

void MainWindow::Change_Language() {
    translatables_.Change_Language();
}

void MainWindow::Timer_UpdateTimer() {
    // The timer stops first so no further timeout starts a check while this one runs; the finished
    // handler starts it again.
    Timer_Update_.stop();
    timerCheck_->start();
}

void MainWindow::showActiveConfiguration() {
    const TextTable& texts = uiTexts();
    // The hint is cleared first, so a hint left from an earlier, longer name does not stay.
    L_Active_Conf2->setToolTip(QString());
    if (store_.isOpen()) {
        L_Active_Conf1->setText(texts[texts::kConfigurationOpen]);
        // A name longer than the frame ends in "…"; its hint shows it whole.
        const QString& name = settings_.projectName;
        // The name is cut to the label's content width; the hint is set only when the shown text
        // differs, that is, when it was shortened.
        const QString shown = L_Active_Conf2->fontMetrics().elidedText(
            name, Qt::ElideRight, L_Active_Conf2->contentsRect().width());
        L_Active_Conf2->setText(shown);
        if (shown != name)
            L_Active_Conf2->setToolTip(name);
    } else {
        L_Active_Conf1->setText(texts[texts::kNoConfigurationOpen]);
        L_Active_Conf2->setText(texts[texts::kUseStep1]);
    }
}

void MainWindow::setUpdateLink(const QUrl& page) {
    updatePage_ = page;
    // An empty URL hides the link.
    LL_Update->setVisible(!page.isEmpty());
}

void MainWindow::Btn_Click(const QAbstractButton* button) {
    // Icon buttons are not in stepButtons_, so their index is -1 and step is null.
    const qsizetype index = stepButtons_.indexOf(button);
    const StepButton* step = index >= 0 ? &stepButtons()[index] : nullptr;
    // New and Open work without an open configuration.
    if (step && !step->needsConfiguration)  // Btn_New, Btn_Open
        return (this->*step->action)();
    if (button == Btn_Close) {
        // close() raises closeEvent, which saves the settings or asks before closing.
        close();
        return;
    }
    if (button == Btn_Info)
        return Show_About();
    if (button == Btn_Opz)
        return Software_Options();
    // Every remaining step needs an open configuration; without one, an error is shown and nothing
    // runs.
    if (!store_.isOpen()) {
        messenger_.error(Message(texts::kOpenOrCreateFirst));
        return;
    }
    // step is null here only for a button that is none of the above, and then nothing happens.
    if (step)
        (this->*step->action)();
}

int MainWindow::showModal(QDialog& dialog) {
    return runDialog_(dialog);
}

void MainWindow::Create_New_Project() {
    // After OK, the panel shows the configuration's state again.
    if (showModal(*newProject_) == QDialog::Accepted)
        showActiveConfiguration();
}

void MainWindow::Open_Project() {
    if (showModal(*openConf_) != QDialog::Accepted)
        return;
    // The store opens the configuration named in the dialog, and the panel then shows it.
    store_.openProject(openConf_->Name_Conf());
    showActiveConfiguration();
}

void MainWindow::Show_About() {
    showModal(*about_);
}

// OK writes the settings and sets the timer from them; Cancel changes neither.
void MainWindow::Software_Options() {
    if (showModal(*options_) != QDialog::Accepted)
        return;
    // saveSettings reports its own error. The timer follows the new settings even when writing
    // them failed.
    saveSettings();
    enableTimerFromSettings();
}

void MainWindow::Prm_Gen() {
    // Each editor gets the store's current files before it is shown, so it opens on the
    // configuration as it stands.
    parGen_->FormShow(store_.files());
    showModal(*parGen_);
}

void MainWindow::EtherCAT_Set_Access() {
    variables_->FormShow(store_.files());
    showModal(*variables_);
}

void MainWindow::EtherCAT_Set_Group() {
    groups_->FormShow(store_.files());
    showModal(*groups_);
}

void MainWindow::SDO_Server_CANopen() {
    sdoServer_->FormShow(store_.files());
    showModal(*sdoServer_);
}

void MainWindow::SDO_Client_CANopen() {
    sdoClient_->FormShow(store_.files());
    showModal(*sdoClient_);
}

void MainWindow::PDO_CANopen() {
    pdos_->FormShow(store_.files());
    showModal(*pdos_);
}

void MainWindow::Data_Map() {
    dataMap_->FormShow(store_.files());
    showModal(*dataMap_);
}

void MainWindow::Network() {
    network_->FormShow(store_.files());
    showModal(*network_);
}

// The import opens once the editor runs as the modal window: its OK records the device.
void MainWindow::importDevice() {
    pdos_->FormShow(store_.files());
    // The zero-delay call runs once exec() has started the modal loop. The check skips the import
    // when the editor is not the active modal window at that moment. Using pdos_ as the context
    // drops the call if the editor is destroyed first.
    QTimer::singleShot(0, pdos_, [this] {
        if (QApplication::activeModalWidget() == pdos_)
            pdos_->Btn_ImportEdsClick();
    });
    showModal(*pdos_);
}

void MainWindow::showEditorAt(const data_map::Use& use) {
    // This order must match data_map::kKinds, since kindOf's value indexes it; the assert checks
    // only that the counts agree.
    TableEditorDialog* editors[] = {pdos_, sdoClient_, sdoServer_, variables_};
    static_assert(std::size(data_map::kKinds) == std::size(editors));
    TableEditorDialog* editor = editors[static_cast<int>(data_map::kindOf(use.table))];
    editor->FormShow(store_.files());
    // The cell is the table's section, the use's row, and the column positionColumn gives for the
    // use.
    editor->showCell(
        {data_map::sourceOf(use.table).section, use.row, data_map::positionColumn(use)});
    showModal(*editor);
}

void MainWindow::CANopen_EDS() {
    // An empty path means nothing was written; the status line then keeps its earlier text.
    if (const QString written = Build_EDS_File(settings_.projectPath, messenger_);
        !written.isEmpty()) {
        // The path is shown with the platform's separators, for example backslashes on Windows.
        showStatus(Message(texts::kEdsWritten).value(QDir::toNativeSeparators(written)));
    }
}

void MainWindow::EtherCAT_ESI_File() {
    if (const QString written = Build_ESI_File(settings_.projectPath, messenger_);
        !written.isEmpty()) {
        showStatus(Message(texts::kEsiWritten).value(QDir::toNativeSeparators(written)));
    }
}

void MainWindow::showStatus(const Message& status) {
    // The Message is kept so Set_Lang can render it again after a language change.
    status_ = status;
    L_Status->setText(status_.render());
}

// Builds the device image of the open configuration, writes its two files and opens the update
// dialog. A build that stops shows its message and ends the command; a failed write is shown as
// an error, and the dialog still opens (the firmware alone can be updated).
void MainWindow::Update_Device() {
    const ProjectFiles& files = store_.files();
    const image::UpdateImage update = image::Build_Update_Image(files);
    // written and proceed are separate: a failed write can still let the update dialog open.
    if (!update.written) {
        messenger_.error(update.written.error());
    } else {
        // The status names the folder that holds the bank1 file.
        const QString folder = QFileInfo(files.bank1).absolutePath();
        showStatus(Message(texts::kImageWritten).value(QDir::toNativeSeparators(folder)));
    }
    if (update.proceed)
        showModal(*boot_);
}

// Closing by the Close button or the close box writes the settings; when they cannot be
// written the window stays open unless the user chooses to close without them.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    if (saveSettingsOrConfirmClosing())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::saveSettingsOrConfirmClosing() {
    // The loss is confirmed only when saving failed: with || , a successful save skips the
    // question.
    return saveSettings() || messenger_.confirmLoss(Message(texts::kCloseWithoutSaving));
}

bool MainWindow::saveSettings() {
    // A failure names the settings path and the error, and returns false so the caller can decide.
    const Status saved = program_.Save_Setting();
    if (!saved)
        messenger_.error(unwritableFileMessage(program_.settingsPath(), saved.error()));
    return saved.ok();
}

}  // namespace tessellor::ui
