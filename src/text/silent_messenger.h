#pragma once

#include "text/messenger.h"

namespace tessellor {

// For windows shown with no one to answer a box (screenshots, benchmarks): every message is
// dropped, every question answered No and every save dialog cancelled, so nothing is written.
class SilentMessenger : public Messenger {
  public:
    void error(const Message&) override {}
    void warning(const Message&) override {}
    void information(const Message&) override {}
    bool question(const Message&) override { return false; }
    QString saveFileName(const SaveRequest&) override { return {}; }
};

}  // namespace tessellor
