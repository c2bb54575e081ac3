#pragma once

#include <QObject>
#include <QThread>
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
    // What the last check found, once it has finished.
    const Result<bool>& result() const { return result_; }

  Q_SIGNALS:
    void finished();

  private:
    std::shared_ptr<VersionSource> source_;
    std::unique_ptr<QThread> worker_;
    // Written by the worker; read only after its thread has finished.
    Result<bool> result_ = false;
    bool running_ = false;
};

}  // namespace tessellor
