/*
 * Builds and runs the general parameters dialog as a view over a GeneralParameterEditor model. The
 * constructor only sets the size and title; the panels, controls and buttons are made on first
 * need through makeControlsOnce, from FormShow or control. Each value's control is stored in
 * controls_ at its par_gen::Element index, and its caption and hint ids are kept in lists, so
 * retranslate, the enabling rules and the copying to and from the model all work by that index.
 * FormShow loads the model and fills the controls. OK copies the controls back and saves through
 * the model, and closing asks first when a value changed.
 */
#include "ui/general_parameters_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "editors/editor_texts.h"
#include "project/general_parameter_texts.h"
#include "text/messenger.h"
#include "text/text_table.h"
#include "ui/address_bytes.h"
#include "ui/category_panel.h"
#include "ui/storable_text_guard.h"
#include "ui/title_panel.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

using namespace par_gen;

// The width is fixed and the height is only a starting size; the scroll area takes whatever height
// is left.
constexpr int kParGenWidth = 460;
constexpr int kParGenHeight = 700;
constexpr int kLabelX = 8;
// Fields stand in one column per panel, right of their captions.
constexpr int kFieldX = 240;
// The CANopen panel puts its fields further right, at x = 300, so its captions get 288 pixels
// instead of 228.
constexpr int kCanOpenFieldX = 300;
// A full-width row runs from x = 8 to x = 424; text fields sized as kLineWidth + kLabelX - kFieldX
// end on the same right edge.
constexpr int kLineWidth = 416;
constexpr int kRowHeight = 22;
constexpr int kNumberWidth = 110;
constexpr int kAddressByteWidth = 38;
constexpr int kDotWidth = 12;

// The panel titles, numbered in their order.
constexpr int kPanelTitles[] = {texts::kConnectionPanel, texts::kEtherCatPanel,
                                texts::kCanOpenPanel, texts::kEthernetPanel};
// Index for index, these names match kPanelTitles and the fill methods in Order_TAB_Panels.
constexpr const char* kPanelNames[] = {"CP_Ethernet_Connection", "CP_EtherCAT_Slave", "CP_CANopen",
                                       "CP_Ethernet"};

// The place of a caption on the row at `y` whose field begins at `fieldX`.
QRect captionBefore(int fieldX, int y) {
    // Leaves a 4-pixel gap before the field: for fieldX 240 the caption is 228 wide and ends at x
    // = 236.
    return QRect(kLabelX, y, fieldX - kLabelX - 4, kRowHeight);
}

bool isDigit(QChar c) {
    // Only ASCII 0–9 count, unlike QChar::isDigit, which also accepts digits of other scripts.
    return c >= u'0' && c <= u'9';
}

}  // namespace

TFParGen::TFParGen(Messenger& messenger, QWidget* parent)
    : LazyDialog(parent), messenger_(messenger) {
    FormCreate();
}

void TFParGen::FormCreate() {
    setObjectName(QStringLiteral("TFParGen"));
    closeBoxOnly(*this);
    // Only the height can change.
    setFixedWidth(kParGenWidth);
    resize(kParGenWidth, kParGenHeight);
    setMinimumHeight(TitlePanel::kHeight + 160);
    // Controls are not made yet, so only the window title is set here; makeControls translates the
    // rest itself.
    Set_Lang();
}

// The order matters: createButtons puts title_ and panels_ into the layout, so both must exist
// first. Move_GroupBoxs needs every control in controls_, and retranslate needs every list filled.
void TFParGen::makeControls() {
    title_ = new TitlePanel(this);
    title_->setFixedHeight(TitlePanel::kHeight);
    panels_ = new QScrollArea(this);
    panels_->setObjectName(QStringLiteral("CPG_Panels"));
    // The panel stack follows the viewport's width, so only vertical scrolling is ever needed.
    panels_->setWidgetResizable(true);
    panels_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always shown, the room for the panels stays the same whether or not their
    // height outgrows the view.
    panels_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab passes over the scroll area itself and goes straight to the fields inside.
    panels_->setFocusPolicy(Qt::NoFocus);
    Order_TAB_Panels();
    createButtons();
    Move_GroupBoxs();
    retranslate();
}

QWidget* TFParGen::control(par_gen::Element element) {
    // Callers may ask for a control before the dialog was first shown; this makes sure a real
    // widget comes back.
    makeControlsOnce();
    return controls_[element];
}

