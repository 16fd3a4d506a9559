#pragma once

#include <QString>

// Addresses and names the program shows or uses but that belong to no real organisation, host
// or person. Each is defined here once.
inline const QString kSupportEmail = QStringLiteral("support@kestrivane.invalid");
inline const QString kSupportWeb = QStringLiteral("www.kestrivane.invalid");
// The short name of the state athletic association, as help texts and printed forms show it.
inline const QString kAssociationShortName = QStringLiteral("State Association");
// The support FTP account that "Send Database" uploads to. The environment variable
// KESTRIVANE_FTP_URL ("ftp://user:password@host:port/") replaces all three.
inline const QString kSupportFtpHost = QStringLiteral("ftp.kestrivane.invalid");
inline const QString kSupportFtpUser = QStringLiteral("kestrivane");
inline const QString kSupportFtpPassword = QStringLiteral("placeholder-pw1");
