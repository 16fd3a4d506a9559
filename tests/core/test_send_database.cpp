// Sending the database to the support FTP server, against a local FTP server on 127.0.0.1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>

#include "core/connection.h"
#include "core/frmFTP.h"
#include "core/frmUtilities.h"
#include "core/frmWait.h"
#include "core/startup.h"
#include "platform/ui/ui.h"
#include "support/fixtures.h"
#include "support/qt_printers.h"
#include "support/user_input.h"

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A local FTP server (pyftpdlib) on a free port of 127.0.0.1, serving a temporary folder, for
// as long as the object lives. Start-up is bounded to ten seconds.
class LocalFtpServer {
public:
    explicit LocalFtpServer(bool writable) {
        // The Debian package installs the module for the system's interpreter.
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        QStringList args{"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", "0", "-d", folder.path(),
                         "-u", "coach", "-P", "s3cret:pw"};
        if (writable) args << "-w";
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(python, args);
        const QRegularExpression started(">>> starting FTP server on 127\\.0\\.0\\.1:(\\d+)");
        QDeadlineTimer deadline(10000);
        QByteArray log;
        while (port == 0 && !deadline.hasExpired() && server.state() != QProcess::NotRunning) {
            server.waitForReadyRead(200);
            log += server.readAll();
            const auto match = started.match(QString::fromUtf8(log));
            if (match.hasMatch()) port = match.captured(1).toInt();
        }
        failure = port ? QString() : "the FTP server did not start: " + QString::fromUtf8(log);
    }
    ~LocalFtpServer() { stop(); }

    void stop() {
        if (server.state() == QProcess::NotRunning) return;
        server.kill();
        server.waitForFinished(5000);
    }

    QString url(const QString& password = "s3cret%3Apw") const {
        return QStringLiteral("ftp://coach:%1@127.0.0.1:%2/").arg(password).arg(port);
    }

    QTemporaryDir folder;
    QProcess server;
    int port = 0;
    QString failure;
};

class SendDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        setEndProgramHandler([] {});
        QDir(home.path()).mkpath("data");
        folder = home.file("data") + '/';
        useDatabase(makeDatabase(folder, "team.mdb"));
        gSchoolName = "Central High";
        gDbVersion = 8;
        gAppVersion = "8.30";
        QDir::setCurrent(home.path());
    }
    void TearDown() override {
        ui::forms().unloadAll();
        qunsetenv("KESTRIVANE_FTP_URL");
        setEndProgramHandler({});
    }

    // Answers the two notices and sends; returns the messages after them.
    std::vector<ui::ScriptedMessages::Message> send(const char* outcome) {
        ui::ScriptedMessages msgs;
        msgs.expect("This option allows you to send the database to Kestrivane for help with a "
                    "problem or submission for a tournament run by Kestrivane.\n\nTo send the "
                    "database, click OK");
        msgs.expect("This may take up to 10 minutes depending on your internet speed.  A message "
                    "will display when completed.");
        msgs.expect(outcome);
        ui::forms().get<frmUtilities>()->cmdSendDB->click();
        EXPECT_EQ(msgs.messages().at(0).title, "Send Database");
        EXPECT_EQ(msgs.messages().at(1).title, "Kestrivane");
        EXPECT_FALSE(ui::forms().isLoaded<frmWait>());
        EXPECT_FALSE(ui::forms().isLoaded<frmFTP>());
        EXPECT_TRUE(ui::forms().get<frmUtilities>()->isVisible());
        return {msgs.messages().begin() + 2, msgs.messages().end()};
    }

    // The send files in the database folder (everything but the database and its log).
    QStringList sendFiles() const {
        QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        names.removeIf([](const QString& name) { return name.startsWith("team.mdb"); });
        return names;
    }

    TestHome home;
    QString folder;
};

// Without a server set up, Send Database says so at once, in one message naming what to set
// and where; nothing is written and the current folder stays.
TEST_F(SendDatabaseTest, NoServerSaysSoAtOnceAndWritesNothing) {
    frmUtilities* utilities = ui::forms().get<frmUtilities>();
    showActive(utilities);
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const char* setting : {static_cast<const char*>(nullptr), "  "}) {
        if (setting) qputenv("KESTRIVANE_FTP_URL", setting);
        ui::ScriptedMessages msgs;
        msgs.expect("No server to send the database to is set up, so nothing was sent or written.\n\n"
                    "To send it, set the environment variable KESTRIVANE_FTP_URL to the FTP server's "
                    "address, for example ftp://user:password@host/folder/, in the environment "
                    "Kestrivane starts from (the shell that runs it, or your desktop session), and "
                    "start Kestrivane again.");
        QTest::mouseClick(utilities->cmdSendDB, Qt::LeftButton);
        EXPECT_EQ(msgs.messages().size(), 1u);
        EXPECT_EQ(msgs.last().title, "Send Database");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_EQ(QDir::currentPath(), home.path());
        EXPECT_FALSE(ui::forms().isLoaded<frmWait>());
        EXPECT_FALSE(ui::forms().isLoaded<frmFTP>());
        EXPECT_TRUE(utilities->isVisible());
    }
}

