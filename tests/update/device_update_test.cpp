/*
 * Runs DeviceUpdate end to end in a temporary program folder that holds a firmware image and a
 * shell script as the updater, with a scripted echo client and messenger. Each test calls execute
 * with an address, an option and a read-back flag, then spins the event loop until the update no
 * longer reports running. The tests then check what the messenger showed, what parameter file the
 * updater saw, how often it started and what the settings remember. Cases cover success, a failed
 * check, missing firmware, each way the updater can end, an updater that cannot start, an
 * unwritable parameter file and a bounded wait.
 */
#include "update/device_update.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "project/project_store.h"
#include "support/core_application.h"
#include "support/qt_printers.h"
#include "support/scripted_echo_client.h"
#include "support/scripted_messenger.h"
#include "text/text_indices.h"
#include "update/icmp_echo_client.h"
#include "update/update_files.h"
#include "update/update_parameters.h"
#include "update/update_texts.h"

namespace tessellor::update {
namespace {

using testing::ScriptedEchoClient;
using testing::ScriptedMessenger;

// A program folder with the firmware image and a stand-in updater that notes each start and
// keeps a copy of the parameter file it found.
class DeviceUpdateTest : public ::testing::Test {
  protected:
    // The updater is watched from the event loop.
    static void SetUpTestSuite() { testing::coreApplication(); }
    // The firmware is written before each test so that options needing it get past the firmware
    // check. The updater script copies the parameter file it finds and appends one line per start.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(QDir(home_.path()).mkpath("MASTER"));
        write(firmwarePath(home_.path()), "firmware");
        installUpdater(
            "cat \"$here/Ethernet_Update.xml\" > \"$here/seen.xml\"\n"
            "echo started >> \"$here/starts.txt\"\n");
        // By default the device answers, and the update times its check by the echo client's
        // clock.
        echo.answerLater = true;
        update.setClock(echo.clock());
        files = projectFilesIn(path("PROJECTS/Line 7"));
    }

    QString path(const QString& relative) const { return QDir(home_.path()).filePath(relative); }
    // An ASSERT_TRUE failure here returns only from this helper, not from the calling test.
    static void write(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A missing or unreadable file reads as empty, so absent output compares unequal to any
    // expected bytes instead of stopping the test.
    QByteArray read(const QString& relative) const {
        QFile in(path(relative));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // The script's first line finds its own folder, so it reads and writes next to itself whatever
    // the working directory is. The owner's execute bit is added to the permissions it was written
    // with.
    void installUpdater(const QByteArray& body) {
        const QString updater = updaterPath(home_.path());
        write(updater, "#!/bin/sh\nhere=$(dirname \"$0\")\n" + body);
        QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
    }
    // Runs an update and lets the event loop go on until its end has been reported.
    void run(int option = kFirmwareAndConfiguration, bool readBack = false,
             std::array<QString, 4> address = {"192", "168", "2", "7"}) {
        update.execute({address, option, readBack}, files);
        // WaitForMoreEvents blocks until an event arrives, such as the updater's exit or a timer.
        // execute may already be finished before this loop is reached, for example after a failed
        // check.
        while (update.isRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QByteArray expectedFile(int option, bool readBack) const {
        return updateParameterFileBytes({"192.168.2.7", option, readBack,
                                         firmwarePath(home_.path()), files.bank1, files.bank2});
    }

    QTemporaryDir home_;
    ProgramSettings settings;
    ScriptedMessenger messenger;
    ScriptedEchoClient echo;
    // Declared after home_, settings, messenger and echo, since members are built in declaration
    // order and the update takes them at construction.
    DeviceUpdate update{home_.path(), settings, messenger, echo};
    ProjectFiles files;
};

TEST_F(DeviceUpdateTest, AnsweringDeviceGetsTheFileAndTheUpdaterRuns) {
    run(kConfiguration, false);
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kUpdaterFinished});
    EXPECT_EQ(echo.hosts, QStringList{"192.168.2.7"});
    EXPECT_EQ(read("Ethernet_Update.xml"), expectedFile(kConfiguration, false));
    EXPECT_EQ(read("seen.xml"), expectedFile(kConfiguration, false))
        << "the file is written before the updater starts";
    EXPECT_EQ(read("starts.txt"), "started\n");
    // A successful update stores the address, option and read-back flag it used.
    EXPECT_EQ(settings.deviceAddress, "192.168.2.7");
    EXPECT_EQ(settings.updateOption, kConfiguration);
    EXPECT_FALSE(settings.readBack);

    // A second run with other choices must start the updater again and rewrite the file with the
    // new option and flag.
    run(kFirmware, true);
    EXPECT_EQ(read("seen.xml"), expectedFile(kFirmware, true)) << "each click starts it again";
    EXPECT_EQ(read("starts.txt"), "started\nstarted\n");
}

TEST_F(DeviceUpdateTest, FailedCheckWritesAndRemembersNothing) {
    // With no replies the check fails, so neither the parameter file nor a start of the updater
    // may appear.
    echo.answerLater = false;
    run();
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kDeviceNotFound});

