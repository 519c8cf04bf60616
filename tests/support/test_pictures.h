#pragma once

#include <QByteArray>
#include <QSize>

// Picture files made for one test run, in memory.
namespace test_pictures {

// A photograph-like JPEG of 6000x4000 (a gradient with grain) of about 7.8 MB, the size of the
// biggest covers providers send; it decodes to 96 MB of pixels at full size.
QByteArray largeCoverJpeg();

// A small PNG of one colour.
QByteArray smallPng(QSize size);

// A PNG that announces the given size and holds that many pixels of one colour, written row by row
// so that making it never holds its pixels; a few MB even for a picture of a gigabyte of pixels.
QByteArray plainPng(QSize size);

// A progressive JPEG of a few hundred bytes whose header announces the given size (at most 65535
// either way): a JPEG reader keeps the coefficients of every announced pixel while it reads one.
QByteArray progressiveJpegAnnouncing(QSize size);

// Bytes that are no picture of any kind.
QByteArray noise(qsizetype bytes);

} // namespace test_pictures
