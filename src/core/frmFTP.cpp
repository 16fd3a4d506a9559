#include "core/frmFTP.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "core/backup_repair_upgrade.h"
#include "core/connection.h"
#include "core/helpers.h"
#include "platform/db/DatabaseFile.h"
#include "platform/files/FileCopy.h"
#include "platform/files/Paths.h"
#include "platform/net/FtpSession.h"
#include "platform/ui/ui.h"

namespace {

// The server the database is sent to, as KESTRIVANE_FTP_URL names it; nothing when it is unset.
struct FtpAccount {
    QString server;
    QString user;
    QString password;
    QString host;
};

std::optional<FtpAccount> sendAccount() {
    const QString setting = qEnvironmentVariable("KESTRIVANE_FTP_URL");
    if (setting.trimmed().isEmpty()) return std::nullopt;
    QUrl url(setting);
    FtpAccount account{QString(), url.userName(), url.password(), url.host()};
    url.setUserInfo(QString());
    account.server = url.toString();
    return account;
}

// The description file: the database's path, its version and the program's version, each line
// ended by CR LF. Returns "" when written, else the reason.
QString writeDescription(const QString& path) {
    const QString text = gDbPath + QStringLiteral("\r\n") + QStringLiteral("DB: ") +
                         signedNumberText(static_cast<long long>(gDbVersion)) + QStringLiteral("\r\n") +
                         QStringLiteral("Application: ") + gAppVersion + QStringLiteral("\r\n");
    return files::writeFileReplacing(path, text.toUtf8());
}

}  // namespace

QString sendName(const QString& schoolName, const QDateTime& when) {
    QString name = schoolName;
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    }
    return name + backupTimeStamp(when);
}

bool sendServerSetUp() {
    if (sendAccount()) return true;
    ui::msgBox(QStringLiteral("No server to send the database to is set up, so nothing was sent or "
                              "written.\n\nTo send it, set the environment variable "
                              "KESTRIVANE_FTP_URL to the FTP server's address, for example "
                              "ftp://user:password@host/folder/, in the environment Kestrivane "
                              "starts from (the shell that runs it, or your desktop session), and "
                              "start Kestrivane again."),
               ui::Buttons::OK, QStringLiteral("Send Database"));
    return false;
}

void frmFTP::Form_Load() {
    if (!sendServerSetUp()) return;
    const FtpAccount account = *sendAccount();
    const QString folder = files::folderOf(gDbPath);
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    const QString name = sendName(gSchoolName, QDateTime::currentDateTime());
    const QString copyPath = folder + name + QStringLiteral(".mdb");
    const QString descriptionPath = folder + name + QStringLiteral(".txt");

    // Nothing is sent unless both files are complete.
    QString failure = db::copyDatabase(gDbPath, copyPath, files::NewFile::Existing::ReplaceOwn);
    if (failure.isEmpty()) failure = writeDescription(descriptionPath);
    if (!failure.isEmpty()) {
        ui::msgBox(QStringLiteral("The database could not be prepared for sending.\n\n") + failure,
                   ui::Buttons::OK, QStringLiteral("Error"));
        return;
    }

    net::FtpSession ftp(account.server, account.user, account.password);
    if (!ftp.connect()) {
        ui::msgBox(QStringLiteral("Unable to create FTP connection"), ui::Buttons::OK,
                   QStringLiteral("Error"));
        return;
    }
    if (ftp.putFile(copyPath, name + QStringLiteral(".mdb"), net::FtpSession::Mode::Binary))
        ui::msgBox(QStringLiteral("Database Transfer Successful, remember to send an email to "
                                  "the person who collects the files on ") +
                       account.host,
                   ui::Buttons::OK, QStringLiteral("Sucess"));
    else
        // A failed transfer is not reported under a success title.
        ui::msgBox(QStringLiteral("Error while sending.  Please try again or ask the person who "
                                  "looks after ") +
                       account.host + QStringLiteral(" for assistance"),
                   ui::Buttons::OK, QStringLiteral("Error"));
    ftp.putFile(descriptionPath, name + QStringLiteral(".txt"), net::FtpSession::Mode::Text);
}
