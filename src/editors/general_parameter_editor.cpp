/*
 * Keeps an editable copy of the general parameters beside the values as last loaded, so isChanged
 * can compare the two. On accept it runs the value checks, then two confirmations, then one write
 * of the whole file. The unreadable flag set by open gates the replace prompt until a write
 * succeeds.
 */
#include "editors/general_parameter_editor.h"

#include "app/safe_write.h"
#include "editors/editor_texts.h"

namespace tessellor {

Status GeneralParameterEditor::open(const ProjectFiles& files) {
    path_ = files.parGen;
    const Result<par_gen::GeneralParameters> loaded = par_gen::GeneralParameters::load(path_);
    unreadable_ = !loaded;
    // A failed load still gives default values to edit, so the dialog opens either way.
    values_ = loaded ? *loaded : par_gen::GeneralParameters();
    shown_ = values_;
    return unreadable_ ? Status(loaded.error()) : Status();
}

void GeneralParameterEditor::show(const ProjectFiles& files, Messenger& messenger) {
    if (const Status opened = open(files); !opened)
        messenger.error(opened.error());
}

GeneralParameterEditor::Outcome GeneralParameterEditor::accept(Messenger& messenger) {
    if (const auto failure = values_.Controllo_Dati()) {
        messenger.error(failure->message);
        return {false, failure->element};
    }
    if (!par_gen::isBitRateChosen(values_.bitRate()) &&
        !messenger.confirmLoss(Message(texts::kSaveWithoutBitRate))) {
        return {false, par_gen::kBitRate};
    }
    // An empty Outcome means nothing was saved and there is no field to focus.
    if (unreadable_ && !messenger.confirmLoss(Message(texts::kReplaceUnreadableValues)))
        return {};
    if (const Status written = writeProjectFile(path_, values_.fileBytes()); !written) {
        messenger.error(written.error());
        return {};
    }
    unreadable_ = false;
    return {true, std::nullopt};
}

}  // namespace tessellor
