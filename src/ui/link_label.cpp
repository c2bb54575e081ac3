/*
 * Sets a ClickLabel up to look like a link in the palette's link colour. Each clicked signal
 * becomes linkActivated, carrying the label's own plain text.
 */
#include "ui/link_label.h"

namespace tessellor::ui {

LinkLabel::LinkLabel(QWidget* parent) : ClickLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
    connect(this, &ClickLabel::clicked, this, [this] { Q_EMIT linkActivated(text()); });
}

}  // namespace tessellor::ui
