#include "ui/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontMetrics>

namespace tessellor::ui {
namespace {

// The font library keeps one configuration for the process and lets any thread load it; a
// second thread asking while it loads simply waits for the same result. The application's font
// list is guarded for use from any thread; measuring the default font fills it and finds the
// family's fallbacks.
void load(FontPreload::Stage stage) {
    if (stage == FontPreload::Stage::Configuration)
        FcInit();
    else
        QFontMetrics(QFont()).height();
}

}  // namespace

FontPreload::FontPreload(Stage stage) : loader_(load, stage) {}

FontPreload::~FontPreload() {
    loader_.join();
}

}  // namespace tessellor::ui