    // The socket factory fails the test if it is ever called, which proves that the malformed
    // address is refused before any socket opens.
    IcmpEchoClient unusable([](platform::IcmpSocketKind) -> OpenedChannel {
        ADD_FAILURE() << "an unusable address opens no socket";
        return Message().value(QStringLiteral("not asked"));
    });
    update.setEchoClient(unusable);
    // An empty third field gives an address that cannot be parsed. It is reported with its own
    // text, after the earlier not-found message.
    run(kFirmwareAndConfiguration, false, {"192", "168", "", "7"});
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kDeviceNotFound, texts::kCheckTheAddress}));

    EXPECT_FALSE(QFile::exists(path("Ethernet_Update.xml")));
    EXPECT_FALSE(QFile::exists(path("starts.txt")));
    // The settings still hold their defaults; nothing from either failed run was remembered.
    EXPECT_EQ(settings.deviceAddress, "192.168.2.205");
    EXPECT_EQ(settings.updateOption, 0);
    EXPECT_TRUE(settings.readBack);
}

TEST_F(DeviceUpdateTest, MissingFirmwareStopsAnOptionThatNeedsIt) {
    // Without the firmware, both options that include it stop at once with a message ending in the
    // firmware path.
    QFile::remove(firmwarePath(home_.path()));
    for (const int option : {kFirmwareAndConfiguration, kFirmware}) {
        messenger.shown.clear();
        run(option);
        ASSERT_EQ(messenger.textIndices(), std::vector<int>{texts::kFirmwareMissing});
        EXPECT_TRUE(messenger.shown[0].message.render().endsWith(firmwarePath(home_.path())));
    }
    EXPECT_TRUE(echo.hosts.isEmpty()) << "told before the device is even checked";
    EXPECT_FALSE(QFile::exists(path("starts.txt")));

    messenger.shown.clear();
    // The configuration-only option does not need the firmware and goes on to run the updater.
    run(kConfiguration);
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kUpdaterFinished});
    EXPECT_EQ(read("starts.txt"), "started\n");
}

// The user is told what runs while it runs, and how the updater ended: stand-in updaters that
// finish, fail with exit status 3, are killed by a signal, or outlast the wait.
TEST_F(DeviceUpdateTest, SaysWhatRunsAndHowTheUpdaterEnded) {
    using Kind = ScriptedMessenger::Kind;
    const struct {
        QByteArray body;
        Kind kind;
        QString shown;
    } cases[] = {
        {"exit 0\n", Kind::Information, "The update program finished."},
        {"exit 3\n", Kind::Error, "Error! The update program ended with the exit status 3"},
        {"kill -KILL $$\n", Kind::Error,
         "Error! The update program was ended by the signal 9 : Killed"},
        {"sleep 2\n", Kind::Warning,
         "The update program is still running; the configurator no longer waits for it."},
    };
    QStringList progress;
    // The line is cleared before any message is shown.
    update.setProgress([&](const Message& doing) {
        // Records each status line, in order, for comparison after the run.
        progress << doing.render();
        EXPECT_TRUE(messenger.shown.empty());
    });
    // 300 ms is longer than the quick scripts take but shorter than sleep 2, so only that row
    // reaches the end of the wait.
    update.setUpdaterWaitMs(300);
    for (const auto& c : cases) {
        installUpdater(c.body);
        messenger.shown.clear();
        progress.clear();
        run();
        ASSERT_EQ(messenger.shown.size(), 1u) << c.body.toStdString();
        EXPECT_EQ(messenger.shown[0].kind, c.kind) << c.body.toStdString();
        EXPECT_EQ(messenger.shown[0].message.render(), c.shown);
        // The same four lines come for every ending, so the progress shown does not depend on how
        // the updater ended.
        EXPECT_EQ(progress, (QStringList{u"Checking 192.168.2.7 \u2026"_qs, "",
                                         u"Update program running \u2026"_qs, ""}));
    }

    // When the check fails, the updater line never appears; only the check line and its clearing
    // do.
    echo.answerLater = false;
    messenger.shown.clear();
    progress.clear();
    run();
    EXPECT_EQ(progress, (QStringList{u"Checking 192.168.2.7 \u2026"_qs, ""}));
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kDeviceNotFound});
}

