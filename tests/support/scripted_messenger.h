#pragma once

#include <QStringList>
#include <deque>
#include <vector>

#include "text/messenger.h"

namespace tessellor::testing {

// A Messenger for tests: records every message and answers questions and save dialogs from
// scripted queues, so no test ever blocks on a modal box. An unscripted question answers No
// and an unscripted save dialog is cancelled.
class ScriptedMessenger : public Messenger {
  public:
    enum class Kind { Error, Warning, Information, Question };
    struct Shown {
        Kind kind;
        Message message;
        bool defaultsToNo = false;  // a question whose Yes loses work
    };

    std::vector<Shown> shown;
    std::deque<bool> answers;
    std::deque<QString> savePaths;
    std::vector<SaveRequest> saveRequests;
    std::deque<QString> openPaths;  // answers of the open-file dialog; none: cancelled

    void error(const Message& message) override { shown.push_back({Kind::Error, message}); }
    void warning(const Message& message) override { shown.push_back({Kind::Warning, message}); }
    void information(const Message& message) override {
        shown.push_back({Kind::Information, message});
    }
    bool question(const Message& message) override { return answer({Kind::Question, message}); }
    bool confirmLoss(const Message& message) override {
        return answer({Kind::Question, message, true});
    }
    QString saveFileName(const SaveRequest& request) override {
        saveRequests.push_back(request);
        if (savePaths.empty())
            return {};
        QString path = savePaths.front();
        savePaths.pop_front();
        return path;
    }

    QString openFileName(const OpenRequest&) override {
        if (openPaths.empty())
            return {};
        QString path = openPaths.front();
        openPaths.pop_front();
        return path;
    }

    // The first text index of every message shown, in order.
    std::vector<int> textIndices() const {
        std::vector<int> indices;
        for (const Shown& entry : shown)
            indices.push_back(entry.message.firstText());
        return indices;
    }

  private:
    bool answer(Shown asked) {
        shown.push_back(std::move(asked));
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};

}  // namespace tessellor::testing
