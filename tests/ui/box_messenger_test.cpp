#include "ui/box_messenger.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/widget_application.h"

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
        EXPECT_FALSE(messenger.confirmLoss(Message(1170))) << key;
        EXPECT_TRUE(noIsDefault) << key;
    }
}

}  // namespace
}  // namespace tessellor::ui
