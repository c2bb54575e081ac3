#pragma once

#include <QIcon>
#include <QPixmap>

namespace tessellor::ui {

// The program's own pictures, drawn when first needed.
enum class Picture {
    NewConfiguration,
    OpenConfiguration,
    Parameters,
    Table,
    Groups,
    Document,
    Update,
    Information,
    Options,
    Close,
    Logo,
};

QPixmap picture(Picture which, int size);
QIcon icon(Picture which, int size);

}  // namespace tessellor::ui
