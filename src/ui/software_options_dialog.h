#pragma once

#include <array>
#include <memory>
#include <optional>

#include "program/software_options.h"
#include "text/result.h"
#include "text/translatable.h"
#include "ui/lazy_dialog.h"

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
class TFSoftOptions : public LazyDialog, public Translatable {
    Q_OBJECT
  public:
    TFSoftOptions(ProgramStart& program, const TranslatableWindows& windows, Messenger& messenger,
                  std::shared_ptr<VersionSource> versions, QWidget* parent);
    ~TFSoftOptions() override;

    void Set_Lang() override;

    // A click on the picture or the name of slot `slot` (0..5) of the page shown, or Enter or
    // Space on the name.
    void chooseLanguage(int slot);
    // An arrow key on the name of slot `slot`: the focus goes to the next or previous language
    // shown.
    void stepLanguage(int slot, bool forward);
    void Btn_OKClick();
    void Btn_Check_UpdateClick();
    void reject() override;

    const SoftwareOptions& options() const { return options_; }

  protected:
    void makeControls() override;
    void showEvent(QShowEvent* event) override;

  private:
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
    // What the last check found; nothing while none has ended since the dialog was shown.
    std::optional<Result<bool>> checkResult_;

    TitlePanel* title_ = nullptr;
    QTabWidget* PC_Options = nullptr;
    QLabel* L_Selected_Language = nullptr;
    std::array<LanguageSlot, SoftwareOptions::kSlotsPerPage> slots_{};
    QLabel* L_Page = nullptr;
    QPushButton* Btn_Previous = nullptr;
    QPushButton* Btn_Next = nullptr;
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

}  // namespace tessellor::ui
