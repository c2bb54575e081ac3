/*
 * Builds a foldable panel from a checkable header button above a body widget. Toggling the header
 * runs setExpanded, which keeps the check state, the arrow and the body's visibility in step. The
 * expanded state is read back from the body's visibility.
 */
#include "ui/category_panel.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

constexpr int kBottomMargin = 12;

}  // namespace

CategoryPanel::CategoryPanel(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    header_ = new QToolButton(this);
    header_->setObjectName(objectName() + QStringLiteral("_Title"));
    header_->setFont(boldFont(font()));
    header_->setCheckable(true);
    header_->setChecked(true);
    header_->setArrowType(Qt::DownArrow);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setStyleSheet(QStringLiteral(
        "QToolButton { background: #dde6f0; border: 1px solid #a7b6c8; padding: 3px; }"));
    // A click on the header and a call from code both go through setExpanded.
    connect(header_, &QToolButton::toggled, this, &CategoryPanel::setExpanded);

    body_ = new QWidget(this);
    body_->setObjectName(objectName() + QStringLiteral("_Body"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(body_);
}

void CategoryPanel::setTitle(const QString& title) {
    header_->setText(title);
}

void CategoryPanel::fitToContent() {
    // childrenRect is in body coordinates. For example, if the lowest control ends at y 99, the
    // body is 99 + 1 + 12 = 112 high.
    body_->setFixedHeight(body_->childrenRect().bottom() + 1 + kBottomMargin);
}

bool CategoryPanel::isExpanded() const {
    // isVisibleTo(this) rather than isVisible, so the answer still holds while the whole panel is
    // hidden.
    return body_->isVisibleTo(this);
}

void CategoryPanel::setExpanded(bool expanded) {
    // setChecked emits toggled only on a change, so calling this from the toggled signal does not
    // loop.
    header_->setChecked(expanded);
    header_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    body_->setVisible(expanded);
}

}  // namespace tessellor::ui
