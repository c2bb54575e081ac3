#include "ui/font_preload.h"

#include <fontconfig/fontconfig.h>

namespace tessellor::ui {

// The font library keeps one configuration for the process and lets any thread load it; a
// second thread asking while it loads simply waits for the same result.
FontPreload::FontPreload() : loader_([] { FcInit(); }) {}

FontPreload::~FontPreload() {
    loader_.join();
}

}  // namespace tessellor::ui
