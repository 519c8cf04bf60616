#include "services/guide_cache.h"

#include "core/failure.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace velmora {

namespace {

constexpr std::array<char, 8> magic{'V', 'E', 'L', 'M', 'G', 'U', 'I', 'D'};
constexpr std::uint32_t formatVersion = 2;
// The records start at a multiple of this in the file, so they are read in place from its mapping.
constexpr size_t recordAlignment = 8;

// The start of a guide file; the validators, channels, programmes and texts follow in that order,
// the channels padded to recordAlignment.
struct Header
{
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t etagSize;
    std::int64_t savedAt;
    std::uint32_t lastModifiedSize;
    std::uint32_t reserved;
    std::uint64_t channelCount;
    std::uint64_t programmeCount;
    std::uint64_t textBytes;
};

void write(QSaveFile &file, const void *data, size_t size)
{
    if (size > 0 && file.write(static_cast<const char *>(data), qint64(size)) != qint64(size))
        throw Failure(QStringLiteral("Falha ao gravar o guia: %1").arg(file.errorString()));
}

static_assert(sizeof(FullGuide::Channel) % recordAlignment == 0, "the programmes follow the channels aligned");

size_t paddingAfter(size_t bytes)
{
    return (recordAlignment - bytes % recordAlignment) % recordAlignment;
}

// What aligns the records that follow the header and the validators.
size_t validatorsPadding(const CachedGuide &entry)
{
    return paddingAfter(sizeof(Header) + size_t(entry.etag.size() + entry.lastModified.size()));
}

qint64 fileBytes(const CachedGuide &entry)
{
    const FullGuide &guide = *entry.guide;
    return qint64(sizeof(Header) + size_t(entry.etag.size() + entry.lastModified.size()) + validatorsPadding(entry)
                  + guide.channels().size_bytes() + guide.programmes().size_bytes() + guide.texts().size());
}

// Reads the parts of a mapped file one after another, refusing to run past its end.
class Reader
{
public:
    Reader(const uchar *data, qint64 size) : m_start(reinterpret_cast<const char *>(data)), m_data(m_start), m_left(size_t(size)) {}

    [[nodiscard]] qint64 offset() const { return qint64(m_data - m_start); }

    template<class Record>
    std::span<const Record> records(std::uint64_t count)
    {
        (void)take(paddingAfter(size_t(offset())));
        if (count > m_left / sizeof(Record))
            throw Failure(QStringLiteral("Guia guardado incompleto"));
        return {reinterpret_cast<const Record *>(take(count * sizeof(Record))), size_t(count)};
    }

    const char *take(std::uint64_t bytes)
    {
        if (bytes > m_left)
            throw Failure(QStringLiteral("Guia guardado incompleto"));
        const char *at = m_data;
        m_data += bytes;
        m_left -= size_t(bytes);
        return at;
    }

private:
    const char *m_start;
    const char *m_data;
    size_t m_left;
};

// Checks the programme records stored at offset by reading copies of them in pieces rather than
// through the mapping: nothing else may ever read most of them, and a check through the mapping
// would leave them all resident.
void checkProgrammes(QFile &file, qint64 offset, size_t count, size_t channelCount, size_t textBytes)
{
    std::vector<FullGuide::Programme> piece(std::min<size_t>(count, 16384));
    if (!file.seek(offset))
        throw Failure(QStringLiteral("Guia guardado incompleto"));
    for (size_t checked = 0; checked < count;) {
        const size_t records = std::min(piece.size(), count - checked);
        const auto bytes = qint64(records * sizeof(FullGuide::Programme));
        if (file.read(reinterpret_cast<char *>(piece.data()), bytes) != bytes)
            throw Failure(QStringLiteral("Guia guardado incompleto"));
        FullGuide::checkProgrammes({piece.data(), records}, channelCount, textBytes);
        checked += records;
    }
}

// The guide reads its records and texts where they lie in the mapping, which file keeps.
CachedGuide readMapped(std::shared_ptr<QFile> file, const uchar *data, qint64 size)
{
    Reader reader(data, size);
    Header header;
    std::memcpy(&header, reader.take(sizeof header), sizeof header);
    if (header.magic != magic || header.version != formatVersion)
        throw Failure(QStringLiteral("Guia guardado em outro formato"));
    CachedGuide entry;
    entry.savedAt = header.savedAt;
    entry.etag = QByteArray(reader.take(header.etagSize), header.etagSize);
    entry.lastModified = QByteArray(reader.take(header.lastModifiedSize), header.lastModifiedSize);
    const auto channels = reader.records<FullGuide::Channel>(header.channelCount);
    const auto programmes = reader.records<FullGuide::Programme>(header.programmeCount);
    const qint64 programmesAt = reader.offset() - qint64(programmes.size_bytes());
    const std::string_view texts(reader.take(header.textBytes), header.textBytes);
    checkProgrammes(*file, programmesAt, programmes.size(), channels.size(), texts.size());
    entry.guide = std::make_shared<const FullGuide>(FullGuide::inPlace(channels, programmes, texts, std::move(file)));
    return entry;
}

} // namespace

