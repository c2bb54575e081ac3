#pragma once

#include <thread>

namespace tessellor::ui {

// Loads fonts on a thread of its own while the program connects to the display and builds its
// windows, so that the first text laid out finds them loaded. Joined when it goes.
class FontPreload {
  public:
    enum class Stage {
        // The system's font configuration. Made before the application object and kept until
        // the program ends.
        Configuration,
        // The application's font list and the default font with its fallbacks, which every
        // thread shares. Made after the application object and gone before it.
        ApplicationFont,
    };

    explicit FontPreload(Stage stage);
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

  private:
    std::thread loader_;
};

}  // namespace tessellor::ui
