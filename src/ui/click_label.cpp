/*
 * Makes a label act as a clickable control. A left-button release inside it, or Enter or Space,
 * emits clicked. The arrow keys emit stepRequested. While it has focus, a focus frame is drawn
 * over the label's usual painting.
 */
#include "ui/click_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tessellor::ui {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press inside followed by a release dragged outside the label reports no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Q_EMIT clicked();
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            Q_EMIT stepRequested(true);
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            Q_EMIT stepRequested(false);
            break;
        // Other keys go to QLabel and return before the accept below, so they can still reach the
        // parent.
        default:
            QLabel::keyPressEvent(event);
            return;
    }
    event->accept();
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    // The frame is painted after the label so it lies over the text.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

}  // namespace tessellor::ui