GuideCache::GuideCache(QString folder, qint64 quotaBytes)
    : m_folder(std::move(folder)), m_names(m_folder), m_quota(m_folder, quotaBytes)
{
}

QString GuideCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/guides");
}

QString GuideCache::folderOf(const QString &storageKey)
{
    return defaultFolder() + u'/' + storageKey;
}

QString GuideCache::pathOf(const QUrl &source) const
{
    return m_folder + QLatin1Char('/') + m_names.fileNameOf(source);
}

std::optional<CachedGuide> GuideCache::load(const QUrl &source) const
{
    auto file = std::make_shared<QFile>(pathOf(source));
    if (!file->open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file->size();
    const uchar *data = file->map(0, size);
    if (!data)
        return std::nullopt;
    try {
        return readMapped(std::move(file), data, size);
    } catch (const Failure &) {
        return std::nullopt;  // a broken or older file is as good as none: the guide is fetched again
    }
}

std::shared_ptr<const FullGuide> GuideCache::save(const QUrl &source, const CachedGuide &entry,
                                                  const QList<QUrl> &sources, std::int64_t now) const
{
    const qint64 bytes = fileBytes(entry);
    const qint64 share = shareOf(sources.size());
    if (bytes > share) {
        QFile::remove(pathOf(source));  // older than the guide just fetched, and maybe as large
        throw Failure(QStringLiteral("Guia grande demais para guardar (%1 MB, no máximo %2 MB por fonte)")
                          .arg(bytes >> 20)
                          .arg(share >> 20));
    }
    makeRoom(sources, now, bytes);
    writeFile(source, entry);
    makeRoom(sources, now, 0);
    const std::optional<CachedGuide> stored = load(source);
    return stored ? stored->guide : entry.guide;
}

void GuideCache::writeFile(const QUrl &source, const CachedGuide &entry) const
{
    if (!QDir().mkpath(m_folder))
        throw Failure(QStringLiteral("Falha ao criar a pasta do guia"));
    const FullGuide &guide = *entry.guide;
    const Header header{magic, formatVersion, std::uint32_t(entry.etag.size()), entry.savedAt,
                        std::uint32_t(entry.lastModified.size()), 0, std::uint64_t(guide.channels().size()),
                        std::uint64_t(guide.programmes().size()), std::uint64_t(guide.texts().size())};
    QSaveFile file(pathOf(source));
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("Falha ao gravar o guia: %1").arg(file.errorString()));
    write(file, &header, sizeof header);
    write(file, entry.etag.constData(), size_t(entry.etag.size()));
    write(file, entry.lastModified.constData(), size_t(entry.lastModified.size()));
    const std::array<char, recordAlignment> padding{};
    write(file, padding.data(), validatorsPadding(entry));
    write(file, guide.channels().data(), guide.channels().size_bytes());
    write(file, guide.programmes().data(), guide.programmes().size_bytes());
    write(file, guide.texts().data(), guide.texts().size());
    if (!file.commit())
        throw Failure(QStringLiteral("Falha ao gravar o guia: %1").arg(file.errorString()));
}

void GuideCache::makeRoom(const QList<QUrl> &sources, std::int64_t now, qint64 incomingBytes) const
{
    QSet<QString> names;
    for (const QUrl &source : sources)
        names.insert(m_names.fileNameOf(source));
    m_quota.trim(names, incomingBytes, now);
}

void GuideCache::markConfirmed(const QUrl &source, std::int64_t savedAt) const
{
    QFile file(pathOf(source));
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(offsetof(Header, savedAt))))
        return;
    file.write(reinterpret_cast<const char *>(&savedAt), sizeof savedAt);
}

} // namespace velmora
