#pragma once

#include <QString>
#include <optional>

#include "project/general_parameters.h"
#include "project/project_store.h"
#include "text/messenger.h"
#include "text/result.h"

namespace tessellor {

// The model behind the general parameters dialog: loads ParGen.xml on show; on OK checks the
// values, asks before a file that could not be read is replaced, and writes the whole file.
class GeneralParameterEditor {
  public:
    // The values of the project's file, or the defaults when it does not exist. A file that
    // cannot be read gives the defaults and why; it is replaced only when the user confirms on
    // OK.
    Status open(const ProjectFiles& files);
    // FormShow: open, and a file that cannot be read reported.
    void show(const ProjectFiles& files, Messenger& messenger);

    par_gen::GeneralParameters& values() { return values_; }
    const par_gen::GeneralParameters& values() const { return values_; }

    // True when some value differs from what the last show loaded.
    bool isChanged() const { return !values_.sameValues(shown_); }

    struct Outcome {
        bool saved = false;
        // The value the user is to correct when a check failed.
        std::optional<par_gen::Element> fieldToCorrect;
    };
    // Btn_OKClick: shows the first failed check, or asks before saving without a CANopen bit
    // rate (the device would run at 1000K) and before replacing an unreadable file, or writes
    // the file; a failed write is shown and nothing is saved.
    Outcome accept(Messenger& messenger);

  private:
    par_gen::GeneralParameters values_;
    par_gen::GeneralParameters shown_;  // the values as the last show loaded them
    QString path_;
    bool unreadable_ = false;
};

}  // namespace tessellor