TEST_F(SendDatabaseTest, CancelWritesAndSendsNothing) {
    qputenv("KESTRIVANE_FTP_URL", "ftp://coach:pw@127.0.0.1:1/");
    ui::forms().get<frmUtilities>()->show();
    ui::ScriptedMessages msgs;
    msgs.expect("To send the database, click OK", ui::Answer::Cancel);
    ui::forms().get<frmUtilities>()->cmdSendDB->click();
    EXPECT_EQ(sendFiles(), QStringList());
    EXPECT_FALSE(ui::forms().isLoaded<frmWait>());
}

TEST_F(SendDatabaseTest, SendsTheCopyAndItsDescription) {
    LocalFtpServer server(true);
    ASSERT_EQ(server.port != 0, true) << server.failure.toStdString();
    qputenv("KESTRIVANE_FTP_URL", server.url().toUtf8());
    ui::forms().get<frmUtilities>()->show();
    // A school's name as a coach writes it goes into the names as it stands.
    gSchoolName = "St. Mary's École";
    // Another tool left the file in write-ahead-log mode: a school it added is in the log only.
    WalModeConnection otherTool(gDbPath);
    otherTool.exec("INSERT INTO OppSchool (OppSchool, OppDiv) VALUES ('Log Only High', 3)");
    ASSERT_TRUE(QFile::exists(gDbPath + "-wal"));

    const mode_t umaskBefore = umask(077);
    const auto after = send("Database Transfer Successful, remember to send an email to the "
                            "person who collects the files on 127.0.0.1");
    umask(umaskBefore);
    EXPECT_EQ(after.at(0).title, "Sucess");
    EXPECT_EQ(QDir::currentPath() + '/', folder);

    const QStringList local = sendFiles();
    ASSERT_EQ(local.size(), 2) << local.join(", ").toStdString();
    EXPECT_TRUE(QRegularExpression("^St. Mary's École \\d{4} \\d{1,2} \\d{1,2} \\d{1,2} \\d{1,2}\\.mdb$")
                    .match(local[0]).hasMatch()) << local[0].toStdString();
    const QString base = local[0].chopped(4);
    EXPECT_EQ(local[1], base + ".txt");
    const QByteArray description = gDbPath.toUtf8() + "\r\nDB:  8\r\nApplication: 8.30\r\n";
    EXPECT_EQ(readFile(folder + base + ".txt"), description);
    for (const QString& name : local) EXPECT_EQ(modeOf(folder + name), 0600) << "the coach's alone";

    // The copy is the whole database, the log's school too; on the server it arrives byte for
    // byte, the description as text.
    EXPECT_EQ(queryValue(folder + base + ".mdb", "SELECT OppDiv FROM OppSchool WHERE OppSchool = 'Log Only High'").toInt(), 3);
    EXPECT_EQ(queryValue(folder + base + ".mdb", "PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(queryValue(folder + base + ".mdb", "PRAGMA journal_mode").toString(), "delete")
        << "the copy opens like any file of the program, without a log of its own";
    EXPECT_EQ(readFile(server.folder.filePath(base + ".mdb")), readFile(folder + base + ".mdb"));
    QByteArray arrived = readFile(server.folder.filePath(base + ".txt"));
    arrived.replace("\r\n", "\n");
    EXPECT_EQ(arrived, QByteArray(description).replace("\r\n", "\n"));
}

TEST_F(SendDatabaseTest, FailuresAreReportedAsErrorsAndTheFilesStay) {
    ui::forms().get<frmUtilities>()->show();
    {
        // A server that refuses the login, then one that has gone.
        LocalFtpServer server(true);
        ASSERT_NE(server.port, 0) << server.failure.toStdString();
        qputenv("KESTRIVANE_FTP_URL", server.url("wrong").toUtf8());
        EXPECT_EQ(send("Unable to create FTP connection").at(0).title, "Error");
        server.stop();
        qputenv("KESTRIVANE_FTP_URL", server.url().toUtf8());
        EXPECT_EQ(send("Unable to create FTP connection").at(0).title, "Error");
        EXPECT_EQ(QDir(server.folder.path()).entryList(QDir::Files), QStringList());
    }
    // Both send files stay in the folder; two sends a minute apart leave two pairs.
    const QStringList kept = sendFiles();
    EXPECT_TRUE(kept.size() == 2 || kept.size() == 4) << kept.join(", ").toStdString();
    for (const QString& name : kept) {
        if (name.endsWith(".mdb")) {
            EXPECT_TRUE(kept.contains(name.chopped(4) + ".txt")) << name.toStdString();
        }
    }

    // A server that takes no files: the failure is not shown as a success.
    LocalFtpServer readOnly(false);
    ASSERT_NE(readOnly.port, 0) << readOnly.failure.toStdString();
    qputenv("KESTRIVANE_FTP_URL", readOnly.url().toUtf8());
    const auto after = send("Error while sending.  Please try again or ask the person who looks "
                            "after 127.0.0.1 for assistance");
    EXPECT_EQ(after.at(0).title, "Error");
    EXPECT_EQ(after.size(), 1u) << "the description file's upload is not reported";
}

TEST(SendName, SchoolNameAndTimeStampWithUnsafeCharactersReplaced) {
    const QDateTime when(QDate(2011, 1, 13), QTime(9, 5));
    EXPECT_EQ(sendName("Central High", when), "Central High 2011 1 13 9 5");
    EXPECT_EQ(sendName("St. Mary's A/B: \"East\"", when), "St. Mary's A_B_ _East_ 2011 1 13 9 5");
    EXPECT_EQ(sendName("École Sainte-Thérèse", when), "École Sainte-Thérèse 2011 1 13 9 5");
}

}  // namespace
