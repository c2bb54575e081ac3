/*
 * An options dialog with three tabs: paged language choice, internet and update checks, and editor
 * behaviour. Its controls are made in makeControls; Set_Lang sets only the title before that. Each
 * showing loads a SoftwareOptions from the program settings and fills the controls from it. Box
 * toggles write back into options_.checks, and OK commits them to the settings. Choosing a
 * language shows it at once, and closing without OK brings back the stored one. A background
 * version check reports through its finished signal, which stores the result and refreshes the
 * label and the check button.
 */
#include "ui/software_options_dialog.h"

#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "program/background_version_check.h"
#include "program/program_start.h"
#include "program/version_check.h"
#include "text/messenger.h"
#include "text/text_table.h"
#include "ui/click_label.h"
#include "ui/title_panel.h"
#include "ui/ui_texts.h"
#include "ui/web_links.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

// The language slots stand in two columns at x 20 and 220, three rows each, from y 40 and 44
// apart. Slot 4 lands in column 1, row 1, at (220, 84).
constexpr int kWidth = 440;
constexpr int kHeight = 340;
constexpr QSize kFlagSize(36, 24);
constexpr int kSlotColumnX[] = {20, 220};
constexpr int kFirstSlotY = 40;
constexpr int kSlotPitch = 44;

}  // namespace

TFSoftOptions::TFSoftOptions(ProgramStart& program, const TranslatableWindows& windows,
                             Messenger& messenger, std::shared_ptr<VersionSource> versions,
                             QWidget* parent)
    : LazyDialog(parent),
      program_(program),
      windows_(windows),
      messenger_(messenger),
      versionCheck_(std::make_unique<BackgroundVersionCheck>(std::move(versions))) {
    setObjectName(QStringLiteral("TFSoftOptions"));
    fixWindowSize(*this, kWidth, kHeight);
    // The check starts from the dialog's own button, so its answer finds the controls made.
    connect(versionCheck_.get(), &BackgroundVersionCheck::finished, this, [this] {
        // The result is kept, so showCheckResult can show it again, as Set_Lang does after a
        // change of language. Update_CheckBox then sets the check button's enabled state again.
        checkResult_ = versionCheck_->result();
        showCheckResult();
        Update_CheckBox();
    });
    // Controls are not made yet, so only the window title is set here.
    Set_Lang();
}

void TFSoftOptions::makeControls() {
    title_ = new TitlePanel(this);

    // The pages are added in this order, which gives the tab indexes 0 to 2 that Set_Lang uses.
    PC_Options = place<QTabWidget>(this, "PC_Options", QRect(8, 56, kWidth - 16, 232));
    const auto addPage = [this](const char* name) {
        auto* page = new QWidget(PC_Options);
        page->setObjectName(QString::fromLatin1(name));
        PC_Options->addTab(page, QString());
        return page;
    };
    layOutLanguageTab(addPage("TS_Language"));
    layOutConnectionTab(addPage("TS_Connection"));
    layOutSoftwareTab(addPage("TS_Software"));

    Btn_OK = place<QPushButton>(this, "Btn_OK", QRect(kWidth - 186, 300, 84, 28));
    Btn_Cancel = place<QPushButton>(this, "Btn_Cancel", QRect(kWidth - 94, 300, 84, 28));
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFSoftOptions::reject);
    // Set_Lang runs again so the new controls get their texts right away.
    Set_Lang();
}

TFSoftOptions::~TFSoftOptions() = default;

void TFSoftOptions::layOutLanguageTab(QWidget* page) {
    L_Selected_Language = place<QLabel>(page, "L_Selected_Language", QRect(12, 10, 400, 18));
    L_Selected_Language->setFont(boldFont(font()));
    for (int slot = 0; slot < SoftwareOptions::kSlotsPerPage; ++slot) {
        // slot / 3 picks the column and slot % 3 the row; the object names count from 1, so
        // "Img_Lang1" belongs to slot 0.
        const int x = kSlotColumnX[slot / 3];
        const int y = kFirstSlotY + kSlotPitch * (slot % 3);
        const QByteArray number = QByteArray::number(slot + 1);
        const QByteArray pictureName = "Img_Lang" + number;
        const QByteArray labelName = "L_Lang" + number;
        LanguageSlot& entry = slots_[static_cast<size_t>(slot)];
        entry.picture =
            place<ClickLabel>(page, pictureName.constData(), QRect(QPoint(x, y), kFlagSize));
        entry.picture->setScaledContents(true);
        // The name starts 46 pixels right of the flag: the flag's 36 pixels plus a 10-pixel gap.
        entry.name = place<ClickLabel>(page, labelName.constData(), QRect(x + 46, y + 2, 150, 20));
        // The name takes the focus for its flag too: Tab reaches each language once.
        entry.name->setFocusPolicy(Qt::StrongFocus);
        entry.picture->setFocusProxy(entry.name);
        // The arrow-like steps a name asks for move focus to the next visible name, as
        // stepLanguage finds it.
        connect(entry.name, &ClickLabel::stepRequested, this,
                [this, slot](bool forward) { stepLanguage(slot, forward); });
        for (ClickLabel* label : {entry.picture, entry.name}) {
            label->setCursor(Qt::PointingHandCursor);
            // A click on either the flag or the name chooses the slot's language.
            connect(label, &ClickLabel::clicked, this, [this, slot] { chooseLanguage(slot); });
        }
    }
    L_Page = place<QLabel>(page, "L_Page", QRect(12, 176, 180, 22));
    Btn_Previous = place<QPushButton>(page, "Btn_Previous", QRect(226, 172, 90, 28));
    Btn_Next = place<QPushButton>(page, "Btn_Next", QRect(322, 172, 90, 28));
    connect(Btn_Previous, &QPushButton::clicked, this, [this] {
        // The page changes in options_ first; Update_Lang_Page then shows that page's slots and
        // buttons.
        options_.Previous();
        Update_Lang_Page();
    });
    connect(Btn_Next, &QPushButton::clicked, this, [this] {
        options_.Next();
        Update_Lang_Page();
    });
}