// The four panels one below the other. Each panel's title and then its controls are created
// from top to bottom, which is the tab order.
void TFParGen::Order_TAB_Panels() {
    using Fill = void (TFParGen::*)(QWidget*);
    // Member-function pointers in panel order, so one loop can create, fill and size each panel.
    static constexpr std::array<Fill, 4> kFill = {
        &TFParGen::createConnectionPanel, &TFParGen::createEtherCatPanel,
        &TFParGen::createCanOpenPanel, &TFParGen::createEthernetPanel};
    auto* group = new QWidget(panels_);
    auto* stack = new QVBoxLayout(group);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    for (int index = 0; index < 4; ++index) {
        categories_[index] = new CategoryPanel(kPanelNames[index], group);
        stack->addWidget(categories_[index]);
        (this->*kFill[index])(categories_[index]->body());
        categories_[index]->fitToContent();
    }
    // The stretch keeps the panels at the top when they are shorter than the view, for example
    // while collapsed.
    stack->addStretch(1);
    panels_->setWidget(group);
}

void TFParGen::createConnectionPanel(QWidget* body) {
    addLabel(body, "L_EthConn_Device_Name", captionBefore(kFieldX, 8), texts::kDeviceNameCaption);
    // Width 416 + 8 − 240 = 184, so the field ends at x = 424 like the full-width check rows.
    addEdit(body, kDeviceName, "E_EthConn_Device_Name",
            QRect(kFieldX, 8, kLineWidth + kLabelX - kFieldX, kRowHeight), texts::kDeviceNameHint);
    const auto line = [](int y) { return QRect(kLabelX, y, kLineWidth, kRowHeight); };
    // Consecutive check rows stand 24 pixels apart; rows with a text field stand 30 apart.
    addCheck(body, kDhcpCable, "CB_EthConn_En_DHCP_Cable", line(38), texts::kDhcpCableCaption,
             texts::kDhcpCableHint);
    addCheck(body, kDhcpWiFi, "CB_EthConn_En_DHCP_WiFi", line(62), texts::kDhcpWiFiCaption,
             texts::kDhcpWiFiHint);
    addCheck(body, kEnableDns, "CB_EthConn_Enable_DNS", line(86), texts::kEnableDnsCaption,
             texts::kEnableDnsHint);
    addLabel(body, "L_EthConn_Primary_DNS", captionBefore(kFieldX, 116), texts::kPrimaryDnsCaption);
    AddressBytes* primaryDns =
        addAddress(body, kPrimaryDns1, "E_EthConn_Pri_DNS_IP", 116, texts::kPrimaryDnsHints);
    addLabel(body, "L_EthConn_Secondary_DNS", captionBefore(kFieldX, 146),
             texts::kSecondaryDnsCaption);
    // "." goes on from the primary DNS address into the secondary one.
    primaryDns->continueInto(
        addAddress(body, kSecondaryDns1, "E_EthConn_Sec_DNS_IP", 146, texts::kSecondaryDnsHints));
    // Toggling the cable DHCP switch re-applies the enabling rules at once, not only when the
    // dialog is shown.
    connect(qobject_cast<QCheckBox*>(control(kDhcpCable)), &QCheckBox::toggled, this,
            &TFParGen::Move_GroupBoxs);
}

void TFParGen::createEtherCatPanel(QWidget* body) {
    const auto field = [](int y, int width) { return QRect(kFieldX, y, width, kRowHeight); };
    // 416 + 8 − 240 = 184 pixels, reaching the common right edge at x = 424.
    const int nameWidth = kLineWidth + kLabelX - kFieldX;
    addLabel(body, "L_EtherCAT_Slave_Revision_Number", captionBefore(kFieldX, 8),
             texts::kRevisionNumberCaption);
    addEdit(body, kRevisionNumber, "E_EtherCAT_Slave_Revision_Number", field(8, kNumberWidth),
            texts::kRevisionNumberHint);
    addLabel(body, "L_EtherCAT_Slave_Name", captionBefore(kFieldX, 38), texts::kSlaveNameCaption);
    addEdit(body, kSlaveName, "E_EtherCAT_Slave_Name", field(38, nameWidth), texts::kSlaveNameHint);
    addLabel(body, "L_EtherCAT_Slave_Node_Address", captionBefore(kFieldX, 68),
             texts::kNodeAddressCaption);
    addEdit(body, kNodeAddress, "E_EtherCAT_Slave_Node_Address", field(68, kNumberWidth),
            texts::kNodeAddressHint);
    addCheck(body, kClearData, "CB_EtherCAT_Slave_Clear_Data",
             QRect(kLabelX, 98, kLineWidth, kRowHeight), texts::kClearDataCaption,
             texts::kClearDataHint);
}

