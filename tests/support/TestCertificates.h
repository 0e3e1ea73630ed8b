#pragma once
// Certificates made at test time: an authority of the test's own and a server
// certificate for 127.0.0.1 and localhost signed by it. Nothing is read from
// or written to disk.
#include <QSslCertificate>
#include <QSslKey>

struct TestCertificates {
    QSslCertificate Authority;
    QSslCertificate Server;
    QSslKey ServerKey;

    // A fresh authority and server certificate.
    static TestCertificates Make();
    // One set made on first use and kept for the test program.
    static const TestCertificates& Shared();
};