// The reason is the table's, in the user's language, not the system's words.
TEST_F(DeviceUpdateTest, AnUpdaterThatCannotStartIsReported) {
    const QString updater = updaterPath(home_.path());
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* reason;
    };
    // Each row spoils the updater in its own way before the run, and the expected message is
    // compared whole.
    const Case cases[] = {
        {"missing", [&] { QFile::remove(updater); },
         "the file or a folder of its path does not exist"},
        {"not executable",
         [&] {
             write(updater, "#!/bin/sh\n");
             // Owner read only, so the script exists but may not be run.
             QFile::setPermissions(updater, QFile::ReadOwner);
         },
         "permission denied: the file may not be run, or a folder of its path may not be entered"},
        {"not a program",
         [&] {
             // Removed first, because the previous row left the file read-only and write could not
             // open it.
             QFile::remove(updater);
             write(updater, "MZ, built for another system");
             QFile::setPermissions(updater, QFile::ReadOwner | QFile::ExeOwner);
         },
         "the file is not a program this computer can run"},
    };
    for (const Case& entry : cases) {
        entry.spoil();
        messenger.shown.clear();
        run();
        ASSERT_EQ(messenger.textIndices(), std::vector<int>{texts::kUpdaterNotStarted})
            << entry.name;
        EXPECT_EQ(messenger.shown[0].message.render(),
                  "Error! Cannot start the update program " + updater + " : " + entry.reason)
            << entry.name;
    }
}

TEST_F(DeviceUpdateTest, AParameterFileThatCannotBeWrittenStopsTheUpdate) {
    // A folder under the parameter file's name makes opening that file for writing fail.
    ASSERT_TRUE(QDir().mkpath(path("Ethernet_Update.xml/inside")));
    run();
    ASSERT_EQ(messenger.textIndices(), std::vector<int>{texts::kCannotWriteFile});
    EXPECT_TRUE(messenger.shown[0].message.render().contains(path("Ethernet_Update.xml")));
    // Once writing the file fails, the updater is never started.
    EXPECT_FALSE(QFile::exists(path("starts.txt")));
}

// The stand-in updater runs until the test lets it end (or its folder is gone), so the update
// returns while it runs only when the wait is bounded.
TEST_F(DeviceUpdateTest, TheWaitForTheUpdaterIsBounded) {
    // The script loops until a release file appears or its folder is removed, so it cannot outlive
    // the temporary folder.
    installUpdater(
        "while [ ! -e \"$here/release\" ] && [ -d \"$here\" ]; do sleep 0.05; done\n"
        "echo ended > \"$here/ended.txt\"\n");
    update.setUpdaterWaitMs(100);
    run();
    // Read before release is written, so the result shows only what happened within the 100 ms
    // wait.
    const bool ended = QFile::exists(path("ended.txt"));
    // Writing release lets the script end, so it does not keep running after the test.
    write(path("release"), "");
    EXPECT_FALSE(ended) << "still running when the wait ended";
    ASSERT_EQ(messenger.shown.size(), 1u);
    // Reaching the end of the wait is reported as one warning.
    EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Warning);
}

}  // namespace
}  // namespace tessellor::update
