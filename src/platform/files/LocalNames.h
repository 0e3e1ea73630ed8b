#pragma once
// File names as the system holds them: bytes, which need not be valid UTF-8.
// Qt would turn a byte that is no part of a UTF-8 character into U+FFFD, so
// the name would no longer lead to its file. Here each such byte becomes a
// character of its own, U+DC00 plus the byte (a lone low surrogate, which no
// valid UTF-8 name can hold), and goes back to the same byte on the way out.
#include <QByteArray>
#include <QString>

namespace LocalNames {

QString FromBytes(const QByteArray& bytes);
QByteArray ToBytes(const QString& name);

} // namespace LocalNames
