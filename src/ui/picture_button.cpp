/*
 * Paints a QToolButton by hand in one of two styles: a step button, with its picture and caption
 * on a framed face, and an icon button, with only its picture. paintEvent draws the face, then the
 * picture and caption, then a focus frame when the button has focus. Each face is drawn once per
 * style, size, pixel ratio and state and kept in QPixmapCache, so buttons that share these values
 * reuse one drawing. Return and Enter press the button with a visible click.
 */
#include "ui/picture_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionFocusRect>

namespace tessellor::ui {
namespace {

// Sizes in logical pixels. The padding and spacing place a step button's caption: with a 24-pixel
// picture it starts at 6 + 24 + 4 = 34.
constexpr int kStepPictureSize = 24;
constexpr int kIconPictureSize = 38;
constexpr int kStepPadding = 6;
constexpr int kStepSpacing = 4;

const QColor kHoverFace(0xd7, 0xe8, 0xfb);
const QColor kPressedFace(0xb4, 0xd3, 0xf6);
const QColor kHoverBorder(0x3d, 0x7f, 0xd1);
const QColor kStepBorder(0xa7, 0xb6, 0xc8);
const QColor kStepFaceTop(0xfb, 0xfc, 0xfe);
const QColor kStepFaceBottom(0xe1, 0xe8, 0xf1);
const QColor kStepCaption(0x1f, 0x35, 0x50);

// The face of a button of `size`: at rest (state 0), under the mouse (1) or pressed (2).
QPixmap drawFace(QSize size, qreal pixelRatio, bool step, int state) {
    // At rest (state 0) the face gets a vertical gradient and the step border. Under the mouse (1)
    // or pressed (2) it gets a flat fill with the hover border.
    QBrush fill;
    QColor border = kHoverBorder;
    if (state == 0) {
        QLinearGradient shade(0, 0, 0, size.height());
        shade.setColorAt(0, kStepFaceTop);
        shade.setColorAt(1, kStepFaceBottom);
        fill = shade;
        border = kStepBorder;
    } else {
        fill = state == 2 ? kPressedFace : kHoverFace;
    }
    // The pixmap is sized in device pixels and then tagged with the ratio, so the painter works in
    // logical units. A 100x30 button at ratio 2 gives a 200x60 pixmap.
    QPixmap face(size * pixelRatio);
    face.setDevicePixelRatio(pixelRatio);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border);
    painter.setBrush(fill);
    const qreal radius = step ? 4 : 6;
    // The half-pixel inset puts the one-pixel pen inside the pixmap, so the frame is not cut off
    // at the edges.
    painter.drawRoundedRect(QRectF(QPointF(), size).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return face;
}

}  // namespace

PictureButton::PictureButton(const char* name, Picture picture, Style style, QWidget* parent)
    : QToolButton(parent), style_(style) {
    setObjectName(QString::fromLatin1(name));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // A step button gets a 24-pixel picture with its text beside it; an icon button gets a
    // 38-pixel picture alone.
    const bool step = style == Style::Step;
    const int size = step ? kStepPictureSize : kIconPictureSize;
    setIcon(ui::icon(picture, size));
    setIconSize(QSize(size, size));
    setToolButtonStyle(step ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    // Return and Enter run animateClick, which shows the press and emits clicked. Every other key,
    // Space included, keeps QToolButton's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFace(painter);
    paintContent(painter);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame sits 3 pixels inside the face, so the face's border stays visible around
        // it.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// Pressed, under the mouse, or at rest: a step button rests on a shaded face with a frame, an
// icon button on nothing. Buttons of one size and state share one drawing of their face.
void PictureButton::paintFace(QPainter& painter) const {
    const bool step = style_ == Style::Step;
    // A disabled button is never lit, so a disabled icon button draws no face and a disabled step
    // button shows its resting face.
    const bool lit = isEnabled() && (isDown() || underMouse());
    if (!lit && !step)
        return;
    const int state = lit ? (isDown() ? 2 : 1) : 0;
    const qreal pixelRatio = devicePixelRatioF();
    // The key holds every value the drawing depends on. A resize or a move to a screen with
    // another ratio gives a new key, and a fresh drawing is made whenever the cache no longer
    // holds the entry.
    const QString key = QStringLiteral("tessellor/button-face/%1/%2x%3@%4/%5")
                            .arg(step)
                            .arg(width())
                            .arg(height())
                            .arg(pixelRatio)
                            .arg(state);
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = drawFace(size(), pixelRatio, step, state);
        QPixmapCache::insert(key, face);
    }
    painter.drawPixmap(0, 0, face);
}

QRect PictureButton::captionRect() const {
    if (style_ == Style::Icon)
        return {};
    // For example, a step button 160 wide with a 24-pixel picture gets a caption from x = 34 with
    // width 160 − 34 − 6 = 120.
    const int left = kStepPadding + iconSize().width() + kStepSpacing;
    return {left, 0, width() - left - kStepPadding, height()};
}

void PictureButton::paintContent(QPainter& painter) const {
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pixmap = icon().pixmap(iconSize(), devicePixelRatio(), mode);
    if (style_ == Style::Icon) {
        const QRect place(QPoint(), iconSize());
        // The picture's rectangle is moved by the difference between the two centres, which
        // centres it on the button.
        painter.drawPixmap(place.translated(rect().center() - place.center()), pixmap);
        return;
    }
    // The picture is centred vertically: a height of 32 with a 24-pixel picture gives top = 4.
    const int top = (height() - iconSize().height()) / 2;
    painter.drawPixmap(kStepPadding, top, pixmap);
    const QRect caption = captionRect();
    painter.setPen(isEnabled() ? kStepCaption
                               : palette().color(QPalette::Disabled, QPalette::Text));
    // Text wider than the caption area is cut at the right with an ellipsis so it ends inside the
    // area.
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, caption.width()));
}

}  // namespace tessellor::ui
