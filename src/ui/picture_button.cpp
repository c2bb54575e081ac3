#include "ui/picture_button.h"

namespace tessellor::ui {
namespace {

constexpr int kStepPictureSize = 24;
constexpr int kIconPictureSize = 38;

const char kStepStyle[] = R"(
QToolButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #e1e8f1);
    border: 1px solid #a7b6c8; border-radius: 4px; padding: 0 6px; color: #1f3550;
}
QToolButton:hover { background: #d7e8fb; border-color: #3d7fd1; }
QToolButton:pressed { background: #b4d3f6; }
)";

const char kIconStyle[] = R"(
QToolButton { background: transparent; border: 1px solid transparent; border-radius: 6px; }
QToolButton:hover { background: #d7e8fb; border-color: #3d7fd1; }
QToolButton:pressed { background: #b4d3f6; }
)";

}  // namespace

PictureButton::PictureButton(const char* name, Picture picture, Style style, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const bool step = style == Style::Step;
    const int size = step ? kStepPictureSize : kIconPictureSize;
    setIcon(ui::icon(picture, size));
    setIconSize(QSize(size, size));
    setToolButtonStyle(step ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    setStyleSheet(QString::fromLatin1(step ? kStepStyle : kIconStyle));
}

}  // namespace tessellor::ui