void TFParGen::createCanOpenPanel(QWidget* body) {
    const auto field = [](int y) { return QRect(kCanOpenFieldX, y, kNumberWidth, kRowHeight); };
    const auto caption = [](int y) { return captionBefore(kCanOpenFieldX, y); };
    addLabel(body, "L_CANopen_IDDevice", caption(8), texts::kNodeIdCaption);
    addEdit(body, kNodeId, "E_CANopen_IDDevice", field(8), texts::kNodeIdHint);
    addLabel(body, "L_CANopen_Baudrate", caption(38), texts::kBitRateCaption);
    // The bit-rate list is not made through addEdit or addCheck, so its control slot, hint and
    // event filter are set up by hand below. The filter is there for the wheel handling in
    // eventFilter.
    CB_CANopen_Baudrate = place<QComboBox>(body, "CB_CANopen_Baudrate", field(38));
    for (const char* entry : kBitRateEntries)
        CB_CANopen_Baudrate->addItem(QString::fromLatin1(entry));
    CB_CANopen_Baudrate->installEventFilter(this);
    controls_[kBitRate] = CB_CANopen_Baudrate;
    hints_.emplace_back(CB_CANopen_Baudrate, texts::kBitRateHint);
    addCheck(body, kSetOperational, "CB_CANopen_SetOpe", QRect(kLabelX, 68, kLineWidth, kRowHeight),
             texts::kSetOperationalCaption, texts::kSetOperationalHint);
    // This check box stands in the caption's place and serves as the caption for the start delay
    // field on the same row, which has no label of its own; the sync check at y = 158 does the
    // same.
    addCheck(body, kNetworkStart, "CB_CANopen_NetOpe", caption(98), texts::kNetworkStartCaption,
             texts::kNetworkStartHint);
    addEdit(body, kStartDelay, "E_CANopen_NetOpe_Delay", field(98), texts::kStartDelayHint);
    addLabel(body, "L_CANopen_SDO_Timeout", caption(128), texts::kSdoTimeOutCaption);
    addEdit(body, kSdoTimeOut, "E_CANopen_SDO_Timeout", field(128), texts::kSdoTimeOutHint);
    addCheck(body, kSyncEnable, "CB_CANopen_Enable_Sync", caption(158), texts::kSyncEnableCaption,
             texts::kSyncEnableHint);
    addEdit(body, kSyncTime, "E_CANopen_Sync_Time", field(158), texts::kSyncTimeHint);
}

void TFParGen::createEthernetPanel(QWidget* body) {
    addLabel(body, "L_Ethernet_IP", captionBefore(kFieldX, 8), texts::kIpAddressCaption);
    AddressBytes* ip = addAddress(body, kIp1, "E_Ethernet_IP", 8, texts::kIpHints);
    addLabel(body, "L_Ethernet_SM", captionBefore(kFieldX, 38), texts::kSubnetMaskCaption);
    AddressBytes* mask =
        addAddress(body, kSubnetMask1, "E_Ethernet_SM", 38, texts::kSubnetMaskHints);
    // The gateway switch takes the caption's place of the gateway address row that is added at the
    // same y.
    addCheck(body, kEnableGateway, "CB_Ethernet_En_GAT", captionBefore(kFieldX, 68),
             texts::kEnableGatewayCaption, texts::kEnableGatewayHint);
    // "." goes on from the IP address into the subnet mask and from there into the gateway.
    ip->continueInto(mask);
    mask->continueInto(addAddress(body, kGateway1, "E_Ethernet_GAT", 68, texts::kGatewayHints));
}

void TFParGen::createButtons() {
    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // Enter anywhere in the dialog presses OK.
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    // The pointer names a virtual function, so the call still reaches TFParGen::reject and its
    // check for lost changes.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    // The title keeps its fixed height, the panels take every spare pixel (stretch 1) and the
    // buttons sit at the bottom right.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(title_);
    layout->addWidget(panels_, 1);
    layout->addLayout(buttons);
}

