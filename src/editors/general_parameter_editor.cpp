#include "editors/general_parameter_editor.h"

#include <QDir>

#include "app/safe_write.h"
#include "editors/editor_texts.h"
#include "text/text_indices.h"

namespace tessellor {

void GeneralParameterEditor::show(const ProjectFiles& files, Messenger& messenger) {
    path_ = files.parGen;
    Message error;
    const std::optional<par_gen::GeneralParameters> loaded =
        par_gen::GeneralParameters::load(path_, error);
    unreadable_ = !loaded;
    if (unreadable_)
        messenger.error(error);
    values_ = loaded.value_or(par_gen::GeneralParameters());
    shown_ = values_;
}

GeneralParameterEditor::Outcome GeneralParameterEditor::accept(Messenger& messenger) {
    if (const auto failure = values_.Controllo_Dati()) {
        messenger.error(failure->message);
        return {false, failure->element};
    }
    if (unreadable_ && !messenger.confirmLoss(Message(texts::kReplaceUnreadableValues)))
        return {};
    if (const QString reason = writeFileAtomically(path_, values_.fileBytes()); !reason.isEmpty()) {
        messenger.error(Message(texts::kCannotWriteFile)
                            .value(QDir::toNativeSeparators(path_))
                            .text(texts::kReasonSeparator)
                            .value(reason));
        return {};
    }
    unreadable_ = false;
    return {true, std::nullopt};
}

}  // namespace tessellor
