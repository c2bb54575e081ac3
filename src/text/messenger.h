#pragma once

#include <QString>

#include "text/message.h"

namespace tessellor {

// What the program asks of the user: errors, warnings, yes/no questions and a save-file
// dialog. The user interface shows real boxes; tests script the answers.
class Messenger {
  public:
    virtual ~Messenger() = default;

    virtual void error(const Message& message) = 0;
    virtual void warning(const Message& message) = 0;
    virtual void information(const Message& message) = 0;
    // True for Yes.
    virtual bool question(const Message& message) = 0;
    // A question whose Yes loses work (edits, a row, a file): No is the default answer and
    // Escape answers No, so that a hasty Enter keeps everything. True for Yes.
    virtual bool confirmLoss(const Message& message) { return question(message); }

    struct SaveRequest {
        QString title;
        QString folder;         // starting folder
        QString fileName = {};  // proposed name, may be empty
        QString filter;         // e.g. "EDS File (*.eds)"
        QString defaultSuffix;  // appended when the user types none, without the dot
    };
    // The chosen path, or empty when the user cancelled.
    virtual QString saveFileName(const SaveRequest& request) = 0;
    struct OpenRequest {
        QString title;
        QString folder;  // starting folder
        QString filter;  // e.g. "EDS File (*.eds)"
    };
    // An existing file to read, or empty when the user cancelled. A messenger without a user to
    // ask cancels.
    virtual QString openFileName(const OpenRequest&) { return {}; }
};

}  // namespace tessellor
