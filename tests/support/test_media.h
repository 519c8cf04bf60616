#pragma once

#include <QString>
#include <QTemporaryDir>

// Short media files made by ffmpeg for one test run: a test picture with a tone as MP4 and as
// MPEG-TS, and a text file that is no media at all.
class TestMedia
{
public:
    // Generates the files; false when ffmpeg failed.
    bool generate();
    [[nodiscard]] QString directory() const { return m_dir.path(); }

    static constexpr const char *movie = "movie.mp4"; // 15 s
    static constexpr const char *live = "live.ts";    // 5 s
    static constexpr const char *notMedia = "notes.txt";

private:
    QTemporaryDir m_dir;
};
