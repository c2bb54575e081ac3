#pragma once

#include <vector>

namespace tessellor {

// A window that shows UI texts: Set_Lang copies them from the UI text table into its controls.
class Translatable {
  public:
    virtual ~Translatable() = default;
    virtual void Set_Lang() = 0;
};

// Every window that follows a language change, in the order they were registered. A window
// joins by being added once; it must outlive the list or never be reached after it is gone.
class TranslatableWindows {
  public:
    void add(Translatable& window) { windows_.push_back(&window); }

    // After a rebuild of the UI text table: Set_Lang of every window, in order.
    void Change_Language() const {
        for (Translatable* window : windows_)
            window->Set_Lang();
    }

    std::size_t size() const { return windows_.size(); }

  private:
    std::vector<Translatable*> windows_;
};

}  // namespace tessellor
