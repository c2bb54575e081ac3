#include "cli/project_checks.h"

#include "editors/ethercat_group_editor.h"
#include "editors/ethercat_variable_editor.h"
#include "editors/general_parameter_editor.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"
#include "text/messenger.h"

namespace tessellor::cli {
namespace {

// Keeps the first error or warning shown; answers every question No and every save dialog
// with no file, so that nothing is written.
class FirstFailure : public Messenger {
  public:
    void error(const Message& message) override { keep(message); }
    void warning(const Message& message) override { keep(message); }
    void information(const Message&) override {}
    bool question(const Message&) override { return false; }
    QString saveFileName(const SaveRequest&) override { return {}; }

    const std::optional<Message>& failure() const { return failure_; }

  private:
    void keep(const Message& message) {
        if (!failure_)
            failure_ = message;
    }
    std::optional<Message> failure_;
};

// The checks of a table editor: loading its file, then Controllo_dati.
template <typename Editor>
std::optional<Message> editorCheck(const ProjectFiles& files) {
    FirstFailure messenger;
    Editor editor;
    editor.show(files, messenger);
    if (!messenger.failure())
        editor.Controllo_dati(messenger);
    return messenger.failure();
}

// The checks of the general parameters: loading ParGen.xml, then the checks of OK.
std::optional<Message> generalParameterCheck(const ProjectFiles& files) {
    FirstFailure messenger;
    GeneralParameterEditor editor;
    editor.show(files, messenger);
    if (messenger.failure())
        return messenger.failure();
    if (const auto failure = editor.values().Controllo_Dati())
        return failure->message;
    return std::nullopt;
}

}  // namespace

const std::vector<FileCheck>& fileChecks() {
    static const std::vector<FileCheck> checks = {
        {&ProjectFiles::parGen, generalParameterCheck},
        {&ProjectFiles::etherCatSlaveGroup, editorCheck<EtherCatGroupEditor>},
        {&ProjectFiles::etherCatSlave, editorCheck<EtherCatVariableEditor>},
        {&ProjectFiles::pdoCanOpen, editorCheck<PdoEditor>},
        {&ProjectFiles::sdoClientCanOpen, editorCheck<SdoClientEditor>},
        {&ProjectFiles::sdoServerCanOpen, editorCheck<SdoServerEditor>},
    };
    return checks;
}

}  // namespace tessellor::cli
