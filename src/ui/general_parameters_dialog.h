#pragma once

#include <array>
#include <utility>
#include <vector>

#include "editors/general_parameter_editor.h"
#include "project/project_store.h"
#include "text/text_run.h"
#include "text/translatable.h"
#include "ui/lazy_dialog.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace tessellor {
class Messenger;
}

namespace tessellor::ui {

class AddressBytes;
class CategoryPanel;
class TitlePanel;

// The general parameters: four numbered panels (Ethernet connection, EtherCAT slave, CANopen,
// Ethernet address) in a vertically scrolling area, one control per value of ParGen.xml.
// A view: the model loads, checks and writes.
class TFParGen : public LazyDialog, public Translatable {
    Q_OBJECT
  public:
    explicit TFParGen(Messenger& messenger, QWidget* parent = nullptr);

    // Loads the project's values into the controls and applies the enabling rules.
    void FormShow(const ProjectFiles& files);
    void Set_Lang() override;

    GeneralParameterEditor& parameters() { return model_; }
    // The control that edits `element`.
    QWidget* control(par_gen::Element element);

    // Closes without saving; asks first when a value was changed.
    void reject() override;

  protected:
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void retranslate();
    void Order_TAB_Panels();
    void createConnectionPanel(QWidget* body);
    void createEtherCatPanel(QWidget* body);
    void createCanOpenPanel(QWidget* body);
    void createEthernetPanel(QWidget* body);
    void createButtons();

    QLabel* addLabel(QWidget* body, const char* name, const QRect& geometry, int caption);
    QLineEdit* addEdit(QWidget* body, par_gen::Element element, const char* name,
                       const QRect& geometry, int hint);
    // Makes `edit` the control of `element`, with the tool tip `hint`.
    QLineEdit* takeEdit(QLineEdit* edit, par_gen::Element element, int hint);
    QCheckBox* addCheck(QWidget* body, par_gen::Element element, const char* name,
                        const QRect& geometry, int caption, int hint);
    AddressBytes* addAddress(QWidget* body, par_gen::Element first, const char* namePrefix, int y,
                             TextRun hints);

    // Enables the controls by the rules of the DHCP switches. It moves nothing: the panels size
    // themselves.
    void Move_GroupBoxs();
    bool refusedKey(QLineEdit* sender, const QKeyEvent& key) const;
    // The element a box edits; kElementCount for none.
    par_gen::Element elementOf(const QLineEdit* edit) const;
    void Btn_OKClick();

    void copyToControls();
    void copyFromControls();
    // Puts the focus in `field`, unfolding and scrolling its panel into view.
    void focusField(QWidget* field);

    GeneralParameterEditor model_;
    Messenger& messenger_;
    TitlePanel* title_ = nullptr;
    QScrollArea* panels_ = nullptr;
    std::array<CategoryPanel*, 4> categories_{};
    std::array<QWidget*, par_gen::kElementCount> controls_{};
    std::vector<std::pair<QLabel*, int>> labelTexts_;
    std::vector<std::pair<QCheckBox*, int>> checkTexts_;
    std::vector<std::pair<QWidget*, int>> hints_;
    QComboBox* CB_CANopen_Baudrate = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

}  // namespace tessellor::ui
