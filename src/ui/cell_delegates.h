#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace tessellor::ui {

// A text cell: its editor keeps out the characters that no project file can hold.
class TextDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

// A cell edited by choosing from a fixed list; no free typing. Typing selects the choice that
// everything typed so far names or alone begins. The choice is committed on Enter, Tab,
// leaving the cell or closing the list; leaving without choosing anything new leaves the cell
// alone, and so does typing that stands for no single choice, which is reported.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    ChoiceDelegate(QStringList choices, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  Q_SIGNALS:
    // The user typed `typed`, which stands for no single choice; the cell kept its value.
    void typedNoChoice(const QString& typed);

  private:
    QStringList choices_;
};

// A check box centred in its cell, toggled by a click or the space bar.
class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

}  // namespace tessellor::ui
