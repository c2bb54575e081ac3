#include "ui/cell_delegates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "editors/typed_choice.h"
#include "ui/storable_text_guard.h"
#include "ui/table_adapter.h"

namespace tessellor::ui {

namespace {

// Set on a list once the user has picked an entry from it, the current one included.
constexpr char kChosen[] = "chosen";

// The editor of a drop-down cell: a list that selects by the typed prefix and says when its
// popup closes.
class ChoiceBox : public QComboBox {
    Q_OBJECT

  public:
    using QComboBox::QComboBox;

    void hidePopup() override {
        const bool wasOpen = view()->isVisible();
        QComboBox::hidePopup();
        if (wasOpen)
            Q_EMIT listClosed();
    }

    // Selects the entry of the cell's own value, which typing starts from.
    void setInitial(int index) {
        initial_ = index;
        setCurrentIndex(index);
    }
    // What the user typed into the cell, empty when nothing was typed.
    const QString& typed() const { return typed_; }

  Q_SIGNALS:
    void listClosed();

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        if (event->key() == Qt::Key_Backspace && !typed_.isEmpty()) {
            typed_.chop(1);
        } else if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
            typed_ += text;
        } else {
            QComboBox::keyPressEvent(event);
            return;
        }
        selectTyped();
        event->accept();
    }

  private:
    // A text that stands for no single choice selects none and is shown as typed.
    void selectTyped() {
        QStringList choices;
        for (int index = 0; index < count(); ++index)
            choices << itemText(index);
        setPlaceholderText(typed_);
        setCurrentIndex(typed_.isEmpty() ? initial_ : typedChoice(choices, typed_));
    }

    QString typed_;
    int initial_ = -1;
};

}  // namespace

QWidget* TextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return editor;
    guardStorableText(edit);
    // How the editor reads the text, shown beside the cell as it is typed.
    if (const auto* adapter = qobject_cast<const TableAdapter*>(index.model())) {
        const QPersistentModelIndex cell(index);
        connect(edit, &QLineEdit::textChanged, edit, [adapter, cell, edit](const QString& text) {
            const QString note = adapter->cellNote(cell, text);
            edit->setToolTip(note);
            if (note.isEmpty())
                QToolTip::hideText();
            else if (edit->isVisible())
                QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), note, edit);
        });
    }
    return editor;
}

ChoiceDelegate::ChoiceDelegate(QStringList choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* box = new ChoiceBox(parent);
    box->setEditable(false);
    box->addItems(choices_);
    connect(box, &QComboBox::activated, box, [box] { box->setProperty(kChosen, true); });
    // The list closes before it reports the entry picked from it: commit once both are done.
    connect(box, &ChoiceBox::listClosed, this, [this, box] {
        QMetaObject::invokeMethod(
            box,
            [this, box] {
                auto* self = const_cast<ChoiceDelegate*>(this);
                Q_EMIT self->commitData(box);
                Q_EMIT self->closeEditor(box);
            },
            Qt::QueuedConnection);
    });
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<ChoiceBox*>(editor);
    box->setInitial(box->findText(index.data(Qt::EditRole).toString()));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    // Leaving the list (Enter, focus elsewhere) without picking or typing another entry is no
    // choice: it must not count as one and reset what depends on the cell.
    // Typing that stands for no single choice leaves the cell as it was, and says so.
    const auto* box = static_cast<ChoiceBox*>(editor);
    if (box->currentIndex() < 0 && !box->typed().isEmpty()) {
        Q_EMIT const_cast<ChoiceDelegate*>(this)->typedNoChoice(box->typed());
        return;
    }
    const bool changed = box->currentText() != index.data(Qt::EditRole).toString();
    if (box->currentIndex() >= 0 && (changed || box->property(kChosen).toBool()))
        model->setData(index, box->currentText(), Qt::EditRole);
}

namespace {

QRect centredIndicator(const QStyleOptionViewItem& option) {
    QStyleOptionButton button;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_CheckBoxIndicator, &button, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, box.size(), option.rect);
}

}  // namespace

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool checked = cell.checkState == Qt::Checked;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    QStyleOptionViewItem indicator = option;
    indicator.rect = centredIndicator(option);
    indicator.state =
        (option.state & QStyle::State_Enabled) | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &indicator, painter, option.widget);
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        toggle =
            mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

}  // namespace tessellor::ui

#include "cell_delegates.moc"
