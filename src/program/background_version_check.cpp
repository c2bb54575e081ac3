/*
 * Runs one version check at a time on a worker QThread and emits finished on the owner's thread
 * once that thread ends. The worker is kept so that the next start() and the destructor can wait
 * for it.
 */
#include "program/background_version_check.h"

namespace tessellor {

BackgroundVersionCheck::BackgroundVersionCheck(std::shared_ptr<VersionSource> source,
                                               QObject* parent)
    : QObject(parent), source_(std::move(source)) {}

BackgroundVersionCheck::~BackgroundVersionCheck() {
    if (worker_)
        worker_->wait();
}

void BackgroundVersionCheck::start() {
    if (running_)
        return;
    if (worker_)
        worker_->wait();  // the last one has reported; its thread may still be winding up
    running_ = true;
    worker_.reset(QThread::create([this, source = source_] { result_ = Check_Version(*source); }));
    connect(worker_.get(), &QThread::finished, this, [this] {
        running_ = false;
        Q_EMIT finished();
    });
    worker_->start();
}

}  // namespace tessellor
