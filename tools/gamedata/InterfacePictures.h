#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

// The named interface pictures the program loads by file name: the window
// background, the cursor, the application icon, the preferences toolbar icons,
// the bug reporter's pictures and the button bar's resizer.
struct InterfacePicture {
    QString name; // file name without ".png"
    QSize size;   // at 1x
    bool hasTwin; // also written at double size as name + "@2x.png"
    QImage (*paint)(int scale);
};

const std::vector<InterfacePicture>& InterfacePictures();
