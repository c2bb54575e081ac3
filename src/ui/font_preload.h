#pragma once

#include <thread>

namespace tessellor::ui {

// Loads the system's font configuration on a thread of its own, so that reading it overlaps
// with connecting to the display and building the windows: the first text laid out then finds
// it loaded. Made before the application object and kept until the program ends.
class FontPreload {
  public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

  private:
    std::thread loader_;
};

}  // namespace tessellor::ui
