#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "text/software_options.h"
#include "text/translatable.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tessellor {
class BackgroundVersionCheck;
class Messenger;
class ProgramStart;
class VersionSource;
}  // namespace tessellor

namespace tessellor::ui {

class ClickLabel;
class TitlePanel;

// The software options: the interface language, the use of the Internet with the version
// check, and the two table-editing options. A language picked here is shown at once; it and
// the boxes become the settings only on OK. Cancel puts the language in use back on screen.
class TFSoftOptions : public QDialog, public Translatable {
    Q_OBJECT
  public:
    TFSoftOptions(ProgramStart& program, const TranslatableWindows& windows, Messenger& messenger,
                  std::shared_ptr<VersionSource> versions, QWidget* parent);
    ~TFSoftOptions() override;

    void Set_Lang() override;

    // A click on the picture or the name of slot `slot` (0..5) of the page shown.
    void chooseLanguage(int slot);
    void Btn_OKClick();
    void Btn_Check_UpdateClick();
    void reject() override;

    const SoftwareOptions& options() const { return options_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    enum class CheckResult { None, Newer, NoUpdate };

    struct LanguageSlot {
        ClickLabel* picture;
        ClickLabel* name;
    };

    void FormShow();
    void layOutLanguageTab(QWidget* page);
    void layOutConnectionTab(QWidget* page);
    void layOutSoftwareTab(QWidget* page);
    void Update_Lang_Page();
    void Update_CheckBox();
    void showCheckResult();
    void readChecks();

    ProgramStart& program_;
    const TranslatableWindows& windows_;
    Messenger& messenger_;
    std::unique_ptr<BackgroundVersionCheck> versionCheck_;
    SoftwareOptions options_;
    bool languageShown_ = false;  // a language other than the setting is on screen
    CheckResult checkResult_ = CheckResult::None;

    TitlePanel* title_;
    QTabWidget* PC_Options;
    QLabel* L_Selected_Language;
    std::array<LanguageSlot, SoftwareOptions::kSlotsPerPage> slots_;
    QLabel* L_Page;
    QPushButton* Btn_Previous;
    QPushButton* Btn_Next;
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QPushButton* Btn_Check_Update;
    QLabel* LL_Check_Update;
    QCheckBox* CB_Soft_Set_Jump_Table;
    QCheckBox* CB_DoubleClick_Auto_Size;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

}  // namespace tessellor::ui
