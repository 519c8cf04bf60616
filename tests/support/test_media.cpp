#include "test_media.h"

#include <QFile>
#include <QProcess>

namespace {

bool runFfmpeg(const QString &output, int seconds, const QStringList &formatArguments)
{
    const QString duration = QString::number(seconds);
    QStringList arguments{"-v",
                          "error",
                          "-y",
                          "-f",
                          "lavfi",
                          "-i",
                          "testsrc2=size=320x180:rate=25:duration=" + duration,
                          "-f",
                          "lavfi",
                          "-i",
                          "sine=frequency=440:duration=" + duration,
                          "-c:v",
                          "libx264",
                          "-preset",
                          "ultrafast",
                          "-g",
                          "25",
                          "-pix_fmt",
                          "yuv420p",
                          "-c:a",
                          "aac",
                          "-shortest"};
    arguments << formatArguments << output;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

} // namespace

bool TestMedia::generate()
{
    QFile text(m_dir.filePath(notMedia));
    if (!text.open(QIODevice::WriteOnly) ||
        text.write(QByteArray("just words, no pictures\n").repeated(200)) < 0)
        return false;
    text.close();
    return runFfmpeg(m_dir.filePath(movie), 15, {"-movflags", "+faststart"}) &&
           runFfmpeg(m_dir.filePath(live), 5, {"-f", "mpegts"});
}
