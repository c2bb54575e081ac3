#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

#include "program/version_check.h"

namespace tessellor {

// Runs Check_Version off the user-interface thread and reports back on the thread that owns
// this object, so the window keeps painting while the service is asked.
class BackgroundVersionCheck : public QObject {
    Q_OBJECT
  public:
    explicit BackgroundVersionCheck(std::shared_ptr<VersionSource> source = makeHttpVersionSource(),
                                    QObject* parent = nullptr);
    // Waits for a check still running; the source's own time-outs bound the wait.
    ~BackgroundVersionCheck() override;

    // Starts a check unless one is running.
    void start();
    // From start() until `finished` is emitted.
    bool isRunning() const { return running_; }

  Q_SIGNALS:
    void finished(bool newer);

  private:
    std::shared_ptr<VersionSource> source_;
    std::unique_ptr<QThread> worker_;
    std::atomic<bool> newer_ = false;
    bool running_ = false;
};

}  // namespace tessellor