QLabel* TFParGen::addLabel(QWidget* body, const char* name, const QRect& geometry, int caption) {
    auto* label = place<QLabel>(body, name, geometry);
    // Keeping the caption id lets retranslate reset the text when the language changes.
    labelTexts_.emplace_back(label, caption);
    return label;
}

QLineEdit* TFParGen::addEdit(QWidget* body, Element element, const char* name,
                             const QRect& geometry, int hint) {
    auto* edit = place<QLineEdit>(body, name, geometry);
    // The dialog watches key presses so that boxes for plain numbers can refuse other characters.
    edit->installEventFilter(this);
    return takeEdit(edit, element, hint);
}

QLineEdit* TFParGen::takeEdit(QLineEdit* edit, Element element, int hint) {
    guardStorableText(edit);
    controls_[element] = edit;
    hints_.emplace_back(edit, hint);
    return edit;
}

QCheckBox* TFParGen::addCheck(QWidget* body, Element element, const char* name,
                              const QRect& geometry, int caption, int hint) {
    auto* check = place<QCheckBox>(body, name, geometry);
    controls_[element] = check;
    checkTexts_.emplace_back(check, caption);
    hints_.emplace_back(check, hint);
    return check;
}

// The address whose bytes are `first` and the three elements after it, its boxes named
// prefix + 1 to 4. "." unfolds and scrolls to the byte it goes on to, as a failed check does.
AddressBytes* TFParGen::addAddress(QWidget* body, Element first, const char* namePrefix, int y,
                                   TextRun hints) {
    // Each byte box is 38 wide, with 12-pixel dots between them and the row's height.
    auto* address = new AddressBytes(
        body, namePrefix,
        {.byteWidth = kAddressByteWidth, .dotWidth = kDotWidth, .height = kRowHeight});
    address->move(kFieldX, y);
    // Enter in a byte box goes through focusField, which unfolds and scrolls to it like any other
    // field.
    address->setEnter([this](QLineEdit* box) { focusField(box); });
    for (int index = 0; index < 4; ++index)
        takeEdit(address->byte(index), addressByte(first, index), hints[index]);
    return address;
}

void TFParGen::Set_Lang() {
    setWindowTitle(uiTexts()[texts::kParGenTitle]);
    // Before the controls exist there is nothing to retranslate, and makeControls calls
    // retranslate once they do.
    if (controlsMade())
        retranslate();
}

void TFParGen::retranslate() {
    const TextTable& texts = uiTexts();
    title_->setDescription(texts[texts::kParGenDescription]);
    Btn_OK->setText(texts[texts::kParGenOk]);
    Btn_Cancel->setText(texts[texts::kParGenCancel]);
    Btn_OK->setToolTip(texts[texts::kParGenOkHint]);
    Btn_Cancel->setToolTip(texts[texts::kParGenCancelHint]);
    for (const auto& [label, caption] : labelTexts_)
        label->setText(texts[caption]);
    for (const auto& [check, caption] : checkTexts_)
        check->setText(texts[caption]);
    for (const auto& [widget, hint] : hints_)
        widget->setToolTip(texts[hint]);
    for (int index = 0; index < 4; ++index) {
        // Numbers the titles from 1: the panel at index 0 shows as "1. " followed by its
        // translated title.
        categories_[index]->setTitle(
            QStringLiteral("%1. %2").arg(index + 1).arg(texts[kPanelTitles[index]]));
    }
}

void TFParGen::FormShow(const ProjectFiles& files) {
    makeControlsOnce();
    // The model loads the project's values (reporting through the messenger) before they are
    // copied into the controls.
    model_.show(files, messenger_);
    copyToControls();
    // setChecked emits toggled only on a change, so the enabling rules are applied here as well,
    // in case the DHCP switch kept its state.
    Move_GroupBoxs();
    // Each showing starts at the top of the panels.
    panels_->verticalScrollBar()->setValue(0);
}

void TFParGen::Move_GroupBoxs() {
    const bool dhcpCable = qobject_cast<QCheckBox*>(control(kDhcpCable))->isChecked();
    for (int element = 0; element < kElementCount; ++element)
        controls_[element]->setEnabled(isEditable(static_cast<Element>(element), dhcpCable));
}

