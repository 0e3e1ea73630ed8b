#pragma once
// Decoding into pixels whose pages were made ready beforehand, in one call to
// the system. Where a fresh page costs more on its first touch than the
// decoding of it (here about 15 µs a page, several milliseconds for a view),
// a decoder filling fresh pages one fault at a time spends most of its time
// in the kernel.
#include <QImage>

class QImageReader;

// What reader.read() gives, decoded into an image of the size and format its
// header names, with the pages made ready first when it is large enough to
// gain and small enough to be worth trusting the header (a file may claim any
// size; the pixels are then left to the decoder and its own limits).
QImage ReadWithReadyPages(QImageReader& reader);
