/*
 * Runs the Ethernet update dialog. Its controls are built by hand in stacked full-width panels,
 * filled from the settings each time it shows, and read into an update request when Update is
 * pressed. The device update reports back through three callbacks set in the constructor: one
 * keeps painting during waits, one writes progress into the status line and sets the cursor, and
 * one gives the inputs back when the work ends. busy_ covers the time from the click to that end,
 * and reject uses it with the updater's state to decide whether closing is allowed.
 */
#include "ui/update_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "app/address_splitter.h"
#include "project/project_store.h"
#include "text/messenger.h"
#include "text/text_table.h"
#include "ui/address_bytes.h"
#include "ui/title_panel.h"
#include "ui/ui_texts.h"
#include "ui/widget_placement.h"
#include "update/device_address.h"
#include "update/update_texts.h"

namespace tessellor::ui {
namespace {

// The panels stack top to bottom: address at 69, options at 118, status at 190 and buttons at 214,
// so the fixed window is 449 by 254.
constexpr int kUpdateWidth = 449;
constexpr int kTitleHeight = 69;
constexpr int kAddressHeight = 49;
constexpr int kOptionsHeight = 72;
constexpr int kStatusHeight = 24;
constexpr int kButtonsHeight = 40;
constexpr int kAddressTop = kTitleHeight;
constexpr int kOptionsTop = kAddressTop + kAddressHeight;
constexpr int kStatusTop = kOptionsTop + kOptionsHeight;
constexpr int kButtonsTop = kStatusTop + kStatusHeight;

QFrame* panel(QWidget* dialog, const char* name, int top, int height) {
    return place<QFrame>(dialog, name, QRect(0, top, kUpdateWidth, height));
}

}  // namespace

TFBoot::TFBoot(QString programFolder, ProgramSettings& settings, const ProjectStore& store,
               Messenger& messenger, QWidget* parent)
    : LazyDialog(parent),
      settings_(settings),
      store_(store),
      update_(std::move(programFolder), settings, messenger, echo_),
      messenger_(messenger) {
    setObjectName(QStringLiteral("TFBoot"));
    fixWindowSize(*this, kUpdateWidth, kButtonsTop + kButtonsHeight);
    // Nothing the user does reaches the dialog while the check waits, but it keeps painting.
    update_.setKeepPainting([] { QApplication::processEvents(); });
    update_.setProgress([this](const Message& doing) { showProgress(doing); });
    update_.setFinished([this] { endBusy(); });
    // The controls are not made yet, so this only sets the window title; makeControls calls
    // Set_Lang again for the rest.
    Set_Lang();
}

void TFBoot::makeControls() {
    title_ = new TitlePanel(this);
    title_->resize(kUpdateWidth, kTitleHeight);
    layOutAddress();
    layOutOptions();
    QFrame* status = panel(this, "P_Status", kStatusTop, kStatusHeight);
    L_Status = place<QLabel>(status, "L_Status", QRect(16, 2, 417, 20));
    layOutButtons();
    // The tab order follows this array: each call links one widget to the next, so eight widgets
    // take seven calls.
    QWidget* const order[] = {E_IP[0],    E_IP[1],           E_IP[2],
                              E_IP[3],    CB_Update_Options, CB_Update_Option_Read_Back,
                              Btn_Cancel, Btn_Update};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    Set_Lang();
}

void TFBoot::layOutAddress() {
    QFrame* address = panel(this, "P_IP", kAddressTop, kAddressHeight);
    inputs_[0] = address;
    L_IP = place<QLabel>(address, "L_IP", QRect(16, 4, 417, 16));
    auto* bytes =
        new AddressBytes(address, "E_IP", {.byteWidth = 44, .dotWidth = 10, .height = 22});
    bytes->move(16, 22);
    for (int i = 0; i < 4; ++i) {
        E_IP[i] = bytes->byte(i);
        E_IP[i]->setText(QStringLiteral("0"));
    }
}

void TFBoot::layOutOptions() {
    QFrame* options = panel(this, "P_Options", kOptionsTop, kOptionsHeight);
    inputs_[1] = options;
    L_Options = place<QLabel>(options, "L_Options", QRect(16, 4, 417, 16));
    CB_Update_Options = place<QComboBox>(options, "CB_Update_Options", QRect(16, 22, 260, 24));
    CB_Update_Option_Read_Back =
        place<QCheckBox>(options, "CB_Update_Option_Read_Back", QRect(16, 48, 260, 20));
}

void TFBoot::layOutButtons() {
    QFrame* buttons = panel(this, "P_Buttons", kButtonsTop, kButtonsHeight);
    Btn_Cancel = place<QPushButton>(buttons, "Btn_Cancel", QRect(175, 6, 80, 28));
    Btn_Update = place<QPushButton>(buttons, "Btn_Update", QRect(263, 6, 170, 28));
    // With auto-default off, neither button becomes the default, so Enter in an address field
    // presses neither of them.
    Btn_Update->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    // Cancel goes through reject, the same path as Escape and the close box, so the busy checks
    // hold for all three.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
}

void TFBoot::Set_Lang() {
    const TextTable& texts = uiTexts();
    setWindowTitle(texts[texts::kUpdateByEthernet]);
    if (!controlsMade())
        return;
    title_->setDescription(texts[texts::kUpdateByEthernetDescription]);
    L_IP->setText(texts[texts::kDeviceAddress]);
    for (int i = 0; i < 4; ++i)
        E_IP[i]->setToolTip(texts[texts::kAddressByteHints[i]]);
    L_Options->setText(texts[texts::kUpdateOptions]);
    // Refilling the list resets the choice to the first entry. FormShow runs after this and
    // restores the saved choice, so reversing that order would lose it.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({texts[texts::kUpdateFirmwareAndConfiguration],
                                 texts[texts::kUpdateFirmware],
                                 texts[texts::kUpdateConfiguration]});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(texts[texts::kReadBack]);
    Btn_Cancel->setText(texts[texts::kUpdateCancel]);
    Btn_Update->setText(texts[texts::kUpdateStart]);
    CB_Update_Options->setToolTip(texts[texts::kUpdateOptionsHint]);
    CB_Update_Option_Read_Back->setToolTip(texts[texts::kReadBackHint]);
    Btn_Cancel->setToolTip(texts[texts::kUpdateCancelHint]);
    Btn_Update->setToolTip(texts[texts::kUpdateStartHint]);
}