void TFParGen::copyToControls() {
    const par_gen::GeneralParameters& values = model_.values();
    for (int index = 0; index < kElementCount; ++index) {
        const auto element = static_cast<Element>(index);
        if (auto* edit = qobject_cast<QLineEdit*>(controls_[index]))
            edit->setText(values.text(element));
        else if (auto* check = qobject_cast<QCheckBox*>(controls_[index]))
            check->setChecked(values.flag(element));
    }
    // The bit-rate list is neither an edit nor a check box, so the loop above skips it and its
    // index is set apart.
    CB_CANopen_Baudrate->setCurrentIndex(values.bitRate());
    // A stored text longer than the box admits is kept whole; only typing is limited.
    for (int index = 0; index < kElementCount; ++index) {
        const int limit = typing(static_cast<Element>(index)).maxLength;
        // QLineEdit::setMaxLength cuts off any longer text it already holds, so the limit is
        // raised to the text's length. With a limit of 15 and a stored 20-character text, the
        // limit becomes 20. A limit of 0 leaves the box's own limit alone.
        if (auto* edit = qobject_cast<QLineEdit*>(controls_[index]); edit && limit > 0)
            edit->setMaxLength(std::max<int>(limit, static_cast<int>(edit->text().size())));
    }
}

void TFParGen::copyFromControls() {
    par_gen::GeneralParameters& values = model_.values();
    for (int index = 0; index < kElementCount; ++index) {
        const auto element = static_cast<Element>(index);
        if (const auto* edit = qobject_cast<QLineEdit*>(controls_[index]))
            values.setText(element, edit->text());
        else if (const auto* check = qobject_cast<QCheckBox*>(controls_[index]))
            values.setFlag(element, check->isChecked());
    }
    values.setBitRate(CB_CANopen_Baudrate->currentIndex());
}

void TFParGen::Btn_OKClick() {
    copyFromControls();
    // When the values are not saved, the dialog stays open with what was typed. If the model names
    // a field to correct, that field gets the focus.
    const GeneralParameterEditor::Outcome outcome = model_.accept(messenger_);
    if (outcome.saved)
        accept();
    else if (outcome.fieldToCorrect)
        focusField(control(*outcome.fieldToCorrect));
}

void TFParGen::reject() {
    // Before the controls are made nothing can have been typed, and controls_ still holds null
    // pointers.
    if (controlsMade()) {
        copyFromControls();
        // Declining the confirmation keeps the dialog open; this also covers Escape, which QDialog
        // sends through reject.
        if (model_.isChanged() && !messenger_.confirmLoss(Message(texts::kDiscardValues)))
            return;
    }
    QDialog::reject();
}

void TFParGen::focusField(QWidget* field) {
    for (CategoryPanel* category : categories_) {
        // Any panel holding the field is unfolded first, since a field inside a collapsed panel
        // could neither show nor scroll into view.
        if (category->isAncestorOf(field))
            category->setExpanded(true);
    }
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    panels_->ensureWidgetVisible(field);
}

Element TFParGen::elementOf(const QLineEdit* edit) const {
    // The position of the box in controls_ is its element; a box not found gives end − begin,
    // which is kElementCount.
    return static_cast<Element>(std::find(controls_.begin(), controls_.end(), edit) -
                                controls_.begin());
}

// Boxes for plain numbers refuse typed characters other than digits.
bool TFParGen::refusedKey(QLineEdit* sender, const QKeyEvent& key) const {
    // Keys without printable text, such as arrows, Backspace or Delete, have no printable
    // character and are never refused. In a digits-only box "7" passes and "a" is swallowed;
    // pasted text is not seen here.
    const QString typed = key.text();
    return typing(elementOf(sender)).digitsOnly &&
           std::any_of(typed.begin(), typed.end(),
                       [](QChar c) { return c.isPrint() && !isDigit(c); });
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event) {
    // The wheel scrolls the panels, also over the bit-rate list, which would otherwise change
    // the choice under the pointer.
    if (watched == CB_CANopen_Baudrate && event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(panels_->verticalScrollBar(), event);
        // Returning true keeps the event from the list, so its choice does not change.
        return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::KeyPress)
        return refusedKey(edit, static_cast<const QKeyEvent&>(*event));
    return QDialog::eventFilter(watched, event);
}

}  // namespace tessellor::ui
