#include "media.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char **environ;

namespace demo {

namespace {

namespace fs = std::filesystem;

constexpr const char *kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct MediaFile
{
    const char *name;
    const char *label;
    int seconds;
    int toneHz;
    const char *format;
};

constexpr MediaFile kLive{"live.ts", "AO VIVO", 30, 440, "mpegts"};
constexpr MediaFile kMovie{"movie.mp4", "FILME", 40, 330, "mp4"};
constexpr MediaFile kEpisode{"episode.mp4", "EPISODIO", 6, 550, "mp4"};

// A test picture with a running clock, so a viewer sees playback move, and a sine tone.
std::vector<std::string> ffmpegArguments(const MediaFile &file, const std::string &output)
{
    const std::string seconds = std::to_string(file.seconds);
    std::string video = "testsrc2=size=320x180:rate=25:duration=" + seconds;
    if (fs::exists(kFont))
        video += std::string(",drawtext=fontfile=") + kFont + ":text='" + file.label +
                 R"( %{pts\:hms}':x=8:y=8:fontsize=20:fontcolor=white:box=1:boxcolor=black@0.6)";
    std::vector<std::string> args{
        "ffmpeg",
        "-hide_banner",
        "-loglevel",
        "error",
        "-nostdin",
        "-y",
        "-f",
        "lavfi",
        "-i",
        video,
        "-f",
        "lavfi",
        "-i",
        "sine=frequency=" + std::to_string(file.toneHz) + ":sample_rate=48000:duration=" + seconds,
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
        "-b:a",
        "64k",
        "-shortest"};
    if (std::string(file.format) == "mp4")
        args.insert(args.end(), {"-movflags", "+faststart"});
    args.insert(args.end(), {"-f", file.format, output});
    return args;
}

pid_t spawn(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

bool succeeded(pid_t pid)
{
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::shared_ptr<const std::string> load(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? std::make_shared<const std::string>(bytes.str()) : nullptr;
}

} // namespace

std::unique_ptr<Media> prepareMedia(const std::string &directory)
{
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "cannot create media directory %s: %s\n", directory.c_str(),
                     error.message().c_str());
        return nullptr;
    }
    // Each file is written under a private name and renamed when complete, so providers started at
    // the same time on one directory never serve a half-written file.
    struct Job
    {
        const MediaFile *file;
        fs::path temporary;
        pid_t pid;
    };
    std::vector<Job> jobs;
    for (const MediaFile *file : {&kLive, &kMovie, &kEpisode}) {
        const fs::path target = fs::path(directory) / file->name;
        if (fs::exists(target))
            continue;
        const fs::path temporary = target.string() + ".part-" + std::to_string(getpid());
        jobs.push_back({file, temporary, spawn(ffmpegArguments(*file, temporary.string()))});
    }
    bool ok = true;
    for (const Job &job : jobs) {
        if (succeeded(job.pid)) {
            fs::rename(job.temporary, fs::path(directory) / job.file->name, error);
            ok = ok && !error;
        } else {
            std::fprintf(stderr, "ffmpeg failed to generate %s\n", job.file->name);
            fs::remove(job.temporary, error);
            ok = false;
        }
    }
    if (!ok)
        return nullptr;
    auto media = std::make_unique<Media>(Media{load(fs::path(directory) / kLive.name),
                                               load(fs::path(directory) / kMovie.name),
                                               load(fs::path(directory) / kEpisode.name)});
    if (!media->live || !media->movie || !media->episode) {
        std::fprintf(stderr, "cannot read the media files in %s\n", directory.c_str());
        return nullptr;
    }
    return media;
}

} // namespace demo
