#include "ui/box_messenger.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editors/editor_texts.h"
#include "support/scoped_state.h"
#include "support/widget_application.h"
#include "text/text_table.h"

namespace tessellor::ui {
namespace {

// A question whose Yes loses work shows No as its default and Escape button: Enter and Escape
// alike answer No, so a hasty Escape followed by Enter keeps everything.
TEST(BoxMessenger, LosingQuestionsAnswerNoToEnterAndEscape) {
    testing::widgetApplication();
    BoxMessenger messenger;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool noIsDefault = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QAbstractButton* no = box->button(QMessageBox::No);
            noIsDefault = box->defaultButton() == no && box->escapeButton() == no;
            QTest::keyClick(box, key);
        });
        EXPECT_FALSE(messenger.confirmLoss(Message(texts::kDiscardChanges))) << key;
        EXPECT_TRUE(noIsDefault) << key;
    }
}

// Every question answers in the language shown, not in the toolkit's English.
TEST(BoxMessenger, AnswersAreInTheLanguageShown) {
    testing::widgetApplication();
    const testing::ScopedUiTexts textsBefore;
    QString language = QStringLiteral("German");
    uiTexts().rebuild({QStringLiteral(TESSELLOR_LANGUAGE_DIR)}, language);
    BoxMessenger messenger;
    QStringList answers;
    const auto readAnswers = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answers << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
        QTest::keyClick(box, Qt::Key_Escape);
    };
    QTimer::singleShot(0, readAnswers);
    messenger.question(Message(texts::kDiscardChanges));
    QTimer::singleShot(0, readAnswers);
    messenger.confirmLoss(Message(texts::kDiscardChanges));
    EXPECT_EQ(answers, QStringList({"&Ja", "&Nein", "&Ja", "&Nein"}));
}

// The first letter of an answer gives it, in every language shipped: y, j or s for Yes.
TEST(BoxMessenger, TheLetterOfAnAnswerGivesIt) {
    testing::widgetApplication();
    const testing::ScopedUiTexts textsBefore;
    BoxMessenger messenger;
    const struct {
        const char* language;
        Qt::Key yes;
        Qt::Key no;
    } cases[] = {{"English", Qt::Key_Y, Qt::Key_N},
                 {"German", Qt::Key_J, Qt::Key_N},
                 {"Italian", Qt::Key_S, Qt::Key_N}};
    for (const auto& c : cases) {
        QString language = QString::fromLatin1(c.language);
        uiTexts().rebuild({QStringLiteral(TESSELLOR_LANGUAGE_DIR)}, language);
        for (const Qt::Key key : {c.yes, c.no}) {
            QTimer::singleShot(0,
                               [key] { QTest::keyClick(QApplication::activeModalWidget(), key); });
            EXPECT_EQ(messenger.question(Message(texts::kDiscardChanges)), key == c.yes)
                << c.language << ' ' << key;
        }
    }
}

}  // namespace
}  // namespace tessellor::ui
