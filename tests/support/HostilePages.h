#pragma once
// Small pages that ask the HTML viewer's layout for far too much: each one
// held the interface for minutes (or for good) before the page budget judged
// the layout too. Each names the part of the refusal the log shows for it.
#include <QString>

#include <vector>

struct HostilePage {
    const char* what;
    QString page;
    const char* refusal;
};

std::vector<HostilePage> HostilePages();