void TFSoftOptions::layOutConnectionTab(QWidget* page) {
    CB_En_Con = place<QCheckBox>(page, "CB_En_Con", QRect(16, 16, 390, 22));
    CB_Update = place<QCheckBox>(page, "CB_Update", QRect(40, 44, 366, 22));
    Btn_Check_Update = place<QPushButton>(page, "Btn_Check_Update", QRect(16, 84, 210, 28));
    LL_Check_Update = place<QLabel>(page, "LL_Check_Update", QRect(16, 122, 390, 64));
    LL_Check_Update->setTextFormat(Qt::RichText);
    LL_Check_Update->setWordWrap(true);
    LL_Check_Update->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                             Qt::LinksAccessibleByKeyboard);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [this](const QString& target) { openInBrowser(QUrl(target), messenger_, this); });
    // toggled, not clicked: a box toggled by an accessibility tool follows the same rules.
    for (QCheckBox* box : {CB_En_Con, CB_Update})
        connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
}

void TFSoftOptions::layOutSoftwareTab(QWidget* page) {
    CB_Soft_Set_Jump_Table =
        place<QCheckBox>(page, "CB_Soft_Set_Jump_Table", QRect(16, 16, 400, 22));
    CB_DoubleClick_Auto_Size =
        place<QCheckBox>(page, "CB_DoubleClick_Auto_Size", QRect(16, 44, 400, 22));
    for (QCheckBox* box : {CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
}

void TFSoftOptions::Set_Lang() {
    const TextTable& texts = uiTexts();
    setWindowTitle(texts[texts::kOptionsTitle]);
    if (!controlsMade())
        return;
    title_->setDescription(texts[texts::kOptionsDescription]);
    PC_Options->setTabText(0, texts[texts::kOptionsLanguageTab]);
    PC_Options->setTabText(1, texts[texts::kOptionsConnectionTab]);
    PC_Options->setTabText(2, texts[texts::kOptionsSoftwareTab]);
    Btn_Previous->setText(texts[texts::kPreviousPage]);
    Btn_Next->setText(texts[texts::kNextPage]);
    CB_En_Con->setText(texts[texts::kEnableInternet]);
    CB_Update->setText(texts[texts::kCheckUpdateAtStart]);
    Btn_Check_Update->setText(texts[texts::kCheckUpdateNow]);
    Btn_OK->setText(texts[texts::kOptionsOk]);
    Btn_Cancel->setText(texts[texts::kOptionsCancel]);
    CB_Soft_Set_Jump_Table->setText(texts[texts::kEnterJumpsToNextField]);
    CB_DoubleClick_Auto_Size->setText(texts[texts::kDoubleClickFitsColumn]);
    Update_Lang_Page();
    showCheckResult();
}

void TFSoftOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFSoftOptions::FormShow() {
    // Options are reloaded at every showing, so changes left by an earlier closing without OK are
    // dropped.
    options_.load(program_.settings(), program_.languageFolders());
    languageShown_ = false;
    Update_Lang_Page();
    // Each box read back as it is set: the stored values are taken first.
    const auto checks = options_.checks;
    CB_En_Con->setChecked(checks.internet);
    CB_Update->setChecked(checks.update);
    CB_Soft_Set_Jump_Table->setChecked(checks.jumpFieldTables);
    CB_DoubleClick_Auto_Size->setChecked(checks.autoSize);
    Update_CheckBox();
    // A result from an earlier opening is cleared, so the label starts hidden.
    checkResult_.reset();
    showCheckResult();
    // The dialog always opens on the language tab.
    PC_Options->setCurrentIndex(0);
}

void TFSoftOptions::Update_Lang_Page() {
    const TextTable& texts = uiTexts();
    L_Selected_Language->setText(
        texts[texts::kSelectedLanguage] +
        languageOwnName(program_.languageFolders(), options_.languageInUse()));
    L_Page->setText(texts[texts::kLanguagePage] + QString::number(options_.page()) +
                    texts[texts::kLanguagePageOf] + QString::number(options_.pageCount()));
    Btn_Previous->setVisible(options_.previousVisible());
    Btn_Next->setVisible(options_.nextVisible());
    for (int slot = 0; slot < SoftwareOptions::kSlotsPerPage; ++slot) {
        const LanguageSlot& entry = slots_[static_cast<size_t>(slot)];
        const QString language = options_.slotLanguage(slot);
        // An empty slot hides both its flag and its name. A language without a flag picture shows
        // its name alone.
        const QString flag =
            language.isEmpty() ? QString() : flagPicture(program_.languageFolders(), language);
        entry.name->setText(
            language.isEmpty() ? QString() : languageOwnName(program_.languageFolders(), language));
        entry.name->setVisible(!language.isEmpty());
        entry.picture->setPixmap(flag.isEmpty() ? QPixmap() : QPixmap(flag));
        entry.picture->setVisible(!flag.isEmpty());
    }
}

void TFSoftOptions::readChecks() {
    // The order of the boxes must match the order of the fields in the checks.
    options_.checks = {CB_En_Con->isChecked(), CB_Update->isChecked(),
                       CB_Soft_Set_Jump_Table->isChecked(), CB_DoubleClick_Auto_Size->isChecked()};
}

void TFSoftOptions::Update_CheckBox() {
    readChecks();
    // Which controls are enabled comes from the free function Update_CheckBox. The check button
    // also stays disabled while a check runs.
    const OptionEnabling enabling = tessellor::Update_CheckBox(options_.checks);
    CB_Update->setEnabled(enabling.updateBox);
    Btn_Check_Update->setEnabled(enabling.checkButton && !versionCheck_->isRunning());
}

void TFSoftOptions::stepLanguage(int slot, bool forward) {
    const int count = SoftwareOptions::kSlotsPerPage;
    for (int step = 1; step < count; ++step) {
        // The loop walks the other slots with wrap-around. Going back adds count − step to avoid a
        // negative remainder: with 6 slots, slot 0 stepping back gives (0 + 5) % 6 = 5. If no
        // other name is visible, focus stays where it is.
        const int next = (slot + (forward ? step : count - step)) % count;
        ClickLabel* name = slots_[static_cast<size_t>(next)].name;
        if (name->isVisibleTo(this)) {
            name->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TFSoftOptions::chooseLanguage(int slot) {
    const QString language = options_.slotLanguage(slot);
    // An empty slot or the language already in use does nothing.
    if (language.isEmpty() || language == options_.languageInUse())
        return;
    const QStringList& folders = program_.languageFolders();
    const Message question = Message(texts::kChangeLanguage)
                                 .value(languageOwnName(folders, options_.languageInUse()))
                                 .text(texts::kChangeLanguageTo)
                                 .value(languageOwnName(folders, language))
                                 .text(texts::kChangeLanguageEnd);
    if (!messenger_.question(question))
        return;
    // After a yes, the language is shown in every window but not saved to the settings until OK.
    // languageShown_ lets reject bring back the stored one.
    options_.setLanguageInUse(language);
    program_.showLanguage(language);
    languageShown_ = true;
    windows_.Change_Language();
}

void TFSoftOptions::Btn_OKClick() {
    // The boxes are read once more, so the commit gets their final state.
    readChecks();
    options_.commit(program_.settings());
    // The flag is cleared so nothing reverts the language after OK.
    languageShown_ = false;
    accept();
}

// Closing without OK changes no setting; a language shown meanwhile gives way to the one in use.
void TFSoftOptions::reject() {
    if (languageShown_) {
        // The stored setting, which OK would have changed, decides the language shown again.
        program_.showLanguage(program_.settings().language);
        languageShown_ = false;
        windows_.Change_Language();
    }
    QDialog::reject();
}

// The result of an earlier check is hidden while this one runs.
void TFSoftOptions::Btn_Check_UpdateClick() {
    // The button is disabled at once, so clicks while the check runs start nothing more.
    Btn_Check_Update->setEnabled(false);
    checkResult_.reset();
    showCheckResult();
    versionCheck_->start();
}

void TFSoftOptions::showCheckResult() {
    if (!checkResult_) {
        LL_Check_Update->hide();
        return;
    }
    const TextTable& texts = uiTexts();
    const Result<bool>& newer = *checkResult_;
    // There are three outcomes: the error after a "cannot check" text, a link to the download page
    // for a newer version, or a "no update" text. Plain texts are HTML-escaped because the label
    // shows rich text.
    if (!newer) {
        const Message failure = Message(texts::kCannotCheckForUpdates).append(newer.error());
        LL_Check_Update->setText(failure.render().toHtmlEscaped());
    } else if (*newer) {
        LL_Check_Update->setText(linkText(texts[texts::kNewVersionAvailable], downloadPageUrl()));
    } else {
        LL_Check_Update->setText(texts[texts::kNoUpdateAvailable].toHtmlEscaped());
    }
    LL_Check_Update->show();
}

}  // namespace tessellor::ui
