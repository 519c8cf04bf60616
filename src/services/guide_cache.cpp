#include "services/guide_cache.h"

#include "core/failure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace velmora {

namespace {

constexpr std::array<char, 8> magic{'V', 'E', 'L', 'M', 'G', 'U', 'I', 'D'};
constexpr std::uint32_t formatVersion = 1;

// The start of a guide file; the validators, channels, programmes and texts follow in that order.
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

// Reads the parts of a mapped file one after another, refusing to run past its end.
class Reader
{
public:
    Reader(const uchar *data, qint64 size) : m_data(reinterpret_cast<const char *>(data)), m_left(size_t(size)) {}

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
    const char *m_data;
    size_t m_left;
};

CachedGuide readMapped(const uchar *data, qint64 size)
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
    // Copies keep the records aligned: a mapped file gives no such promise.
    const auto channelBytes = reader.take(header.channelCount * sizeof(FullGuide::Channel));
    std::vector<FullGuide::Channel> channels(header.channelCount);
    std::memcpy(channels.data(), channelBytes, channels.size() * sizeof(FullGuide::Channel));
    const auto programmeBytes = reader.take(header.programmeCount * sizeof(FullGuide::Programme));
    std::vector<FullGuide::Programme> programmes(header.programmeCount);
    std::memcpy(programmes.data(), programmeBytes, programmes.size() * sizeof(FullGuide::Programme));
    const std::string_view texts(reader.take(header.textBytes), header.textBytes);
    entry.guide = std::make_shared<const FullGuide>(FullGuide::fromParts(channels, programmes, texts));
    return entry;
}

} // namespace

GuideCache::GuideCache(QString folder) : m_folder(std::move(folder)) {}

QString GuideCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/guides");
}

QString GuideCache::pathOf(const QUrl &source) const
{
    const QByteArray hash = QCryptographicHash::hash(source.toEncoded(), QCryptographicHash::Sha256).toHex();
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".guide");
}

std::optional<CachedGuide> GuideCache::load(const QUrl &source) const
{
    QFile file(pathOf(source));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const uchar *data = file.map(0, file.size());
    if (!data)
        return std::nullopt;
    try {
        return readMapped(data, file.size());
    } catch (const Failure &) {
        return std::nullopt;  // a broken or older file is as good as none: the guide is fetched again
    }
}

void GuideCache::save(const QUrl &source, const CachedGuide &entry) const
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
    write(file, guide.channels().data(), guide.channels().size_bytes());
    write(file, guide.programmes().data(), guide.programmes().size_bytes());
    write(file, guide.texts().data(), guide.texts().size());
    if (!file.commit())
        throw Failure(QStringLiteral("Falha ao gravar o guia: %1").arg(file.errorString()));
}

void GuideCache::markConfirmed(const QUrl &source, std::int64_t savedAt) const
{
    QFile file(pathOf(source));
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(offsetof(Header, savedAt))))
        return;
    file.write(reinterpret_cast<const char *>(&savedAt), sizeof savedAt);
}

} // namespace velmora