void TFBoot::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFBoot::FormShow() {
    Set_Lang();
    // The proposal comes from the project's parameter file and the saved address. If it is empty,
    // or does not split into four parts, the fields keep what they show.
    const QString address =
        update::proposedDeviceAddress(store_.files().parGen, settings_.deviceAddress);
    std::array<QString, 4> parts;
    if (!address.isEmpty() && splitDottedAddress(address, parts)) {
        for (int i = 0; i < 4; ++i)
            E_IP[i]->setText(parts[i]);
    }
    CB_Update_Options->setCurrentIndex(settings_.updateOption);
    CB_Update_Option_Read_Back->setChecked(settings_.readBack);
    enterWhole(E_IP[0]);
}

void TFBoot::Btn_UpdateClick() {
    update::UpdateRequest request;
    for (int i = 0; i < 4; ++i)
        request.address[i] = E_IP[i]->text();
    request.option = CB_Update_Options->currentIndex();
    request.readBack = CB_Update_Option_Read_Back->isChecked();
    // The controls take no input meanwhile; the line that says what runs stays readable.
    busy_ = true;
    setInputsEnabled(false);
    // A false return ends the busy state here; otherwise the finished callback set in the
    // constructor is what gives the inputs back.
    if (!update_.execute(request, store_.files()))
        endBusy();
}

void TFBoot::setInputsEnabled(bool enabled) {
    // Disabling a panel disables every control inside it. Cancel sits in the buttons panel, so it
    // stays enabled.
    for (QFrame* input : inputs_)
        input->setEnabled(enabled);
    Btn_Update->setEnabled(enabled);
}

void TFBoot::endBusy() {
    setInputsEnabled(true);
    busy_ = false;
}

// While the dialog checks or waits for the updater it says so, under the busy cursor; the
// messages that follow are shown under the usual one.
void TFBoot::showProgress(const Message& doing) {
    L_Status->setText(doing.render());
    // Qt stacks override cursors, so busyCursor_ makes sure the cursor is pushed once when a
    // non-empty message starts and popped once when an empty one arrives, however many messages
    // repeat.
    if (!doing.isEmpty() && !busyCursor_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (doing.isEmpty() && busyCursor_)
        QApplication::restoreOverrideCursor();
    busyCursor_ = !doing.isEmpty();
}

// While the device is checked the dialog cannot be closed: not by its close box, not by
// Escape. While the updater runs, closing stops waiting for it; the user decides whether it is
// ended too (No leaves it running).
void TFBoot::reject() {
    // The user's answer goes to cancel, then busy_ is cleared, so the same call goes on to close
    // the dialog.
    if (update_.isRunning()) {
        update_.cancel(messenger_.confirmLoss(Message(texts::kEndUpdaterQuestion)));
        endBusy();
    }
    // If busy_ is set and no updater runs, the device check is still under way and the close is
    // ignored.
    if (!busy_)
        QDialog::reject();
}

}  // namespace tessellor::ui
