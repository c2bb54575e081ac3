/*
 * Installs on a line edit a validator that strips the characters xml::storableText will not keep,
 * moves the cursor to the end of the kept text that was before it, and shows a tooltip under the
 * box naming what was dropped.
 */
#include "ui/storable_text_guard.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include "app/xml_text.h"

namespace tessellor::ui {
namespace {

class StorableTextValidator : public QValidator {
  public:
    explicit StorableTextValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& position) const override {
        QString leftOut;
        const QString kept = xml::storableText(input, &leftOut);
        if (leftOut.isEmpty())
            return Acceptable;
        // The cursor goes to the kept length of the text before it: with the cursor at 3 and one
        // of those three characters dropped, it moves to 2.
        position = static_cast<int>(xml::storableText(input.left(position)).size());
        input = kept;
        QToolTip::showText(edit_->mapToGlobal(edit_->rect().bottomLeft()),
                           xml::leftOutCharacters(leftOut).render(), edit_);
        // The text is corrected in place and never refused, so both paths answer Acceptable.
        return Acceptable;
    }

  private:
    QLineEdit* edit_;
};

}  // namespace

void guardStorableText(QLineEdit* edit) {
    edit->setValidator(new StorableTextValidator(edit));
}

}  // namespace tessellor::ui
